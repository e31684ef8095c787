/*
 * Keeps the level's characters in the shared lists of GameResourceManager and moves them on as
 * their stages change. Ordered workers are made into Characters. Captives wait in
 * BlockedCharacters, pass to FreedCharacters once a path home exists, and raise the capacity when
 * they arrive. Awake subscribes the camp to the characters that exist, the creating methods
 * subscribe the new ones, and Unsubscribe drops it all by the same key, the camp's own pointer.
 * The row of heads is redrawn from the capacity and the busy count after workers are made, removed
 * or rescued.
 */
#include "game/objects/CampObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::objects
{

namespace
{
using level::BaseCharacter;
using level::GameManager;
using level::GameResourceManager;
using Stages = level::BaseCharacter::Stages;
using Types = level::Resource::Types;

// The heads overlap: each one this far right of the one before.
constexpr float HEAD_STEP = 4.0F;
constexpr float HEAD_WIDTH = 34.0F;
constexpr float DELAY_START_SECONDS = 0.3F;

// A hero may be picked in more stages than a worker, as heroes stay in being when Free, while a
// Ready worker is already counted as busy. One on the way back qualifies only with an empty
// backpack, so that a load is brought home first.
bool IdleHero(const BaseCharacter& hero)
{
    const Stages stage = hero.Stage();
    return stage == Stages::Free || stage == Stages::FreeReady || stage == Stages::Ready
           || (stage == Stages::Returning && hero.Backpack.empty());
}

// Free is left out because OnStageChange destroys a worker that reaches it, and Ready because
// BusyCharacters counts that worker as taken by an order.
bool IdleWorker(const BaseCharacter& worker)
{
    const Stages stage = worker.Stage();
    return stage == Stages::FreeReady || (stage == Stages::Returning && worker.Backpack.empty());
}

bool Names(const std::vector<level::Resource>& resources, Types type)
{
    return std::any_of(resources.begin(), resources.end(), [type](const auto& r) { return r.Type == type; });
}

}  // namespace

// Only countCharacters belongs to this camp object; the other two terms live in the shared stock,
// so they outlast a camp that is replaced by an upgrade.
int CampObject::MaxCharacters() const
{
    const auto& stock = GameResourceManager::I();
    return countCharacters + stock.UnblockedCharacters + stock.AdditionalCharacters;
}

// Counted afresh from the stock's list on each call, so there is no counter to keep in step.
// FreeReady workers and those returning with nothing are not busy, which matches what IdleWorker
// lets an order reuse.
int CampObject::BusyCharacters() const
{
    const auto& characters = GameResourceManager::I().Characters;
    return static_cast<int>(
        std::count_if(characters.begin(), characters.end(),
                      [](const auto& character)
                      {
                          // Entries whose character no longer exists may still be in the list and
                          // must not be read.
                          if (!character.alive())
                          {
                              return false;
                          }
                          const Stages stage = character->Stage();
                          return stage == Stages::Ready || stage == Stages::InWay || stage == Stages::Working
                                 || (stage == Stages::Returning && !character->Backpack.empty());
                      }));
}

// With countCharacters 2, one rescued worker, no bonus workers and one worker carrying a load
// home, this gives 3 - 1 = 2.
int CampObject::CountCharacters() const
{
    return MaxCharacters() - BusyCharacters();
}

void CampObject::Awake()
{
    BuildObject::Awake();
    for (const std::string& name : happyPointNames)
    {
        // A name without a matching child is skipped. The order of the names is kept, and
        // GetHappyPoint hands the points out in that order.
        if (engine::Transform* point = transform().Find(name))
        {
            happyPoints.emplace_back(&point->Owner());
        }
    }
    if (GameManager::Inited())
    {
        GameManager::I().OnObjectDestroyedEvent.Add(
            [this](const level::NodePtr& node) { OnObjectDestroyedEvent(node); }, this);
    }
    // A camp that replaces the previous level's camp takes over the characters that exist.
    GameResourceManager& stock = GameResourceManager::I();
    if (BaseCharacter* jason = stock.Jason.live())
    {
        SubscribeStage(*jason, &CampObject::OnStageJasonChange);
    }
    if (BaseCharacter* medea = stock.Medea.live())
    {
        SubscribeStage(*medea, &CampObject::OnStageMedeaChange);
    }
    for (const auto& character : stock.Characters)
    {
        if (BaseCharacter* worker = character.live())
        {
            SubscribeStage(*worker, &CampObject::OnStageChange);
        }
    }
    // Captives still waiting or already on their way are the camp's too: they come home to the
    // new camp.
    for (const auto* list : {&stock.BlockedCharacters, &stock.FreedCharacters})
    {
        for (const auto& character : *list)
        {
            if (BaseCharacter* worker = character.live())
            {
                SubscribeStage(*worker, &CampObject::OnStageChange);
            }
        }
    }
}

void CampObject::Start()
{
    BuildObject::Start();
    StartRoutine(CampDelayStart());
}

// Looks once for captives whose way home is open from the start, since without this call they
// would wait for the first destroyed object. The null node means that no object was destroyed, so
// whatever OnObjectDestroyedEvent calls with it has to accept null.
engine::Routine CampObject::CampDelayStart()
{
    co_await engine::WaitUntil([] { return GameManager::Inited() && GameManager::I().inited; });
    co_await engine::WaitSeconds(DELAY_START_SECONDS);
    OnObjectDestroyedEvent(nullptr);
}

void CampObject::OnDisable()
{
    Unsubscribe();
}

void CampObject::OnDestroy()
{
    BuildObject::OnDestroy();
    Unsubscribe();
}

// Runs from both OnDisable and OnDestroy, so it has to bear being called twice: the second time
// the row reference is already null and there are no handlers left under this key. The two
// managers are tested first because they may be gone before the camp is.
void CampObject::Unsubscribe()
{
    if (engine::GameObject* row = workerHeadContainer.live())
    {
        world().Destroy(*row);
    }
    workerHeadContainer = nullptr;
    workerHeads.clear();
    if (GameManager::Inited())
    {
        GameManager::I().OnObjectDestroyedEvent.RemoveAll(this);
    }
    if (GameResourceManager::Inited())
    {
        GameResourceManager& stock = GameResourceManager::I();
        for (const auto& character : stock.Characters)
        {
            if (!character.empty())
            {
                character->OnStageChandeg.RemoveAll(this);
            }
        }
        for (const auto* list : {&stock.BlockedCharacters, &stock.FreedCharacters})
        {
            for (const auto& character : *list)
            {
                if (!character.empty())
                {
                    character->OnStageChandeg.RemoveAll(this);
                }
            }
        }
        if (!stock.Jason.empty())
        {
            stock.Jason->OnStageChandeg.RemoveAll(this);
        }
        if (!stock.Medea.empty())
        {
            stock.Medea->OnStageChandeg.RemoveAll(this);
        }
    }
}

// The lambda captures the raw camp pointer, and the same pointer is the key. Each subscription
// must therefore be removed with RemoveAll(this) before the camp goes away, or a stage change
// would call into a dead object.
void CampObject::SubscribeStage(BaseCharacter& character, void (CampObject::*handler)(BaseCharacter&))
{
    character.OnStageChandeg.Add([this, handler](BaseCharacter& c) { (this->*handler)(c); }, this);
}

void CampObject::SubscribeOnSuccessUpgrade(UpgradeHandler handler, const void* key)
{
    OnSuccessUpgrade.Add(std::move(handler), key);
}

void CampObject::UnsubscribeOnSuccessUpgrade(const void* key)
{
    OnSuccessUpgrade.RemoveLast(key);
}

// New workers appear here; a camp without a live work point uses its own position.
engine::Vec2 CampObject::FirstWorkPointPosition() const
{
    const engine::Ref<engine::GameObject> point = GetFirstWorkPoint();
    return point.alive() ? point->transform().Position() : transform().Position();
}

// Only makes and places the character. Subscribing a handler, setting the stage and the home, and
// entering it in a stock list are left to the callers, as these differ for heroes, workers,
// captives and fakes.
BaseCharacter* CampObject::CreateCharacter(const std::string& prefab, engine::Vec2 position)
{
    engine::Transform* parent = nullptr;
    if (GameManager::Inited())
    {
        parent = &GameManager::I().ParentObjects().transform();
    }
    engine::GameObject* created = level::InstantiateTemplate(world(), prefab, parent);
    BaseCharacter* character = created != nullptr ? created->GetComponent<BaseCharacter>() : nullptr;
    if (character == nullptr)
    {
        engine::log::Error("Camp {}: no character template \"{}\"", gameObject().Name(), prefab);
        // A template may exist and yet carry no BaseCharacter; its object is destroyed so that it
        // does not stay in the level.
        if (created != nullptr)
        {
            world().Destroy(*created);
        }
        return nullptr;
    }
    created->transform().SetPosition(position);
    return character;
}

// Fills the order in three steps: the heroes its cost names, then idle workers already on the map,
// then new workers from the camp. Heroes count towards countWorkers, so an order for 2 that takes
// Jason needs one worker more. The result can be shorter than asked for, and the caller has to
// check its size.
CampObject::CharacterList CampObject::TakeFreeCharacters(int countWorkers,
                                                         const std::vector<level::Resource>& needResources,
                                                         bool jaison,
                                                         bool medea)
{
    CharacterList result;
    GameResourceManager& stock = GameResourceManager::I();
    if (!needResources.empty())
    {
        // A true flag keeps that hero out of the choice even when the cost names him.
        if (!jaison && Names(needResources, Types::Jaison) && stock.Jason.alive() && IdleHero(*stock.Jason))
        {
            result.push_back(stock.Jason);
        }
        if (!medea && Names(needResources, Types::Medea) && stock.Medea.alive() && IdleHero(*stock.Medea))
        {
            result.push_back(stock.Medea);
        }
    }
    for (const auto& character : stock.Characters)
    {
        if (!character.alive() || !IdleWorker(*character))
        {
            continue;
        }
        if (static_cast<int>(result.size()) >= countWorkers)
        {
            break;
        }
        result.push_back(character);
    }
    // Zero or negative when enough were found, and then the loop below does not run.
    int missing = countWorkers - static_cast<int>(result.size());
    // The limit is read from the level's current camp, since countCharacters differs between
    // camps. This object stands in when there is no manager or no living camp.
    CampObject* camp = GameManager::Inited() ? GameManager::I().CampObject().As<CampObject>().live() : this;
    if (camp == nullptr)
    {
        camp = this;
    }
    // Each new worker is Ready and joins Characters, so it counts as busy and CountCharacters
    // drops by one per round. With a capacity of 3, one worker busy and none idle, an order for 3
    // gets two new workers and the loop stops with one missing.
    while (missing > 0 && camp->CountCharacters() > 0)
    {
        BaseCharacter* worker = CreateCharacter(workerPrefab, FirstWorkPointPosition());
        if (worker == nullptr)
        {
            break;
        }
        SubscribeStage(*worker, &CampObject::OnStageChange);
        worker->SetStage(Stages::Ready);
        worker->Home = this;
        stock.Characters.emplace_back(worker);
        UpdateWorkerIcons();
        result.emplace_back(worker);
        --missing;
    }
    return result;
}

// Awaits nothing, so the choice is made in one go, and the target plays no part in it. The
// resources come by value because a coroutine may run after the caller's own list is gone.
engine::Task<CampObject::CharacterList>
CampObject::GetFreeCharacters(int countWorkers,
                              level::NodePtr /*target*/,
                              std::vector<level::Resource> needResources,
                              bool jaison,
                              bool medea)
{
    co_return TakeFreeCharacters(countWorkers, needResources, jaison, medea);
}

void CampObject::UpdateWorkerIcons()
{
    if (!GameManager::Inited() || !GameResourceManager::Inited())
    {
        return;
    }
    // The row is made on first use and again if it was destroyed. Its heads were its children, so
    // the old references are dropped with it.
    if (!workerHeadContainer.alive())
    {
        engine::GameObject* canvas = GameManager::I().Canvas2D.live();
        workerHeadContainer =
            &world().CreateObject("WorkerHeadContainer", canvas != nullptr ? &canvas->transform() : nullptr);
        workerHeads.clear();
    }
    engine::GameObject& row = *workerHeadContainer;
    const int maxCharacters = MaxCharacters();
    const int available = CountCharacters();
    // Set on each refresh, so the row follows the camp. Only the Y part of the offset is used.
    row.transform().SetPosition(transform().Position() + engine::Vec2{0.0F, startPositionHeads.Y});
    // All heads are hidden first and the loop below shows the ones needed, so heads left from a
    // larger capacity stay hidden and can be reused.
    for (const auto& head : workerHeads)
    {
        if (head.alive())
        {
            head->SetActive(false);
        }
    }
    // For 3 workers the width is 4 * 3 + 34 = 46, which puts the heads at x = -23 + 17 = -6, then
    // -2, then 2.
    const float width = HEAD_STEP * static_cast<float>(maxCharacters) + HEAD_WIDTH;
    for (int i = 0; i < maxCharacters; ++i)
    {
        engine::GameObject* head = nullptr;
        if (i < static_cast<int>(workerHeads.size()) && workerHeads[static_cast<std::size_t>(i)].alive())
        {
            head = workerHeads[static_cast<std::size_t>(i)].get();
        }
        else
        {
            head = level::InstantiateTemplate(world(), workerHeadPrefab, &row.transform());
            // Without the template a bare object takes the place, so the counts of ShownHeads and
            // AvailableHeads still hold although nothing is drawn.
            if (head == nullptr)
            {
                head = &world().CreateObject(fmt::format("WorkerHead{}", i), &row.transform());
            }
            // A destroyed head is replaced in its own slot. Otherwise i equals the size of the
            // list, so appending keeps index and position together.
            if (i < static_cast<int>(workerHeads.size()))
            {
                workerHeads[static_cast<std::size_t>(i)] = head;
            }
            else
            {
                workerHeads.emplace_back(head);
            }
        }
        head->SetActive(true);
        head->transform().LocalPosition = {
            -width / 2.0F + HEAD_WIDTH / 2.0F + HEAD_STEP * static_cast<float>(i), 0.0F};
        // The name is more than a label: AvailableHeads counts heads by comparing it, so both
        // places must change together.
        head->SetName(i < available ? "WorkerHeadAvailable" : "WorkerHeadUnavailable");
        if (auto* renderer = head->GetComponent<engine::SpriteRenderer>())
        {
            renderer->SetSpriteName(i < available ? workerHeadAvailableSprite : workerHeadUnavailableSprite);
        }
        if (auto* image = head->GetComponent<engine::Image>())
        {
            image->SetSpriteName(i < available ? workerHeadAvailableSprite : workerHeadUnavailableSprite);
        }
    }
}

int CampObject::ShownHeads() const
{
    return static_cast<int>(std::count_if(workerHeads.begin(), workerHeads.end(),
                                          [](const auto& head)
                                          { return head.alive() && head->ActiveSelf(); }));
}

int CampObject::AvailableHeads() const
{
    return static_cast<int>(std::count_if(workerHeads.begin(), workerHeads.end(),
                                          [](const auto& head) {
                                              return head.alive() && head->ActiveSelf()
                                                     && head->Name() == "WorkerHeadAvailable";
                                          }));
}

// Any type but Jaison goes to Medea's slot. A living hero in the slot ends the call before the
// stock is touched, so a repeated call adds neither a second hero nor a second entry in Resources.
void CampObject::SpawnHero(Types type,
                           const std::string& prefab,
                           engine::Vec2 position,
                           level::BaseInObject* home)
{
    GameResourceManager& stock = GameResourceManager::I();
    engine::Ref<BaseCharacter>& slot = type == Types::Jaison ? stock.Jason : stock.Medea;
    if (slot.alive())
    {
        return;
    }
    stock.Resources.emplace_back(type, 1);
    BaseCharacter* hero = CreateCharacter(prefab, position);
    if (hero == nullptr)
    {
        return;
    }
    slot = hero;
    // Subscribed before the first stage is set, so that a change raised by SetStage already
    // reaches the hero's handler.
    SubscribeStage(*hero,
                   type == Types::Jaison ? &CampObject::OnStageJasonChange : &CampObject::OnStageMedeaChange);
    hero->SetStage(Stages::Ready);
    if (home != nullptr)
    {
        hero->Home = home;
    }
}

void CampObject::SpawnJason(level::BaseInObject& jasonHome)
{
    SpawnHero(Types::Jaison, jasonPrefab, jasonHome.transform().Position(), &jasonHome);
}

void CampObject::SpawnMedea(level::BaseInObject& medeaHome)
{
    SpawnHero(Types::Medea, medeaPrefab, medeaHome.transform().Position(), &medeaHome);
}

void CampObject::SpawnMedea(engine::Vec2 position)
{
    SpawnHero(Types::Medea, medeaPrefab, position, nullptr);
}

// Writes 1 for an idle hero and 0 for a busy one. This is narrower than IdleHero: a hero returning
// with nothing has the mark 0, yet TakeFreeCharacters may pick him.
void CampObject::OnStageJasonChange(BaseCharacter& jason)
{
    const Stages stage = jason.Stage();
    const bool idle = stage == Stages::Ready || stage == Stages::Free || stage == Stages::FreeReady;
    GameResourceManager::I().SetResources(Types::Jaison, idle ? 1 : 0);
}

void CampObject::OnStageMedeaChange(BaseCharacter& medea)
{
    const Stages stage = medea.Stage();
    const bool idle = stage == Stages::Ready || stage == Stages::Free || stage == Stages::FreeReady;
    GameResourceManager::I().SetResources(Types::Medea, idle ? 1 : 0);
}

// Free means the worker has arrived and is no longer needed, so it is taken out of the stock and
// destroyed; other stages are ignored. Presence in FreedCharacters is what tells a rescued captive
// from an ordinary worker.
void CampObject::OnStageChange(BaseCharacter& worker)
{
    if (worker.Stage() != Stages::Free)
    {
        return;
    }
    // Dropped before the worker is destroyed, so that no further stage change of it comes back
    // here.
    worker.OnStageChandeg.RemoveAll(this);
    GameResourceManager& stock = GameResourceManager::I();
    const bool rescued =
        std::erase_if(stock.FreedCharacters, [&worker](const auto& entry) { return entry.Is(&worker); }) > 0;
    // A fake worker was never entered in Characters, so there is nothing to erase, and below no
    // head to redraw.
    if (!worker.IsFake)
    {
        std::erase_if(stock.Characters, [&worker](const auto& entry) { return entry.Is(&worker); });
    }
    world().Destroy(worker.gameObject());
    if (rescued)
    {
        // A rescued captive joins the camp for good.
        OnArrivalToHomeBlockedWorker(true);
    }
    else if (!worker.IsFake)
    {
        UpdateWorkerIcons();
    }
}

// The marker gives only the position and the starting node; the captive's home is the camp. While
// in BlockedCharacters it counts neither as busy nor towards the capacity.
void CampObject::SpawnWorker(level::BaseInObject& workerHome)
{
    BaseCharacter* worker = CreateCharacter(workerPrefab, workerHome.transform().Position());
    if (worker == nullptr)
    {
        return;
    }
    SubscribeStage(*worker, &CampObject::OnStageChange);
    worker->SetStage(Stages::Ready);
    worker->Home = this;
    // The search for a way home starts from this node.
    worker->LastPassedNode = workerHome.Node;
    GameResourceManager::I().BlockedCharacters.emplace_back(worker);
}

// Makes a worker that only walks home. It enters no stock list, so it changes neither capacity nor
// busy count, and OnStageChange destroys it when it becomes Free.
void CampObject::SpawnFakeWorker(engine::Vec2 position, level::NodePtr node)
{
    BaseCharacter* worker = CreateCharacter(fakeWorkerPrefab, position);
    if (worker == nullptr)
    {
        return;
    }
    SubscribeStage(*worker, &CampObject::OnStageChange);
    worker->SetStage(Stages::Ready);
    worker->Home = this;
    worker->LastPassedNode = node;
    CampObject* camp = GameManager::I().CampObject().As<CampObject>().live();
    if (camp == nullptr)
    {
        camp = this;
    }
    // When no path is found the worker gets an empty one.
    auto way = level::OverseerController::GetPathForCharacter(node, camp->Node);
    worker->MoveToHome(*camp, way.value_or(level::NodePath{}));
}

// Each destroyed object may open a way, so every waiting captive is tried again. Those with a path
// are sent off and then moved from BlockedCharacters to FreedCharacters; the others wait for the
// next call.
void CampObject::OnObjectDestroyedEvent(const level::NodePtr& obj)
{
    OnObjectDestroyed(obj);
    if (!GameResourceManager::Inited() || !level::OverseerController::Inited())
    {
        return;
    }
    auto& blocked = GameResourceManager::I().BlockedCharacters;
    std::vector<BaseCharacter*> sent;
    // Copied: sending a character home raises stage changes that may touch the stock's lists.
    const auto waiting = blocked;
    for (const auto& entry : waiting)
    {
        BaseCharacter* worker = entry.live();
        if (worker != nullptr && !worker->Home.alive() && GameManager::Inited())
        {
            // The camp it belonged to was replaced by an upgrade; the current one takes it in.
            worker->Home = GameManager::I().CampObject();
        }
        level::BaseInObject* home = worker != nullptr ? worker->Home.live() : nullptr;
        if (home == nullptr || !level::OverseerController::PathExist(worker->LastPassedNode, home->Node))
        {
            continue;
        }
        auto way = level::OverseerController::GetPathForCharacter(worker->LastPassedNode, home->Node);
        worker->MoveToHome(*home, way.value_or(level::NodePath{}));
        sent.push_back(worker);
    }
    // Moved only after the loop. Without the entry in FreedCharacters, OnStageChange would treat
    // the captive as an ordinary worker and the capacity would not grow.
    std::erase_if(blocked, [&sent](const auto& entry)
                  { return std::find(sent.begin(), sent.end(), entry.get()) != sent.end(); });
    for (BaseCharacter* worker : sent)
    {
        GameResourceManager::I().FreedCharacters.emplace_back(worker);
    }
}

// One more unblocked worker raises MaxCharacters by one, which gives the row another head.
void CampObject::OnArrivalToHomeBlockedWorker(bool /*success*/)
{
    GameResourceManager::I().UnblockedCharacters += 1;
    UpdateWorkerIcons();
}

// Fills Characters up to the capacity, counting workers already out: with a capacity of 4 and one
// in the list, three are made.
void CampObject::ReleaseWorkers()
{
    GameResourceManager& stock = GameResourceManager::I();
    while (MaxCharacters() - static_cast<int>(stock.Characters.size()) > 0)
    {
        BaseCharacter* worker = CreateCharacter(workerPrefab, FirstWorkPointPosition());
        // Without a template the list would not grow and the loop would not end.
        if (worker == nullptr)
        {
            break;
        }
        SubscribeStage(*worker, &CampObject::OnStageChange);
        worker->SetStage(Stages::Ready);
        worker->Home = this;
        worker->Release();
        stock.Characters.emplace_back(worker);
        UpdateWorkerIcons();
    }
}

// Hands the points out in turn, the number already used being the next index. With three points
// the fourth call clears the used list and gives the first point again.
engine::Ref<engine::GameObject> CampObject::GetHappyPoint()
{
    if (happyPoints.empty())
    {
        return nullptr;
    }
    if (usedHappyPoints.size() >= happyPoints.size())
    {
        usedHappyPoints.clear();
    }
    engine::Ref<engine::GameObject> point = happyPoints[usedHappyPoints.size()];
    usedHappyPoints.push_back(point);
    return point;
}

void CampObject::OnUpgrade(int upgrade)
{
    // The last two characters of the key are its level number and are replaced below. A key
    // shorter than two characters gives an empty stem, as the unsigned subtraction would wrap
    // around.
    const std::string stem =
        KeyAction.size() >= 2 ? KeyAction.substr(0, KeyAction.size() - 2) : std::string();
    if (level::LevelTaskController::Inited())
    {
        // The task is named by the level before the upgrade, in two digits: upgrade 3 reports the
        // stem followed by 02.
        level::LevelTaskController::I().UpdateTask(fmt::format("{}{:02}", stem, upgrade - 1), 1);
    }
    level::UpdateAward("award_builder", 1);
    if (GameManager::Inited())
    {
        // Upgrade 2 gives 100 points, upgrade 3 gives 150.
        GameManager::I().AddScores(transform().Position(), 50 * upgrade);
    }
    OnSuccessUpgrade(upgrade);
    UpdateUpgradeIconState();
}

}  // namespace game::objects
