/*
 * Links a switch to its bridge and opens that bridge when the crew has arrived. JoinLevel stores
 * the bridge's id, and the start-up routine begun in Awake first fetches the cost and then waits
 * for the level before looking the bridge up. Use ends in Throw, which opens the bridge and closes
 * the switch to further orders.
 */
#include "game/objects/SwitchObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/WorkSteps.h"

#include <fmt/format.h>

#include <optional>

namespace game::objects
{

namespace
{
using level::GameManager;
namespace steps = work_steps;

constexpr int SCORE_PER_UNIT = 10;
}  // namespace

void SwitchObject::Awake()
{
    level::BaseInObject::Awake();
    StartRoutine(StartUp());
}

engine::Routine SwitchObject::StartUp()
{
    if (!KeyAction.empty())
    {
        const std::string key = KeyAction;
        std::optional<level::PlayerAction> action =
            co_await level::ConfigManager::Instance().GetPlayerActionAsync(key);
        if (!action)
        {
            engine::log::Error("{}: no row \"{}\" in the actions table; the template's cost stays",
                               gameObject().Name(), key);
        }
        else if (!action->NeedResources.empty())
        {
            // An empty cost in the row leaves the template's cost standing. The stage count is
            // taken again after the cost has been replaced.
            RequiredResources = action->NeedResources;
            CountStages = CountCharacters();
        }
    }
    co_await DelayInit();
}

engine::Routine SwitchObject::DelayInit()
{
    // The lookup by id has to wait until the manager reports the level as initialised.
    while (!GameManager::Inited() || !GameManager::I().inited)
    {
        co_await engine::NextFrame();
    }
    // The cast gives null both for an unknown id and for an object of another kind, so both cases
    // reach the error below.
    Bridge = dynamic_cast<BridgeObject*>(GameManager::I().GetObject(BridgeID).live());
    if (Bridge.empty())
    {
        // Ordering it still gives the score and the task; there is only no bridge to open.
        engine::log::Error("Level {}: switch \"{}\" is joined to \"{}\", which is no bridge of this level",
                           GameManager::I().LevelNumber, Name(), BridgeID);
    }
    ShowLook();
    initialised = true;
}

void SwitchObject::ShowLook()
{
    const BridgeObject* bridge = Bridge.live();
    steps::ShowSprite(gameObject(), bridge != nullptr && bridge->IsActive() ? switchActive : switchInactive);
}

engine::Routine SwitchObject::Use(ResourcesCallback /*callback*/)
{
    co_await WaitForCrew();
    // While FinishStage returns false the switch is not thrown.
    if (FinishStage())
    {
        Throw();
    }
    co_await engine::NextFrame();
}

void SwitchObject::Throw()
{
    steps::UpdateTask(KeyAction);
    // The bridge is opened before ShowLook runs below, because ShowLook picks the sprite from the
    // bridge's IsActive.
    if (BridgeObject* bridge = Bridge.live())
    {
        bridge->Open();
    }
    steps::PlaySfx("bridge_switched");
    steps::AddScores(transform().Position(), SCORE_PER_UNIT * steps::Units(RequiredResources));
    ShowLook();
    // Both pointer handlers test these two flags, so a thrown switch shows no more action info.
    Available = false;
    Clickable = false;
    PlayOnEndUse();
    ResetWork();
}

void SwitchObject::JoinLevel(level::GameManager& /*manager*/, const level::LevelEntry& entry)
{
    if (LayerObject.JoinObjectsIDs.empty())
    {
        throw level::LevelError(fmt::format("Level {}: switch \"{}\" ({}) is joined to no bridge",
                                            entry.LevelNumber, entry.Id, LayerObject.Name));
    }
    BridgeID = LayerObject.JoinObjectsIDs.front();
}

void SwitchObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (Available && Clickable)
    {
        steps::ShowActionInfo(*this, steps::TitleKey(KeyAction), {});
    }
}

void SwitchObject::OnPointerClick(const engine::PointerEvent& event)
{
    level::BaseInObject::OnPointerClick(event);
    if (Available && Clickable)
    {
        steps::ShowClickedMobile(*this, steps::TitleKey(KeyAction), {});
    }
}

}  // namespace game::objects
