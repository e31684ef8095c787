/*
 * Gives a map object its shared behaviour: it passes pointer events to subscribers, answers
 * whether its requirements are met, lends work points to characters and shows markers on the
 * level's 2D canvas. Awake resolves the template children first, because the occupied flags and
 * cached nodes are sized to the work points found and share their indexes. During work, characters
 * gather in WaitForCrew and count themselves out through FinishStage, and ResetWork prepares both
 * counters for the next round. The flag, checkmark and work bar are made on first request and
 * destroyed with the object.
 */
#include "game/level/BaseInObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/HudBar.h"
#include "game/level/NeighbourServices.h"
#include "game/level/ObjectFlag.h"

#include <algorithm>
#include <limits>

namespace game::level
{

namespace
{
using Types = Resource::Types;

// How far below the object its flag and checkmark sit, and above it the end-of-work effect.
constexpr float MARKER_DROP = 0.05F;
constexpr float END_EFFECT_RISE = 0.01F;

void PlayParticles(engine::GameObject& effect)
{
    for (engine::ParticleSystem* system : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        system->Play();
    }
}

// Reaches the effect's own renderer and that of its first child only; renderers deeper down or on
// later children keep their order.
void SetSortingOrder(engine::GameObject& effect, int order)
{
    if (auto* renderer = effect.GetComponent<engine::Renderable>())
    {
        renderer->SortingOrder = order;
    }
    if (effect.transform().ChildCount() > 0)
    {
        if (auto* child = effect.transform().Child(0)->Owner().GetComponent<engine::Renderable>())
        {
            child->SortingOrder = order;
        }
    }
}
}  // namespace

// Returns null for an empty name, an unknown template or a world without a template library, so
// callers have to check the result before using it.
engine::GameObject*
InstantiateTemplate(engine::World& world, std::string_view name, engine::Transform* parent)
{
    if (name.empty())
    {
        return nullptr;
    }
    const foundation::TemplateAsset asset = foundation::ResourceManager::I().GetObjectPrefab(name);
    auto* templates = world.Service<engine::TemplateLibrary>();
    if (asset == nullptr || templates == nullptr)
    {
        return nullptr;
    }
    return templates->Instantiate(world, *asset, parent);
}

void BaseInObject::SubscribeOnClick(ObjectHandler handler, const void* key)
{
    // The handler is later found by its key alone, so the matching unsubscribe has to pass the
    // same pointer.
    OnClick.Add(std::move(handler), key);
}

void BaseInObject::UnsubscribeOnClick(const void* key)
{
    OnClick.RemoveLast(key);
}

void BaseInObject::SubscribeOnEnter(ObjectHandler handler, const void* key)
{
    OnEnter.Add(std::move(handler), key);
}

void BaseInObject::UnsubscribeOnEnter(const void* key)
{
    OnEnter.RemoveLast(key);
}

void BaseInObject::SubscribeOnBecameAvailable(ObjectHandler handler, const void* key)
{
    OnBecameAvailable.Add(std::move(handler), key);
}

void BaseInObject::UnsubscribeOnBecameAvailable(const void* key)
{
    OnBecameAvailable.RemoveLast(key);
}

void BaseInObject::SubscribeOnDestroyed(NodeHandler handler, const void* key)
{
    OnDestroyed.Add(std::move(handler), key);
}

void BaseInObject::UnsubscribeOnDestroyed(const void* key)
{
    OnDestroyed.RemoveLast(key);
}

void BaseInObject::JoinLevel(GameManager& /*manager*/, const LevelEntry& /*entry*/)
{
}

std::optional<std::string> BaseInObject::MisjoinedGate(const GameManager& /*manager*/) const
{
    return std::nullopt;
}

void BaseInObject::OnCharacterStroke(engine::Vec2 /*use*/,
                                     engine::Vec2 /*character*/,
                                     BaseCharacter::ActionStages /*stage*/)
{
}

void BaseInObject::OnCharacterDigStart(engine::Vec2 /*use*/, engine::Vec2 /*character*/)
{
}

// Adds up the three character types in RequiredResources: counts of 2, 1 and 0 give 3. This sum is
// both the crew size WaitForCrew waits for and the starting value of CountStages.
int BaseInObject::CountCharacters() const
{
    return GameResourceManager::GetCountResource(Types::Worker, RequiredResources)
           + GameResourceManager::GetCountResource(Types::Jaison, RequiredResources)
           + GameResourceManager::GetCountResource(Types::Medea, RequiredResources);
}

// Falls back to the object's own position when no pivot was named, its child was not found, or it
// no longer lives.
engine::Vec2 BaseInObject::TargetPosition() const
{
    return pivot.alive() ? pivot->transform().Position() : transform().Position();
}

// The two bonuses multiply instead of adding up: a frame of 0.02 s becomes 0.04 s with the work
// bonus, and 0.044 s with the speed bonus on top.
float BaseInObject::DeltaTimeWork() const
{
    float delta = world().GetClock().DeltaTime();
    if (GameManager::I().Bonuses.WorkBonusActive)
    {
        delta *= 2.0F;
    }
    if (BonuseIsActive(GameBonusTypes::CharacterWorkSpeed))
    {
        delta *= 1.1F;
    }
    return delta;
}

// An empty requirement list counts as met without asking the manager; the two checks below follow
// the same rule.
bool BaseInObject::EnoughResources() const
{
    return RequiredResources.empty() || GameManager::I().RequiredResourcesExist(RequiredResources);
}

bool BaseInObject::EnoughResourcesWithCharacters() const
{
    return RequiredResources.empty()
           || GameManager::I().RequiredResourcesExistMaxCharacters(RequiredResources);
}

bool BaseInObject::EnoughCharacters() const
{
    return RequiredResources.empty() || GameManager::I().RequiredCharactersExits(RequiredResources);
}

// The base version only lets one frame pass and drops the callback, so an object that hands out a
// reward has to override it.
engine::Routine BaseInObject::Use(ResourcesCallback /*callback*/)
{
    co_await engine::NextFrame();
}

// Each character's routine adds itself once, then waits until the whole crew has arrived. With a
// crew of 2, the first raises the count to 1 and waits; the second raises it to 2 and goes
// straight on, and the first follows at its next check. The count has to stay up until everyone
// has left the loop: a ResetWork before that would set it to 0 and keep the rest waiting.
engine::Routine BaseInObject::WaitForCrew()
{
    WaitingWorkers += 1;
    while (WaitingWorkers < CountCharacters())
    {
        co_await engine::NextFrame();
    }
}

// Called once per finished character, it returns true for the last one: from 3 the calls leave 2,
// 1 and 0, and only the third is true. With no characters required, the first call already returns
// true.
bool BaseInObject::FinishStage()
{
    CountStages -= 1;
    return CountStages <= 0;
}

// CountStages is taken from RequiredResources as it is now, so a change to that list has to come
// before this call. Occupied work points are left alone; they are released through FreePoint.
void BaseInObject::ResetWork()
{
    WaitingWorkers = 0;
    SendedCharacters.clear();
    CountStages = CountCharacters();
}

void BaseInObject::OnPointerClick(const engine::PointerEvent& /*event*/)
{
    OnClick(*this);
}

void BaseInObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    OnEnter(*this);
}

