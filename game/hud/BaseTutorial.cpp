/*
 * Gives level tutorials their shared tools: pointing arrows, one hint window and a list of
 * observed notifications. Arrows are borrowed from the TutorialManager, recorded in usedArrows and
 * set swinging between two points computed from a target, a side and a distance. The hint is a
 * single window owned by the window manager, so each new hint refills the same panel. Observing
 * works only while isOn is set, which means a tutorial must be launched before it subscribes.
 * StopTutorial undoes all of it: subscriptions, running routines, arrows and hint.
 */
#include "game/hud/BaseTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"

#include <algorithm>
#include <utility>

namespace game::hud
{

namespace
{
using foundation::KSW_WindowManager;

// Gives null when there is no window manager, when the hint window is not registered, or when that
// window has no PanelHint component, so callers need just one check.
PanelHint* HintPanel()
{
    if (!KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window = KSW_WindowManager::I().GetWindow(PanelHint::WINDOW_NAME);
    return window != nullptr ? window->GetComponent<PanelHint>() : nullptr;
}

constexpr engine::Vec2 TOP_CENTRE{0.5F, 1.0F};
}  // namespace

// Moves the point away from the target towards the given side, with y growing upwards. From (100,
// 50), RightTop and a distance of 20 give (120, 70). Diagonal sides move the full distance on both
// axes, so the arrow stands about 1.41 times as far away as on a straight side. The result's third
// coordinate is 0.
ArrowPoint BaseTutorial::GetArrowPosition(ArrowPoint position, ArrowSide side, float distance)
{
    const float x = position.X;
    const float y = position.Y;
    const float d = distance;
    switch (side)
    {
        case ArrowSide::Top:
            return {x, y + d, 0.0F};
        case ArrowSide::Right:
            return {x + d, y, 0.0F};
        case ArrowSide::Bot:
            return {x, y - d, 0.0F};
        case ArrowSide::Left:
            return {x - d, y, 0.0F};
        case ArrowSide::RightTop:
            return {x + d, y + d, 0.0F};
        case ArrowSide::RightBot:
            return {x + d, y - d, 0.0F};
        case ArrowSide::LeftTop:
            return {x - d, y + d, 0.0F};
        case ArrowSide::LeftBot:
            return {x - d, y - d, 0.0F};
    }
    // Reached only by a value outside the enumeration; the point is then returned unmoved.
    return position;
}

// Turns the arrow to suit the side it stands on. Bot is a full turn, the same as no rotation, and
// a diagonal lies halfway between its neighbours: Right at 90 and Top at 180 give 135 for
// RightTop.
float BaseTutorial::GetArrowAngle(ArrowSide side)
{
    switch (side)
    {
        case ArrowSide::Top:
            return 180.0F;
        case ArrowSide::Right:
            return 90.0F;
        case ArrowSide::Bot:
            return 360.0F;
        case ArrowSide::Left:
            return 270.0F;
        case ArrowSide::RightTop:
            return 135.0F;
        case ArrowSide::RightBot:
            return 45.0F;
        case ArrowSide::LeftTop:
            return 225.0F;
        case ArrowSide::LeftBot:
            return 315.0F;
    }
    return 0.0F;
}

engine::GameObject*
BaseTutorial::PlaceArrow(engine::GameObject* arrow, ArrowPoint from, ArrowPoint to, ArrowSide side)
{
    if (arrow == nullptr)
    {
        return nullptr;
    }
    // The arrow is recorded before anything else is done with it, so HideLastArrow and HideArrow
    // find it even when it carries no tween.
    usedArrows.emplace_back(arrow);
    arrow->SetActive(true);
    arrow->transform().LocalRotation = GetArrowAngle(side);
    engine::Tweener* tween = nullptr;
    // Screen arrows carry the anchored-position tween and the other arrows TweenPosition. The
    // first one found gets the end points; an arrow with neither is only shown and rotated.
    if (auto* screen = arrow->GetComponent<engine::TweenAnchoredPosition>())
    {
        screen->From = from.XY();
        screen->To = to.XY();
        tween = screen;
    }
    else if (auto* bob = arrow->GetComponent<TweenPosition>())
    {
        bob->From = from.XY();
        bob->To = to.XY();
        tween = bob;
    }
    if (tween != nullptr)
    {
        // Arrows are reused, so the tween may still stand where an earlier run left it. It is
        // rewound and sampled at 0 with the new end points before it plays.
        tween->ResetToBeginning();
        tween->Sample(0.0F, false);
        tween->PlayForward();
    }
    return arrow;
}

// Swings the arrow along the line away from the target. With a target at (0, 100), side Top,
// distance 50 and moveDistance 20, it moves between y 150 and y 170. Returns null when the manager
// has no free arrow.
engine::GameObject*
BaseTutorial::MoveArrow(ArrowPoint position, ArrowSide side, float distance, float moveDistance)
{
    const ArrowPoint from = GetArrowPosition(position, side, distance);
    const ArrowPoint to = GetArrowPosition(position, side, distance + moveDistance);
    return PlaceArrow(TutorialManager::I().GetFreeArrow(), from, to, side);
}

engine::GameObject* BaseTutorial::MoveArrowUI(ArrowPoint position,
                                              ArrowPoint minAnchor,
                                              engine::Vec2 maxAnchor,
                                              ArrowSide side,
                                              float distance,
                                              float moveDistance)
{
    const ArrowPoint from = GetArrowPosition(position, side, distance);
    const ArrowPoint to = GetArrowPosition(position, side, distance + moveDistance);
    engine::GameObject* arrow = TutorialManager::I().GetFreeArrowUI();
    if (arrow != nullptr)
    {
        // Anchors go in before the tween starts, because the anchored positions it writes are
        // measured from them.
        if (auto* rect = arrow->GetComponent<engine::RectTransform>())
        {
            rect->SetAnchors(minAnchor.XY(), maxAnchor);
        }
    }
    return PlaceArrow(arrow, from, to, side);
}

void BaseTutorial::Launch()
{
    isOn = true;
}

void BaseTutorial::StartObserveEvent(const std::string& nameEvent)
{
    // Requests made before launch or after a stop are dropped without a message, so an overriding
    // Launch must set isOn before its first subscription.
    if (!isOn)
    {
        return;
    }
    foundation::NotificationCenter::DefaultCenter().AddObserver(*this, nameEvent);
    observedEvents.push_back(nameEvent);
}

void BaseTutorial::StopObserveEvent(const std::string& nameEvent)
{
    foundation::NotificationCenter::DefaultCenter().RemoveObserver(*this, nameEvent);
    // Removes one entry only; a name that was observed twice stays in the list once more.
    const auto it = std::find(observedEvents.begin(), observedEvents.end(), nameEvent);
    if (it != observedEvents.end())
    {
        observedEvents.erase(it);
    }
}

void BaseTutorial::StopAllObserveEvents()
{
    for (const std::string& name : observedEvents)
    {
        // Calls the centre directly instead of StopObserveEvent, which would erase from the very
        // list this loop walks.
        foundation::NotificationCenter::DefaultCenter().RemoveObserver(*this, name);
    }
    observedEvents.clear();
}

void BaseTutorial::StopTutorial()
{
    // The flag falls first, so nothing that runs during the clean-up can subscribe again. Stopping
    // the routines also drops a pending DelayClose, and with it the onClose it carried.
    isOn = false;
    StopAllObserveEvents();
    StopAllRoutines();
    HideArrows();
    HideHint();
}

void BaseTutorial::HideLastArrow()
{
    if (!usedArrows.empty())
    {
        // Arrows are appended as they are placed, so the back of the list is the latest one not
        // yet hidden.
        HideArrow(usedArrows.back().live());
    }
}

void BaseTutorial::HideArrow(engine::GameObject* arrow)
{
    if (arrow != nullptr)
    {
        arrow->SetActive(false);
    }
    const auto it = std::find_if(usedArrows.begin(), usedArrows.end(),
                                 [arrow](const auto& used) { return used.Is(arrow); });
    if (it != usedArrows.end())
    {
        usedArrows.erase(it);
    }
}

void BaseTutorial::HideArrows()
{
    // The hiding goes through the manager and not through usedArrows. The list is emptied even
    // when the manager is already gone.
    if (TutorialManager::Inited())
    {
        TutorialManager::I().HideAllArrow();
    }
    usedArrows.clear();
}

void BaseTutorial::ShowHint(const std::string& text,
                            const std::string& key,
                            Callback onClose,
                            bool timeClose,
                            float durationShow,
                            float posY)
{
    ShowHint(text, key, TOP_CENTRE, TOP_CENTRE, engine::Vec2{0.0F, posY}, std::move(onClose), timeClose,
             durationShow);
}

void BaseTutorial::ShowHint(const std::string& text,
                            const std::string& key,
                            engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax,
                            float posY,
                            Callback onClose,
                            bool timeClose,
                            float durationShow)
{
    ShowHint(text, key, anchorMin, anchorMax, engine::Vec2{0.0F, posY}, std::move(onClose), timeClose,
             durationShow);
}

void BaseTutorial::ShowHint(const std::string& /*text*/,
                            const std::string& key,
                            engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax,
                            engine::Vec2 pos,
                            Callback onClose,
                            bool timeClose,
                            float durationShow)
{
    PanelHint* panel = HintPanel();
    if (panel == nullptr)
    {
        engine::log::Error("Tutorial \"{}\": the scene has no hint window \"{}\"", gameObject().Name(),
                           PanelHint::WINDOW_NAME);
        return;
    }
    KSW_WindowManager& windows = KSW_WindowManager::I();
    // Read before OpenWindow, since afterwards a freshly opened window could not be told from one
    // that was already up.
    const bool wasShown = windows.IsOpenOrOpening(PanelHint::WINDOW_NAME);
    // The key must be in place before the window opens, because the panel takes its text from it.
    panel->key = key;
    if (auto* rect = panel->GetComponent<engine::RectTransform>())
    {
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetAnchoredPosition(pos);
    }
    windows.OpenWindow(nullptr, nullptr, PanelHint::WINDOW_NAME, true, false, false);
    // An open window is not shown again, so it would keep the previous hint's text.
    if (wasShown)
    {
        panel->SetLocale();
    }
    if (timeClose)
    {
        // The callback travels with the timer alone: when timeClose is false, onClose is neither
        // kept nor called.
        StartRoutine(DelayClose(std::move(onClose), durationShow));
    }
}

// Both parameters are taken by value because the routine outlives the call that started it.
engine::Routine BaseTutorial::DelayClose(Callback onClose, float durationShow)
{
    co_await engine::WaitSeconds(durationShow);
    if (!KSW_WindowManager::Inited() || !KSW_WindowManager::I().IsOpenOrOpening(PanelHint::WINDOW_NAME))
    {
        // Another hint's timer or a hide closed it already; the close still counts.
        if (onClose)
        {
            onClose();
        }
        co_return;
    }
    KSW_WindowManager::I().CloseWindow(nullptr, onClose, PanelHint::WINDOW_NAME, true, false);
}

void BaseTutorial::HideHint()
{
    // A stop may come while the scene is being torn down, when the window manager no longer
    // exists.
    if (KSW_WindowManager::Inited())
    {
        KSW_WindowManager::I().CloseWindow(nullptr, nullptr, PanelHint::WINDOW_NAME, true, false);
    }
}

}  // namespace game::hud
