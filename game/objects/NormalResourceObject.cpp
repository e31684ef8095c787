/*
 * Takes a source or an obstacle from its table row to its removal from the map. `Awake` starts the
 * fetch of cost, reward and time, and the tooltips and `Use` read whatever is in the fields by
 * then. In `Use` the crew gathers and works, and the character that `FinishStage` lets through
 * scores, pays out, frees the node and then informs the task, the listeners and the pin. Gems
 * leave the reward on the way and go straight to the `GameManager`.
 */
#include "game/objects/NormalResourceObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/UserData.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkPointCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game::objects
{

namespace
{
using level::GameManager;
using Types = level::Resource::Types;

constexpr int SCORE_PER_UNIT = 10;
// Compared with an action key less its last two characters, so "act_take_wood01" matches. A match
// shortens the title and keeps the work out of the task report.
constexpr std::array<std::string_view, 4> STOCK_TAKE_KEYS = {"act_take_food", "act_take_wood",
                                                             "act_take_stone", "act_take_gold"};

std::string WithoutLastTwo(const std::string& key)
{
    // "act_take_food01" gives "act_take_food"; a key shorter than two characters gives an empty
    // string, which matches no stem.
    return key.size() >= 2 ? key.substr(0, key.size() - 2) : std::string();
}

bool IsStockTake(const std::string& stem)
{
    return std::find(STOCK_TAKE_KEYS.begin(), STOCK_TAKE_KEYS.end(), stem) != STOCK_TAKE_KEYS.end();
}

int Units(const std::vector<level::Resource>& list)
{
    int units = 0;
    for (const level::Resource& r : list)
    {
        units += r.Count;
    }
    return units;
}
}  // namespace

float NormalResourceObject::DeltaTimeWork() const
{
    const float base = level::BaseInObject::DeltaTimeWork();
    // The resource kind picks the tool whose multiplier applies. At 1.5 a work of 3 seconds would
    // be over in 2; `None` keeps the base's pace.
    switch (resourceType)
    {
        case ObjectResourceType::Wood:
            return base * level::GetSlotPrizeValue(level::SlotPrizeType::Axe);
        case ObjectResourceType::Hole:
            return base * level::GetSlotPrizeValue(level::SlotPrizeType::Shovel);
        case ObjectResourceType::Stone:
            return base * level::GetSlotPrizeValue(level::SlotPrizeType::Pickaxe);
        case ObjectResourceType::None:
            break;
    }
    return base;
}

void NormalResourceObject::Awake()
{
    BaseResourceObject::Awake();
    GetAction();
}

void NormalResourceObject::Start()
{
    BaseResourceObject::Start();
    CheckWorkPoints(*this);
}

void NormalResourceObject::GetAction()
{
    if (!KeyAction.empty())
    {
        StartRoutine(FetchAction());
    }
}

engine::Routine NormalResourceObject::FetchAction()
{
    // Keeps one key for the row, the duration and the log message, even if the field changes while
    // the routine is suspended.
    const std::string key = KeyAction;
    level::ConfigManager& config = level::ConfigManager::Instance();
    std::optional<level::PlayerAction> action = co_await config.GetPlayerActionAsync(key);
    if (!action)
    {
        engine::log::Error("{}: no row \"{}\" in the actions table; the template's cost stays",
                           gameObject().Name(), key);
        co_return;
    }
    // The cost is replaced even by an empty list, whereas the reward below changes only when the
    // row gives one.
    RequiredResources = action->NeedResources;
    // The template's stage count belongs to the template's cost, so it is set again once the row's
    // cost is in.
    CountStages = CountCharacters();
    if (action->GetResources)
    {
        Resources = {*action->GetResources};
    }
    DurationWork = config.GetDurationAction(key);
    // Stays false when the row is missing, which tells a fetched cost from the template's.
    actionFetched = true;
}

std::string NormalResourceObject::TitleKey(const std::string& keyAction)
{
    std::string suffix;
    std::size_t from = keyAction.find('_');
    while (from != std::string::npos)
    {
        const std::size_t next = keyAction.find('_', from + 1);
        suffix += "_";
        suffix += keyAction.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
        from = next;
    }
    // "act_take_food01" first gives the suffix "_take_food01" and ends as "title_take_food", so
    // all numbered variants share one text. Other keys keep their ending: "a_b01" gives
    // "title_b01". The tooth key is shortened here too but is no stock take, so `Use` still
    // reports it to the task.
    if (WithoutLastTwo(keyAction) == "act_take_tooth" || IsStockTake(WithoutLastTwo(keyAction)))
    {
        suffix = WithoutLastTwo(suffix);
    }
    return "title" + suffix;
}

void NormalResourceObject::SetActiveTrace(bool value)
{
    if (effectTrace.empty())
    {
        return;
    }
    engine::Transform* trace = transform().Find(effectTrace);
    if (trace == nullptr)
    {
        engine::log::Warning("{}: no trail child \"{}\"", Name(), effectTrace);
        return;
    }
    for (engine::ParticleSystem* system :
         trace->Owner().GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        if (value)
        {
            // Particles left from an earlier run are removed first, so the trail starts afresh.
            // Switching it off does not clear them.
            system->Clear();
            system->Play();
        }
        else
        {
            system->Stop();
        }
    }
}

void NormalResourceObject::HideWorkBar()
{
    // Work of 1 second or less returns before the bar is even looked up.
    if (DurationWork <= 1.0F)
    {
        return;
    }
    if (level::HudBar* bar = WorkBar().live())
    {
        bar->gameObject().SetActive(false);
    }
}

void NormalResourceObject::DisableTaskPin()
{
    if (level::LevelTaskPingController::Inited())
    {
        level::LevelTaskPingController::I().DisablePin(*this);
    }
}

// Unlike the base, the hover raises no `OnEnter`.
void NormalResourceObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    // Both flags are needed: an object that is available but not clickable shows no tooltip.
    if (!Available || !Clickable)
    {
        return;
    }
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->ShowActionInfo(foundation::LocalizationManager::GetLocalizedString(TitleKey(KeyAction)),
                            RequiredResources, Resources, this);
    }
}