void BaseInObject::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    if (IGameGUIManager* gui = GameGUIManagerOrNull())
    {
        gui->HideNoResourcesPanel();
        gui->HideActionInfo();
        gui->HideNeedCredenceInfo();
    }
}

// Also false for an object with no work points at all.
bool BaseInObject::FreePointExist() const
{
    return std::find(OccupiedPoints.begin(), OccupiedPoints.end(), false) != OccupiedPoints.end();
}

namespace
{
// The nearest free work point's index; the first of equal distances.
std::optional<std::size_t> NearestFreePoint(const std::vector<engine::Ref<engine::GameObject>>& points,
                                            const std::vector<bool>& occupied,
                                            engine::Vec2 position)
{
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Bounded by both lists, so an index returned from here is valid in either of them.
    for (std::size_t i = 0; i < points.size() && i < occupied.size(); ++i)
    {
        if (occupied[i] || points[i].empty())
        {
            continue;
        }
        const float distance = engine::Vec2::Distance(points[i]->transform().Position(), position);
        // The strict comparison keeps the earlier point on a tie: distances 4, 2 and 2 choose
        // index 1.
        if (!best || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
}  // namespace

// With occupy set, the point stays reserved until FreePoint is called for it; without it this is
// only a query. Returns an empty reference when no point is free.
engine::Ref<engine::GameObject> BaseInObject::GetFirstFreePoint(engine::Vec2 position, bool occupy)
{
    const std::optional<std::size_t> index = NearestFreePoint(WorkPoints, OccupiedPoints, position);
    if (!index)
    {
        return {};
    }
    // Objects whose points are forever free never mark one as taken, so several characters can be
    // given the same point.
    if (occupy && !workPointsForeverFree)
    {
        OccupiedPoints[*index] = true;
    }
    return WorkPoints[*index];
}

NodePtr BaseInObject::GetFirstFreePointAsNode(engine::Vec2 position, bool occupy)
{
    const std::optional<std::size_t> index = NearestFreePoint(WorkPoints, OccupiedPoints, position);
    if (!index)
    {
        return nullptr;
    }
    if (occupy && !workPointsForeverFree)
    {
        OccupiedPoints[*index] = true;
    }
    // The node is made once per point and reused, so repeated calls return the same pointer. The
    // point's position is read only at that moment; moving the point later does not update the
    // node. The index relies on workPointNodes being as long as WorkPoints, so code that adds
    // points after Awake has to grow both parallel lists.
    NodePtr& node = workPointNodes[*index];
    if (node == nullptr)
    {
        node = std::make_shared<level::Node>(WorkPoints[*index]->transform().Position());
    }
    return node;
}

engine::Ref<engine::GameObject> BaseInObject::GetFirstWorkPoint() const
{
    return WorkPoints.empty() ? engine::Ref<engine::GameObject>() : WorkPoints.front();
}

// Matches by object identity; a point that does not belong to this object changes nothing.
void BaseInObject::FreePoint(const engine::GameObject* workPoint)
{
    for (std::size_t i = 0; i < WorkPoints.size() && i < OccupiedPoints.size(); ++i)
    {
        if (WorkPoints[i].Is(workPoint))
        {
            OccupiedPoints[i] = false;
        }
    }
}

engine::Ref<engine::GameObject> BaseInObject::MakeMarker(const std::string& templateName,
                                                         engine::Vec2 position)
{
    engine::GameObject* canvas = GameManager::I().Canvas2D.live();
    engine::GameObject* marker =
        InstantiateTemplate(world(), templateName, canvas != nullptr ? &canvas->transform() : nullptr);
    if (marker == nullptr)
    {
        return {};
    }
    marker->transform().SetPosition(position);
    // Markers start hidden, and whoever asked for one has to activate it. Without a live canvas
    // the marker is created with no parent.
    marker->SetActive(false);
    return marker;
}

engine::Ref<engine::GameObject> BaseInObject::Checkmark()
{
    if (checkmark.empty())
    {
        checkmark = MakeMarker(checkmarkprefab, transform().Position() - engine::Vec2{0.0F, MARKER_DROP});
    }
    return checkmark;
}

engine::Ref<ObjectFlag> BaseInObject::Flag()
{
    if (flag.empty())
    {
        flag = MakeMarker(flagprefab, transform().Position() - engine::Vec2{0.0F, MARKER_DROP});
    }
    // The reference kept is to the marker object, and its ObjectFlag is looked up on each call;
    // the result is empty if the template is missing or has no such component.
    engine::GameObject* live = flag.live();
    return live != nullptr ? engine::Ref<ObjectFlag>(live->GetComponent<ObjectFlag>())
                           : engine::Ref<ObjectFlag>();
}

engine::Ref<HudBar> BaseInObject::WorkBar()
{
    return BarMadeOnce(workBar, workbarprefab);
}

// The bar is stored through the reference passed in, so the same code can serve any bar field the
// caller owns.
engine::Ref<HudBar> BaseInObject::BarMadeOnce(engine::Ref<HudBar>& bar, const std::string& templateName)
{
    if (bar.empty())
    {
        const engine::Ref<engine::GameObject> made =
            MakeMarker(templateName, transform().Position() + offsetWorkBar);
        if (engine::GameObject* live = made.live())
        {
            bar = live->GetComponent<HudBar>();
        }
    }
    return bar;
}

// The flag and the checkmark stand on the same spot, so showing one hides the other. Hiding the
// flag does not bring the checkmark back.
void BaseInObject::SetFlagActivity(bool value, int number)
{
    if (value)
    {
        if (engine::GameObject* mark = Checkmark().live())
        {
            mark->SetActive(false);
        }
    }
    if (ObjectFlag* shown = Flag().live())
    {
        // The number is set before the flag is activated, so it does not appear with an old one.
        shown->SetNumber(number);
        shown->SetActive(value);
    }
}

void BaseInObject::UpdateFlag(int number)
{
    if (ObjectFlag* shown = Flag().live())
    {
        shown->SetNumber(number);
    }
}

void BaseInObject::SetCheckmarkActivity(bool value)
{
    if (value)
    {
        if (ObjectFlag* shown = Flag().live())
        {
            shown->SetActive(false);
        }
    }
    if (engine::GameObject* mark = Checkmark().live())
    {
        mark->SetActive(value);
    }
}

engine::GameObject*
BaseInObject::SpawnEffect(const std::string& name, engine::Vec2 position, engine::Transform* parent)
{
    engine::GameObject* effect = InstantiateTemplate(world(), name, parent);
    if (effect != nullptr)
    {
        effect->transform().SetPosition(position);
        effect->transform().LocalRotation = 0.0F;
    }
    return effect;
}

void BaseInObject::PlayOnEndUse()
{
    if (engine::GameObject* effect = SpawnEffect(
            effectOnEndUse, transform().Position() + engine::Vec2{0.0F, END_EFFECT_RISE}, nullptr))
    {
        PlayParticles(*effect);
    }
}

void BaseInObject::PlayOneShotUseEffect(engine::Vec2 positionUse, engine::Vec2 positionChar, bool checkOrder)
{
    engine::GameObject* effect = SpawnEffect(effectUsePrefab, positionUse, nullptr);
    if (effect == nullptr)
    {
        return;
    }
    if (checkOrder)
    {
        // Sorts the effect by who stands higher on the map. With the object at Y 2, a character at
        // Y 3 gives -1, while one at Y 1, or level at Y 2, gives 1.
        SetSortingOrder(*effect, transform().Position().Y < positionChar.Y ? -1 : 1);
    }
    PlayParticles(*effect);
}

// A named child that is missing is logged and skipped, leaving no gap. If the second of three
// names is not found, the third lands at index 1, so an index in WorkPoints need not match the one
// in WorkPointNames.
void BaseInObject::ResolveTemplateChildren()
{
    const auto child = [this](const std::string& name) -> engine::Ref<engine::GameObject>
    {
        engine::Transform* found = transform().Find(name);
        if (found == nullptr)
        {
            engine::log::Error("Map object \"{}\" has no child \"{}\"", Name(), name);
            return {};
        }
        return &found->Owner();
    };
    if (!PivotName.empty())
    {
        pivot = child(PivotName);
    }
    for (const std::string& name : WorkPointNames)
    {
        if (engine::Ref<engine::GameObject> point = child(name); !point.empty())
        {
            WorkPoints.push_back(std::move(point));
        }
    }
}

void BaseInObject::Awake()
{
    ResolveTemplateChildren();
    if (CanPing)
    {
        InitOverlay();
    }
    CountStages = CountCharacters();
    // Has to follow ResolveTemplateChildren, which fills WorkPoints; sized earlier, these lists
    // would be empty and no point would ever be found free.
    OccupiedPoints.assign(WorkPoints.size(), false);
    workPointNodes.assign(WorkPoints.size(), nullptr);
    StartRoutine(CheckAvailable());
}

void BaseInObject::OnDestroy()
{
    // The markers stand on the level's canvas, not under the object: an order dropped because its
    // object has gone would leave its numbered flag on the map for good.
    for (engine::GameObject* marker :
         {checkmark.live(), flag.live(), workBar.alive() ? &workBar->gameObject() : nullptr})
    {
        if (marker != nullptr)
        {
            world().Destroy(*marker);
        }
    }
    // The manager may already be gone when the object is destroyed, so it is asked for only while
    // it exists. Handlers registered under this object's address are removed so that its events do
    // not call into a destroyed object.
    if (GameManager::Inited())
    {
        GameManager& manager = GameManager::I();
        manager.OnResourcesChanged.RemoveLast(this);
        manager.OnObjectDestroyedEvent.RemoveLast(this);
    }
}

}  // namespace game::level
