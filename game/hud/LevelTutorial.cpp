/*
 * Gives scripted tutorials their object lookups, arrows, hints and event handlers. Each
 * subscription is kept in m_subscriptions as a function that undoes it, under the name of its
 * step, so a name holds one handler at a time. The undo functions hold weak references to the
 * event's owner, which lets the tutorial and the level objects go away in either order. Fail and
 * OnDestroy both empty the map.
 */
#include "game/hud/LevelTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/OverseerController.h"

#include <utility>

namespace game::hud
{

namespace
{
using level::BaseInObject;
using level::GameManager;
using level::OverseerController;

// Drops references whose object is gone and keeps the order of the rest, which NearestObject
// relies on.
std::vector<BaseInObject*> Live(const std::vector<GameManager::ObjectRef>& found)
{
    std::vector<BaseInObject*> result;
    for (const auto& object : found)
    {
        if (BaseInObject* live = object.live())
        {
            result.push_back(live);
        }
    }
    return result;
}

// Adds `handler` to the event of a component and returns the removal, which is harmless once the
// component is gone.
template <typename Owner, typename Event, typename Handler>
std::function<void()> Attach(Owner& owner, Event Owner::*event, Handler handler)
{
    // The id is what Remove needs later, so it is captured together with the weak reference and
    // the event's member pointer.
    const auto id = (owner.*event).Add(std::move(handler));
    engine::WeakRef<Owner> weak(&owner);
    return [weak, event, id]
    {
        if (Owner* live = weak.live())
        {
            (live->*event).Remove(id);
        }
    };
}
}  // namespace

bool LevelTutorial::Subscribed(std::string_view step) const
{
    return m_subscriptions.find(step) != m_subscriptions.end();
}

void LevelTutorial::OnDestroy()
{
    // Handlers are removed before the base class tears down, so no event reaches a half-destroyed
    // tutorial.
    UnsubscribeAll();
    BaseTutorial::OnDestroy();
}

BaseInObject* LevelTutorial::FirstObject(std::string_view part)
{
    return GameManager::Inited() ? GameManager::I().GetObjectOnNamePart(part).live() : nullptr;
}

std::vector<BaseInObject*> LevelTutorial::NearestObjects(std::string_view part)
{
    if (!GameManager::Inited())
    {
        return {};
    }
    const GameManager& manager = GameManager::I();
    const BaseInObject* camp = manager.CampObject().live();
    // Distances are measured from the camp, so without one there is no order to give.
    if (camp == nullptr)
    {
        return {};
    }
    return Live(manager.GetNearestObjects(camp->transform().Position(), part));
}

BaseInObject* LevelTutorial::NearestObject(std::string_view part)
{
    const std::vector<BaseInObject*> found = NearestObjects(part);
    return found.empty() ? nullptr : found.front();
}

ArrowPoint LevelTutorial::PositionOf(const BaseInObject& object)
{
    const engine::Vec2 at = object.transform().Position();
    return {at.X, at.Y, 0.0F};
}

engine::GameObject* LevelTutorial::ArrowOn(const BaseInObject& object, ArrowSide side)
{
    return ArrowAt(PositionOf(object), side);
}

engine::GameObject* LevelTutorial::ArrowAt(ArrowPoint position, ArrowSide side)
{
    return MoveArrow(position, side, ARROW_DISTANCE, ARROW_MOVE);
}

void LevelTutorial::UntimedHint(const std::string& key, engine::Vec2 anchor, float y)
{
    // An untimed hint never uses its duration.
    ShowHint("", key, anchor, anchor, y, {}, false, 1.0F);
}

void LevelTutorial::Fail(std::string_view missing)
{
    // The log comes first, then the handlers go before the tutorial stops, so no later event can
    // carry on a stopped script.
    engine::log::Error("{}: {} (no such map object; the tutorial stops)", gameObject().Name(), missing);
    UnsubscribeAll();
    StopTutorial();
}

void LevelTutorial::OnOrderTaken(const std::string& step, ObjectHandler handler)
{
    // Without the controller nothing changes, and an earlier handler of this step stays
    // subscribed.
    if (OverseerController::Inited())
    {
        // emplace does not replace an existing key. Without this call a repeated step would attach
        // a second handler and lose the function that removes it.
        Unsubscribe(step);
        m_subscriptions.emplace(step, Attach(OverseerController::I(),
                                             &OverseerController::OnObjectAddedInOrder, std::move(handler)));
    }
}

void LevelTutorial::OnHomecoming(const std::string& step, HomecomingHandler handler)
{
    if (OverseerController::Inited())
    {
        Unsubscribe(step);
        m_subscriptions.emplace(step, Attach(OverseerController::I(), &OverseerController::OnArriveHomeEvent,
                                             std::move(handler)));
    }
}

void LevelTutorial::OnAvailable(const std::string& step, BaseInObject& object, ObjectHandler handler)
{
    Unsubscribe(step);
    m_subscriptions.emplace(step, Attach(object, &BaseInObject::OnBecameAvailable, std::move(handler)));
}

void LevelTutorial::OnBonusAvailable(const std::string& step, BonusHandler handler)
{
    if (GameManager::Inited())
    {
        // Frees the step name first, as emplace below would not overwrite it.
        Unsubscribe(step);
        GameManager& manager = GameManager::I();
        // The event sits in the Bonuses member, not in GameManager itself, so Attach's member
        // pointer cannot name it and the removal is written out. The weak reference is to the
        // manager, which owns Bonuses.
        const auto id = manager.Bonuses.OnBonusCameAvailable.Add(std::move(handler));
        engine::WeakRef<GameManager> weak(&manager);
        m_subscriptions.emplace(step,
                                [weak, id]
                                {
                                    if (GameManager* live = weak.live())
                                    {
                                        live->Bonuses.OnBonusCameAvailable.Remove(id);
                                    }
                                });
    }
}

void LevelTutorial::OnBonusActive(const std::string& step, BonusHandler handler)
{
    if (GameManager::Inited())
    {
        Unsubscribe(step);
        GameManager& manager = GameManager::I();
        const auto id = manager.Bonuses.OnBonusCameActive.Add(std::move(handler));
        engine::WeakRef<GameManager> weak(&manager);
        // Same shape as in OnBonusAvailable; the id belongs to this event alone, so the removal
        // has to name the same event.
        m_subscriptions.emplace(step,
                                [weak, id]
                                {
                                    if (GameManager* live = weak.live())
                                    {
                                        live->Bonuses.OnBonusCameActive.Remove(id);
                                    }
                                });
    }
}

void LevelTutorial::Unsubscribe(const std::string& step)
{
    const auto found = m_subscriptions.find(step);
    if (found == m_subscriptions.end())
    {
        return;
    }
    // The removal may run while its own handler is being called: take it out first.
    const std::function<void()> remove = std::move(found->second);
    m_subscriptions.erase(found);
    remove();
}

void LevelTutorial::UnsubscribeAll()
{
    // Works on a local copy of the map, so a removal that leads back to m_subscriptions cannot
    // upset the loop.
    auto subscriptions = std::move(m_subscriptions);
    // A moved-from map is valid but its content is unspecified; clearing it makes Subscribed
    // report false for every step.
    m_subscriptions.clear();
    for (auto& [step, remove] : subscriptions)
    {
        remove();
    }
}

}  // namespace game::hud