void NormalResourceObject::OnPointerClick(const engine::PointerEvent& event)
{
    // The base gets the click whatever the flags say; they decide only about the tooltip.
    level::BaseInObject::OnPointerClick(event);
    if (!Available || !Clickable)
    {
        return;
    }
    if (level::IGameGUIManager* gui = level::GameGUIManagerOrNull())
    {
        gui->OnObjectClickedMobile(foundation::LocalizationManager::GetLocalizedString(TitleKey(KeyAction)),
                                   RequiredResources, Resources, this);
    }
}

level::BaseInObject::ResourceList& NormalResourceObject::CheckGemInResources(ResourceList& resources)
{
    ResourceList gems;
    // Edits the caller's list and sets the gems aside: wood 3 and gem 1 leave wood 3 in the list.
    // The returned reference is that same list, so a caller must pass a copy if it needs the
    // original.
    std::erase_if(resources,
                  [&gems](const level::Resource& r)
                  {
                      if (r.Type == Types::Gem)
                      {
                          gems.push_back(r);
                          return true;
                      }
                      return false;
                  });
    // Level gems come once: a level the player has finished before gives none.
    const bool finishedBefore = level::PlayerIsCurrent() && GameManager::Inited()
                                && foundation::UserData::I().GetLevelDump(GameManager::I().LevelNumber);
    // The gems have already left the list, so on a level finished before, or without a
    // `GameManager`, they are dropped and do not reach the callback. When `PlayerIsCurrent` is
    // false the record is not asked and the gems are given.
    if (GameManager::Inited() && !finishedBefore)
    {
        GameManager::I().AddResources(gems, true);
    }
    return resources;
}

engine::Routine NormalResourceObject::Use(ResourcesCallback callback)
{
    co_await WaitForCrew();
    co_await RunWorkTimer();
    // Characters turned away here have done their share of the work and end without a reward, so
    // the completion below runs once for the crew.
    if (!FinishStage())
    {
        co_return;
    }
    // Counted from the full reward, gems included. A reward of 3 units scores 30, and an obstacle
    // that cost 2 units adds 20 for a total of 50.
    int score = SCORE_PER_UNIT * Units(Resources);
    if (IsObstacle)
    {
        score += SCORE_PER_UNIT * Units(RequiredResources);
        level::UpdateAward("award_obstacles", 1);
    }
    if (GameManager::Inited())
    {
        GameManager::I().AddScores(transform().Position(), score);
    }
    // A copy, because the gem check erases entries; `Resources` must stay whole for
    // `YieldsResource` and the tooltips.
    ResourceList reward = Resources;
    CheckGemInResources(reward);
    callback(std::move(reward));
    if (Node != nullptr)
    {
        // Comes before `OnDestroyed`, so listeners that look at the node find it free.
        Node->IsFree = true;
    }
    // Out of the scene at once; the rest of the completion still reads the object's data.
    world().Destroy(gameObject());
    // Stock takes are left out of this report; other works count as one under their full key,
    // number included.
    if (!IsStockTake(WithoutLastTwo(KeyAction)) && level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().UpdateTask(KeyAction, 1);
    }
    HideWorkBar();
    OnDestroyed(Node);
    DisableTaskPin();
    // Comes last, after every step that still reads this object's work state.
    ResetWork();
}

bool NormalResourceObject::YieldsResource(level::Resource::Types type) const
{
    // An entry of the type is enough, whatever its count; an empty reward yields nothing.
    return std::any_of(Resources.begin(), Resources.end(),
                       [type](const level::Resource& r) { return r.Type == type; });
}

}  // namespace game::objects
