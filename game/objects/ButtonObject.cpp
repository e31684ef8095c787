/*
 * Runs a pressure button that works together with a second one on the same gate. JoinLevel stores
 * the gate's id and picks the hero the button needs; once the level is ready, DelayInit turns the
 * id into the gate. Use gathers the crew, hands the hold to the gate's WaitOtherButton, which
 * drives this button's bar in return, and then either finishes the button for good or resets it
 * for another try.
 */
#include "game/objects/ButtonObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/objects/ButtonGateObject.h"
#include "game/objects/WorkSteps.h"

#include <algorithm>

namespace game::objects
{

namespace
{
using level::GameManager;
namespace steps = work_steps;

// After the opening the button stays down this long before it frees its node.
constexpr float DONE_DELAY = 0.5F;
}  // namespace

void ButtonObject::Start()
{
    NormalResourceObject::Start();
    StartRoutine(DelayInit());
}

engine::Routine ButtonObject::DelayInit()
{
    while (!GameManager::I().inited)
    {
        co_await engine::NextFrame();
    }
    const GameManager::ObjectRef linked = GameManager::I().GetObject(GateID);
    // An object of another type gives an empty gate here, and CanBeUsed then refuses the button.
    Gate = dynamic_cast<ButtonGateObject*>(linked.live());
    if (Gate.empty())
    {
        // Never offered for orders: a press could open nothing.
        engine::log::Error("Button \"{}\": its gate \"{}\" is no button gate of this level", Name(), GateID);
    }
}

bool ButtonObject::CanBeUsed() const
{
    const ButtonGateObject* gate = Gate.live();
    return gate != nullptr && !gate->Opened();
}

void ButtonObject::UpdateWorkBar(bool active, float value)
{
    if (active)
    {
        steps::ShowBar(WorkBar(), true);
        steps::UpdateBar(WorkBar(), value, 1.0F);
    }
    else
    {
        steps::ShowBar(WorkBar(), false);
    }
}

engine::Routine ButtonObject::Use(ResourcesCallback callback)
{
    WaitingWorkers += 1;
    while (WaitingWorkers < CountCharacters())
    {
        co_await engine::NextFrame();
    }
    // All workers pass the gathering point, but only the one that takes the last stage presses the
    // button; the others end here.
    CountStages -= 1;
    if (CountStages > 0)
    {
        co_return;
    }
    const engine::Ref<ButtonGateObject> gate = Gate;
    steps::ShowSprite(gameObject(), pressedButton);
    Activated = true;
    if (ButtonGateObject* live = gate.live())
    {
        co_await live->WaitOtherButton(DurationWork, this);
    }
    Activated = false;
    // Asks the gate rather than which press came second: the button that held first wakes after
    // the opening and sees it too, so both buttons finish.
    const bool opened = gate.alive() && gate->Opened();
    steps::ShowSprite(gameObject(), opened ? pressedButton : normalButton);
    StopPing();
    CheckShouldPing();
    if (!opened)
    {
        // The hold ran out alone, so the work is reset and the button can be ordered again.
        ResetWork();
        co_return;
    }
    co_await engine::WaitSeconds(DONE_DELAY);
    Activated = true;
    PlayOnEndUse();
    // The list is empty because a press brings nothing home.
    callback({});
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    OnDestroyed(Node);
    DisableTaskPin();
    ResetWork();
}

void ButtonObject::JoinLevel(level::GameManager& manager, const level::LevelEntry& entry)
{
    GateID = level::GameManager::JoinedGate(LayerObject, entry.Id, entry.LevelNumber);
    // The first button to join with a given tag needs Jaison, and a later one with the same tag
    // needs Medea, so a pair calls for two different heroes. This button is added to the list only
    // afterwards, or it would find its own tag.
    const bool tagTaken = std::any_of(manager.ButtonObjects.begin(), manager.ButtonObjects.end(),
                                      [this](const level::GameManager::ObjectRef& b)
                                      {
                                          const engine::Ref<ButtonObject> button = b.As<ButtonObject>();
                                          return button.alive() && button->ButtonTag == ButtonTag;
                                      });
    const level::Resource hero(tagTaken ? level::Resource::Types::Medea : level::Resource::Types::Jaison, 1);
    if (RequiredResources.empty())
    {
        RequiredResources.push_back(hero);
    }
    else
    {
        // Only the first entry is replaced; further costs of the template stay.
        RequiredResources.front() = hero;
    }
    CountStages = CountCharacters();
    manager.ButtonObjects.emplace_back(this);
}

std::optional<std::string> ButtonObject::MisjoinedGate(const level::GameManager& manager) const
{
    // No value means the id leads to a button gate; otherwise the id that failed is returned.
    if (dynamic_cast<const ButtonGateObject*>(manager.GetObject(GateID).live()) != nullptr)
    {
        return std::nullopt;
    }
    return GateID;
}

}  // namespace game::objects
