/*
 * Turns button events into window calls and, separately, plays a list of window clips in sequence.
 * The panel's own open and close go straight to its linked window, so the manager's state check
 * and sibling move do not apply to them; opening another panel goes through the manager by name.
 * The scenario bypasses Open and Close altogether: it picks a clip, sets a passing state and
 * awaits the window's PlayAnimation.
 */
#include "game/foundation/KSW_Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/foundation/KSW_WindowManager.h"

namespace game::foundation
{

void KSW_Panel::Awake()
{
    if (title.empty())
    {
        if (const auto* window = GetComponent<KSW_UGUIWindow>())
        {
            title = window->NameWindow;
        }
    }
}

void KSW_Panel::OpenPanel(Callback callbackStart, Callback callbackFinish)
{
    if (KSW_UGUIWindow* window = windowPanel.Get(*this))
    {
        window->Open(false, false, false, std::move(callbackStart), std::move(callbackFinish));
    }
}

// Closing inverted runs the close clip from its last key back towards 0; a window caught partway
// through a clip carries on from the time it had reached.
void KSW_Panel::ClosePanel(bool /*invert*/, Callback callbackStart, Callback callbackFinish)
{
    if (KSW_UGUIWindow* window = windowPanel.Get(*this))
    {
        window->Close(false, true, std::move(callbackStart), std::move(callbackFinish));
    }
}

void KSW_Panel::OnButtonCancelClick()
{
    ClosePanel(false, nullptr, nullptr);
}

void KSW_Panel::OpenAnotherPanel(const std::string& panelTitle)
{
    KSW_WindowManager::I().OpenWindow(nullptr, nullptr, panelTitle, false, false, false);
}

KSW_WindowInspector::KSW_WindowInspector(engine::Ref<KSW_BaseWindow> window,
                                         bool force,
                                         bool modal,
                                         bool invertingClip,
                                         bool animationState,
                                         float delayBefore,
                                         float delayAfter)
    : Window(std::move(window))
    , Force(force)
    , Modal(modal)
    , InvertingClip(invertingClip)
    , AnimationState(animationState)
    , DelayBefore(delayBefore)
    , DelayAfter(delayAfter)
{
}

void KSW_WindowClipScenario::PlayScenario()
{
    if (!Playing())
    {
        scenarioPlaying = StartRoutine(Scenario());
    }
}

bool KSW_WindowClipScenario::Playing() const
{
    return world().Routines().IsRunning(scenarioPlaying);
}

void KSW_WindowClipScenario::Update()
{
    const engine::Input* input = world().Service<engine::Input>();
    if (input != nullptr && input->GetKeyDown("s"))
    {
        PlayScenario();
    }
}

engine::Routine KSW_WindowClipScenario::Scenario()
{
    for (std::size_t i = 0; i < Windows.size(); ++i)
    {
        co_await engine::WaitSeconds(Windows[i].DelayBefore);
        // Taken after the wait and not used once the clip has played: a list that grows during a
        // wait may move its elements and leave the reference dangling.
        KSW_WindowInspector& step = Windows[i];
        if (!step.Window.alive() && !step.WindowPath.empty())
        {
            engine::ComponentLink<KSW_BaseWindow> link;
            link.SetPath(step.WindowPath);
            step.Window = link.Get(*this);
        }
        KSW_BaseWindow* window = step.Window.live();
        if (window != nullptr)
        {
            if (!window->gameObject().ActiveSelf())
            {
                window->gameObject().SetActive(true);
            }
            // Needed for each step, because PlayAnimation plays the current clip and clears it
            // when it ends.
            window->SetAnimation(step.AnimationState);
            window->SetState(step.AnimationState ? KSW_WindowStates::Opening : KSW_WindowStates::Closing);
            co_await window->PlayAnimation(step.Force, step.Modal, step.InvertingClip, nullptr, nullptr);
        }
        co_await engine::WaitSeconds(Windows[i].DelayAfter);
    }
    scenarioPlaying = {};
}

}  // namespace game::foundation
