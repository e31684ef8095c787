/*
 * Points at the map objects that the level's tasks are about, with pins that pulse above them.
 * DoInit turns each task key into an action key and makes hidden pins, one per plain object or per
 * building controller; StartPing then runs a loop that fades them all in and out together. Each
 * fade step checks the objects again, so a pin goes dark once its object is gone or its level is
 * reached. DisablePin removes a pin for good. Separately, an order refused for lack of resources
 * makes the sources of the first lacking one ping.
 */
#include "game/level/LevelTaskPingController.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NoPathController.h"
#include "game/level/OverseerController.h"

#include <algorithm>

namespace game::level
{

namespace
{
constexpr std::array<std::string_view, 4> TAKE_KEYS{"act_take_food", "act_take_wood", "act_take_stone",
                                                    "act_take_gold"};

// The level a key names in its last character, when that is a digit.
std::optional<int> LastDigit(std::string_view key)
{
    if (key.empty() || key.back() < '0' || key.back() > '9')
    {
        return std::nullopt;
    }
    return key.back() - '0';
}

// Does nothing for a pin that was never made or is already destroyed. The clamp is needed because
// the fade-out starts from a time slightly past the fade's length, which gives a ratio above 1.
void SetAlpha(const engine::Ref<engine::GameObject>& pin, float a)
{
    if (engine::GameObject* live = pin.live())
    {
        if (auto* group = live->GetComponent<engine::CanvasGroup>())
        {
            group->Alpha = std::clamp(a, 0.0F, 1.0F);
        }
    }
}

// An object without a node counts as free too, and a free node means there is nothing left to
// point at.
bool NodeFree(const BaseInObject& obj)
{
    return obj.Node == nullptr || obj.Node->IsFree;
}
}  // namespace

// Replaces everything before the first underscore with "act", so "task_take_food" gives
// "act_take_food". A key without an underscore gives plain "act".
std::string LevelTaskPingController::GetActionKey(std::string_view taskKey)
{
    std::string result = "act";
    const std::size_t underscore = taskKey.find('_');
    if (underscore != std::string_view::npos)
    {
        result += taskKey.substr(underscore);
    }
    return result;
}

void LevelTaskPingController::DoInit(const Level& level)
{
    for (const std::optional<Task>* task : {&level.Task1, &level.Task2, &level.Task3})
    {
        if (task->has_value())
        {
            InitPins((*task)->Key);
        }
    }
    // Registered under this as owner, which is what lets DoDestroy remove it. The handler captures
    // this, so it must not outlive the controller.
    OverseerController::I().OnNotEnoughtResources.Add(
        [this](const std::vector<Resource>& resource, BaseInObject& obj)
        { OnNotEnoughtResources(resource, obj); },
        this);
}

void LevelTaskPingController::DoDestroy()
{
    if (OverseerController::Inited())
    {
        OverseerController::I().OnNotEnoughtResources.RemoveAll(this);
    }
}

// Gives null when no prefab is set, it cannot be found or it cannot be made. Callers still record
// the entry, so the object counts as handled and the later steps simply pass over the empty pin.
engine::GameObject* LevelTaskPingController::MakePin(const BaseInObject& target)
{
    if (pinPrefab.empty())
    {
        return nullptr;
    }
    engine::World& w = world();
    auto* templates = w.Service<engine::TemplateLibrary>();
    const foundation::TemplateAsset asset = foundation::ResourceManager::I().GetObjectPrefab(pinPrefab);
    if (asset == nullptr || templates == nullptr)
    {
        return nullptr;
    }
    engine::GameObject* canvas = GameManager::I().Canvas2D.live();
    engine::GameObject* pin =
        templates->Instantiate(w, *asset, canvas != nullptr ? &canvas->transform() : nullptr);
    if (pin == nullptr)
    {
        return nullptr;
    }
    PlaceAtWorldPoint(*pin, target.transform().Position() + target.OffsetPanelsTop);
    auto* group = pin->GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
    {
        group = &pin->AddComponent<engine::CanvasGroup>();
    }
    // Starts invisible, so nothing shows until the first pulse fades it in.
    group->Alpha = 0.0F;
    return pin;
}

void LevelTaskPingController::InitPins(const std::string& taskKey)
{
    if (taskKey.empty())
    {
        return;
    }
    const std::string actionKey = GetActionKey(taskKey);
    // Taking a resource follows the stock; there is nothing on the map to point at.
    if (std::find(TAKE_KEYS.begin(), TAKE_KEYS.end(), actionKey) != TAKE_KEYS.end())
    {
        return;
    }
    GameManager& manager = GameManager::I();
    std::vector<GameManager::ObjectRef> targets;
    if (std::find(exceptionBuildTaskKeys.begin(), exceptionBuildTaskKeys.end(), actionKey)
        != exceptionBuildTaskKeys.end())
    {
        // Every such key ends in its level; the camp's levels count one above the tent's key.
        const int needed =
            LastDigit(actionKey).value_or(1) + (actionKey.find("tent") != std::string::npos ? 1 : 0);
        // The last two characters, the separator and the level digit, are cut off to find the
        // building at any level. Only those still below the needed level get a pin: for a key
        // ending in 2 that means levels 0 and 1, and with "tent" in the key level 2 as well. The
        // cut cannot underflow, as an action key has at least the three letters of "act".
        for (const auto& candidate : manager.GetObjectsOnStartWithActionKey(
                 std::string_view(actionKey).substr(0, actionKey.size() - 2)))
        {
            const BaseInObject* object = candidate.live();
            const IBuilding* building = object != nullptr ? object->AsBuilding() : nullptr;
            if (building != nullptr && building->UpgradeLevel() < needed)
            {
                targets.push_back(candidate);
            }
        }
    }
    else
    {
        targets = manager.GetObjectsOnActionKey(actionKey);
    }
    for (const auto& targetRef : targets)
    {
        BaseInObject* target = targetRef.live();
        if (target == nullptr)
        {
            continue;
        }
        const IBuilding* building = target->AsBuilding();
        if (building == nullptr)
        {
            // Two tasks may point at the same object; it keeps the one pin it has.
            if (std::any_of(usedPins.begin(), usedPins.end(),
                            [target](const ObjectPin& p) { return p.first.Is(target); }))
            {
                continue;
            }
            usedPins.emplace_back(target, MakePin(*target));
            continue;
        }
        // Building pins are tied to the controller and not to the map object, and the other
        // methods ask the controller for its current object each time. If two tasks name one
        // building, the level needed by the first stays in force.
        const engine::Ref<BuildingController> controller = building->Controller();
        if (!controller.alive()
            || std::any_of(buildObjectsUsedPins.begin(), buildObjectsUsedPins.end(),
                           [&controller](const BuildingPin& p) { return p.first.Is(controller.get()); }))
        {
            continue;
        }
        // Level 1 is met by the first order, so buildings that do not wait for a level lose their
        // pin then.
        int needUpgrade = 1;
        if (building->PinWaitsForLevel())
        {
            const std::optional<int> digit = LastDigit(taskKey);
            if (digit)
            {
                // The camp's levels count one above the tent's key.
                needUpgrade = *digit + (target->AsCamp() != nullptr ? 1 : 0);
            }
            else
            {
                // Without a level in the key there is no level to wait for: the first order ends it.
                engine::log::Warning("Task key \"{}\" names no building level; its pin waits for level 1",
                                     taskKey);
            }
        }
        buildObjectsUsedPins.emplace_back(controller, BuildObjectPin(MakePin(*target), needUpgrade));
    }
}

// Sets one common brightness on the pins that still have a reason to show and 0 on the rest. It
// has no wait inside, so the lists cannot change while it runs.
void LevelTaskPingController::ApplyVisibility(float a)
{
    for (const auto& [object, pin] : usedPins)
    {
        const BaseInObject* target = object.live();
        SetAlpha(pin, target != nullptr && !NodeFree(*target) ? a : 0.0F);
    }
    for (const auto& [controllerRef, entry] : buildObjectsUsedPins)
    {
        const BuildingController* controller = controllerRef.live();
        const BaseInObject* object = controller != nullptr ? controller->Building().live() : nullptr;
        const IBuilding* building = object != nullptr ? object->AsBuilding() : nullptr;
        if (building == nullptr || NodeFree(*object))
        {
            SetAlpha(entry.Pin, 0.0F);
            continue;
        }
        // Catches a building that got to its level without DisablePin having removed the pin. The
        // pin is only darkened here, not destroyed.
        const bool reached = building->PinWaitsForLevel() && building->UpgradeLevel() >= entry.NeedUpgrade;
        SetAlpha(entry.Pin, reached ? 0.0F : a);
    }
}

void LevelTaskPingController::HideAll()
{
    for (const auto& [object, pin] : usedPins)
    {
        SetAlpha(pin, 0.0F);
    }
    for (const auto& [controller, entry] : buildObjectsUsedPins)
    {
        SetAlpha(entry.Pin, 0.0F);
    }
}

float LevelTaskPingController::PinAlpha(const engine::GameObject& pin)
{
    const auto* group = pin.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group->Alpha : 0.0F;
}

void LevelTaskPingController::StartPing()
{
    // A second worker would set the same pins to a different brightness in the same frame, so the
    // old one is stopped first.
    StopAllRoutines();
    StartRoutine(PingWorker());
}

// Runs until its routines are stopped. The interval is counted from the end of a whole pulse, not
// from its start.
engine::Routine LevelTaskPingController::PingWorker()
{
    while (true)
    {
        co_await PingIteration();
        co_await engine::WaitSeconds(pingInterval);
    }
}

engine::Routine LevelTaskPingController::PingIteration()
{
    // The same t runs up for the fade-in and down for the fade-out. With a fade of 0.5 and frames
    // of 0.2 it shows 0, 0.4 and 0.8, leaves at 0.6, and later comes back through 1.2, clamped to
    // 1, then 0.8 and 0.4. With a fade of 0 both loops are skipped, so nothing is divided by zero.
    float t = 0.0F;
    while (t < fadeInOutDuration)
    {
        ApplyVisibility(t / fadeInOutDuration);
        t += world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    ApplyVisibility(1.0F);
    co_await engine::NextFrame();
    // The first pulse stays lit until the player starts the level.
    while (!PingEnable)
    {
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(pingDuration);
    while (t > 0.0F)
    {
        ApplyVisibility(t / fadeInOutDuration);
        t -= world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    // The last fade step still leaves some brightness, as the loop ends before a step at 0, so the
    // pins are put out here.
    HideAll();
}

void LevelTaskPingController::DisablePin(const BaseInObject& obj)
{
    const auto it = std::find_if(usedPins.begin(), usedPins.end(),
                                 [&obj](const ObjectPin& p) { return p.first.Is(&obj); });
    if (it == usedPins.end())
    {
        return;
    }
    if (engine::GameObject* pin = it->second.live())
    {
        world().Destroy(*pin);
    }
    // The pulse keeps no position in the list between frames, so an entry may be removed while a
    // pulse is running.
    usedPins.erase(it);
}

void LevelTaskPingController::DisablePin(const BuildingController& obj)
{
    const auto it = std::find_if(buildObjectsUsedPins.begin(), buildObjectsUsedPins.end(),
                                 [&obj](const BuildingPin& p) { return p.first.Is(&obj); });
    if (it == buildObjectsUsedPins.end())
    {
        return;
    }
    const BaseInObject* object = obj.Building().live();
    const IBuilding* building = object != nullptr ? object->AsBuilding() : nullptr;
    // The 1 added stands for the upgrade now being ordered, which the level does not include yet.
    // With a needed level of 3, an order at level 1 gives 2 and the pin stays; an order at level 2
    // gives 3 and the pin goes.
    if (building == nullptr || building->UpgradeLevel() + 1 < it->second.NeedUpgrade)
    {
        return;
    }
    if (engine::GameObject* pin = it->second.Pin.live())
    {
        world().Destroy(*pin);
    }
    buildObjectsUsedPins.erase(it);
}

// Handles only the first resource that is short and then returns. If food is enough but wood and
// stone are not, just the objects giving wood ping. Workers come from no map source, so the camp
// pings for them.
void LevelTaskPingController::OnNotEnoughtResources(const std::vector<Resource>& resource,
                                                    BaseInObject& /*obj*/)
{
    const GameResourceManager& stock = GameResourceManager::I();
    GameManager& manager = GameManager::I();
    for (const Resource& entry : resource)
    {
        if (stock.RequiredResourceExistMaxCharacters(entry))
        {
            continue;
        }
        if (entry.Type == Resource::Types::Worker)
        {
            if (BaseInObject* camp = manager.CampObject().live())
            {
                camp->PingNoResource();
            }
        }
        else
        {
            for (const auto& source : manager.GetObjectsWithResource(entry.Type))
            {
                if (BaseInObject* live = source.live())
                {
                    live->PingNoResource();
                }
            }
        }
        return;
    }
}

}  // namespace game::level
