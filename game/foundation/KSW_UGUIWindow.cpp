/*
 * Runs a window's open and close transitions as routines and poses its components from clip
 * curves. Open and Close set the passing state, then StartTransition ends the running routine,
 * picks the clip and starts Transition, which awaits PlayAnimation and afterwards writes the final
 * state. PlayAnimation advances the shared clip time, and UpdateWindow applies the clip's entries
 * at that time. Callbacks may start another transition from inside a running one, so each run
 * keeps a copy of the transition counter and gives way once it differs.
 */
#include "game/foundation/KSW_UGUIWindow.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ShadowController.h"

namespace game::foundation
{

void KSW_UGUIWindow::Awake()
{
    time = -1.0F;
}

float KSW_UGUIWindow::GetMaxTimeAnim() const
{
    return m_currentClip != nullptr ? m_currentClip->Length() : 0.0F;
}

bool KSW_UGUIWindow::TransitionRunning() const
{
    return world().Routines().IsRunning(playAnimation);
}

void KSW_UGUIWindow::SetAnimation(bool open)
{
    m_currentClip = open ? OpenClip : CloseClip;
}

void KSW_UGUIWindow::SetState(KSW_WindowStates state)
{
    State = state;
}

void KSW_UGUIWindow::StartTransition(
    bool opening, bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish)
{
    // The transition under way ends here: its remaining steps, its finish callback and its
    // final state never come.
    StopRoutine(playAnimation);
    playAnimation = {};
    // The clip comes before MaxTime, which is read from it, and the counter goes up before the
    // routine starts, since the routine copies it as its own number.
    SetAnimation(opening);
    MaxTime = GetMaxTimeAnim();
    ++m_transition;
    const engine::RoutineHandle started = StartRoutine(
        Transition(opening, force, showShadow, invertingClip, std::move(onStart), std::move(onFinish)));
    // A forced transition may be over already, its handle cleared inside.
    if (world().Routines().IsRunning(started))
    {
        // Stored only while still running: if the start callback began a newer transition, this
        // one has already given way and must not overwrite the newer handle.
        playAnimation = started;
    }
}

void KSW_UGUIWindow::Open(
    bool forceOpen, bool modal, bool invertingClip, Callback onStartOpen, Callback onFinishOpen)
{
    gameObject().SetActive(true);
    // Set before the start, because a forced transition can finish inside StartTransition and
    // write Open; a later write here would undo that.
    State = KSW_WindowStates::Opening;
    StartTransition(true, forceOpen, modal, invertingClip, std::move(onStartOpen), std::move(onFinishOpen));
}

void KSW_UGUIWindow::Close(bool forceClose, bool invertingClip, Callback onStartClose, Callback onFinishClose)
{
    State = KSW_WindowStates::Closing;
    StopRoutine(playAnimation);
    playAnimation = {};
    SetAnimation(false);
    MaxTime = GetMaxTimeAnim();
    // Neither callback is called on this path, and the state stays Closing, from which the manager
    // still allows opening.
    if (!gameObject().ActiveSelf())
    {
        // Nothing plays on a hidden window: it stays hidden, closing.
        ++m_transition;
        return;
    }
    StartTransition(false, forceClose, false, invertingClip, std::move(onStartClose),
                    std::move(onFinishClose));
}

void KSW_UGUIWindow::Close(int data)
{
    Close(data == 2 || data == 3, data == 1 || data == 3, nullptr, nullptr);
}

// Wraps one animation with its final state. That state is written after PlayAnimation returns, so
// the finish callback still sees Opening or Closing, and a closing window is still active while it
// runs.
engine::Routine KSW_UGUIWindow::Transition(
    bool opening, bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish)
{
    const std::uint64_t transition = m_transition;
    co_await PlayAnimation(force, showShadow, invertingClip, std::move(onStart), std::move(onFinish));
    if (transition != m_transition)
    {
        co_return;
    }
    if (opening)
    {
        State = KSW_WindowStates::Open;
        co_return;
    }
    State = KSW_WindowStates::Close;
    gameObject().SetActive(false);
}

engine::Routine KSW_UGUIWindow::PlayAnimation(
    bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish)
{
    const std::uint64_t transition = m_transition;
    // Worked out again here because a caller may pick a clip with SetAnimation and await this
    // routine directly, without StartTransition.
    MaxTime = GetMaxTimeAnim();
    if (showShadow)
    {
        ShowShadow();
    }
    // Follows ShowShadow, since the flag can only be set on a shadow that exists.
    SetShadowCheck(true);
    if (onStart)
    {
        onStart();
        // The start callback began another transition of this window: that one drives it now.
        if (transition != m_transition)
        {
            co_return;
        }
    }
    if (force)
    {
        // A forced run applies a single end pose and waits for no frame: time 0 when inverted,
        // otherwise the clip's length.
        time = invertingClip ? 0.0F : MaxTime;
        if (time >= 0.0F)
        {
            UpdateWindow();
        }
    }
    else
    {
        // A time of 0 or more was left by an interrupted transition, and the new one continues
        // from it instead of jumping. An open stopped at 0.1 and followed by an inverted close
        // runs down from 0.1.
        if (time < 0.0F)
        {
            SetTime(invertingClip ? MaxTime : 0.0F);
        }
        const float step = world().GetClock().FixedDeltaTime;
        bool ahead = true;
        while (ahead)
        {
            // The test comes before the step, so one more pass follows the one that reaches the
            // end. With MaxTime 0.05 and a step of 0.02 the times are 0.02, 0.04, 0.06 and 0.08;
            // the test fails at 0.06, yet 0.08 is still posed. Inverted, times below 0 are stepped
            // through without a pose.
            ahead = invertingClip ? time > 0.0F : time < MaxTime;
            time += invertingClip ? -step : step;
            if (time >= 0.0F)
            {
                UpdateWindow();
            }
            co_await engine::NextFrame();
        }
    }
    // Cleared before the finish callback, so that a transition begun there starts at its own
    // clip's end and does not have its clip or time wiped afterwards.
    m_currentClip = nullptr;
    time = -1.0F;
    if (onFinish)
    {
        onFinish();
        // Results may open or close this window again from here; the newer transition owns it.
        if (transition != m_transition)
        {
            co_return;
        }
    }
    // Reached only if no newer transition took over, so the newer one's shadow is left alone. A
    // close passes showShadow as false, which keeps an existing shadow up during the clip and
    // hides it here.
    SetShadowCheck(false);
    if (!showShadow)
    {
        HideShadow();
    }
    playAnimation = {};
}

void KSW_UGUIWindow::SetShadowCheck(bool check)
{
    if (engine::GameObject* instance = instanceShadow.live())
    {
        if (auto* controller = instance->GetComponent<ShadowController>())
        {
            controller->NeedCheck = check;
        }
    }
}

// Moves the window to a position in its parent's space. For a UI rectangle the difference is
// added: from local x 10 to 25 with anchored x 40 gives anchored x 55.
void KSW_UGUIWindow::MoveTo(engine::Vec2 local)
{
    engine::Transform& own = transform();
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
    {
        // A UI element is placed by its anchors: the move goes into its anchored position.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + (local - own.LocalPosition));
        return;
    }
    own.LocalPosition = local;
}

void KSW_UGUIWindow::ApplyEntry(const KSW_UCurveAnimationProperty& entry)
{
    engine::Transform& own = transform();
    const engine::Transform* parent = own.Parent();
    const float value = entry.Evaluate(time);
    // World positions go through the parent's inverse transform, as MoveTo expects local ones;
    // without a parent the two are the same.
    const auto toLocal = [parent](engine::Vec2 world)
    { return parent != nullptr ? parent->InverseTransformPoint(world) : world; };
    auto* rect = GetComponent<engine::RectTransform>();
    auto* group = GetComponent<engine::CanvasGroup>();
    auto* image = GetComponent<engine::Image>();
    bool missing = false;
    switch (entry.Property)
    {
        case KSW_ClipProperty::PositionX:
            MoveTo(toLocal({value, own.Position().Y}));
            break;
        case KSW_ClipProperty::PositionY:
            MoveTo(toLocal({own.Position().X, value}));
            break;
        case KSW_ClipProperty::EulerAnglesZ:
            // Takes the parent's turn off the world angle: 90 under a parent turned by 30 gives a
            // local 60.
            own.LocalRotation = value - (parent != nullptr ? parent->Rotation() : 0.0F);
            break;
        case KSW_ClipProperty::localPositionX:
            MoveTo({value, own.LocalPosition.Y});
            break;
        case KSW_ClipProperty::localPositionY:
            MoveTo({own.LocalPosition.X, value});
            break;
        case KSW_ClipProperty::localEulerAnglesZ:
            own.LocalRotation = value;
            break;
        case KSW_ClipProperty::Opasity:
            missing = group == nullptr;
            if (group != nullptr)
            {
                group->Alpha = value;
            }
            break;
        case KSW_ClipProperty::Scale:
            own.LocalScale = {value, value};
            break;
        case KSW_ClipProperty::AnchoredPositionX:
            missing = rect == nullptr;
            if (rect != nullptr)
            {
                rect->SetAnchoredPosition({value, rect->AnchoredPosition().Y});
            }
            break;
        case KSW_ClipProperty::AnchoredPositionY:
            missing = rect == nullptr;
            if (rect != nullptr)
            {
                rect->SetAnchoredPosition({rect->AnchoredPosition().X, value});
            }
            break;
        case KSW_ClipProperty::FillAmount:
            missing = image == nullptr;
            if (image != nullptr)
            {
                image->FillAmount = value;
            }
            break;
        default:
            // No depth and no turns off the view axis in 2D.
            break;
    }
    // Logged once per window, for the first missing component met, because this runs for every
    // entry on every posed frame.
    if (missing && !m_reportedMissing)
    {
        m_reportedMissing = true;
        engine::log::Error("Window \"{}\": a clip drives property {} but the window has no component for it",
                           NameWindow, static_cast<int>(entry.Property));
    }
}

void KSW_UGUIWindow::UpdateWindow()
{
    // No clip is held between transitions, so a time set then changes nothing on screen and the
    // last pose stays.
    if (m_currentClip == nullptr)
    {
        return;
    }
    // Values are read afresh for each entry, so entries on parts of one vector combine.
    for (const KSW_UCurveAnimationProperty& entry : m_currentClip->AnimationProperty)
    {
        ApplyEntry(entry);
    }
}

// Makes the shadow the first time one is needed and reuses it later; if the instance has since
// been destroyed, another is made. When the template cannot be instantiated nothing is stored, so
// the next call tries again.
void KSW_UGUIWindow::ShowShadow()
{
    engine::Transform* parent = transform().Parent();
    if (!instanceShadow.alive() && !shadow.empty())
    {
        auto* templates = world().Service<engine::TemplateLibrary>();
        engine::GameObject* made =
            templates != nullptr ? templates->Instantiate(world(), shadow, parent) : nullptr;
        if (made == nullptr)
        {
            return;
        }
        instanceShadow = made;
        made->transform().LocalScale = {1.0F, 1.0F};
        made->transform().LocalRotation = 0.0F;
        auto* rect = made->GetComponent<engine::RectTransform>();
        if (rect == nullptr)
        {
            rect = &made->AddComponent<engine::RectTransform>();
        }
        // Anchors at opposite corners with no extra size stretch the shadow over its whole parent.
        rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        rect->SetAnchoredPosition({0.0F, 0.0F});
        rect->SetSizeDelta({0.0F, 0.0F});
        auto* group = made->GetComponent<engine::CanvasGroup>();
        if (group == nullptr)
        {
            group = &made->AddComponent<engine::CanvasGroup>();
        }
        group->Alpha = 0.0F;
        auto& controller = made->AddComponent<ShadowController>();
        controller.TargetCanvasGroup = GetComponent<engine::CanvasGroup>();
        // Taking the window's place puts the shadow directly behind it.
        made->transform().SetSiblingIndex(transform().SiblingIndex());
        return;
    }
    if (engine::GameObject* instance = instanceShadow.live(); instance != nullptr && !shadow.empty())
    {
        // The window may have moved among its siblings since the last showing, so the shadow
        // follows it: with the window at index 4 it goes to 3.
        instance->transform().SetSiblingIndex(transform().SiblingIndex() - 1);
        instance->SetActive(true);
    }
}

void KSW_UGUIWindow::HideShadow()
{
    // Only deactivated, so ShowShadow can bring the same instance back.
    if (engine::GameObject* instance = instanceShadow.live())
    {
        instance->SetActive(false);
    }
}

}  // namespace game::foundation
