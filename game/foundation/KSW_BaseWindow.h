#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/KSW_AnimationClip.h"
#include "game/foundation/KSW_WindowTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace game::foundation
{

// A dialog window: a UI element that shows and hides itself by playing a clip, found by the
// scene's window manager under its name.
class KSW_BaseWindow : public engine::Component
{
public:
    using Callback = std::function<void()>;

    // The length of the current clip.
    float MaxTime = 0.0F;
    KSW_WindowStates State = KSW_WindowStates::Close;
    std::string NameWindow;
    std::shared_ptr<const KSW_AnimationClip> OpenClip;
    std::shared_ptr<const KSW_AnimationClip> CloseClip;
    // Opening through the manager first moves the window to the top of its siblings.
    bool SetAsLastSibling = true;

    // The clip time of the pose last applied; -1 while no pose is held.
    [[nodiscard]] float Time() const { return time; }

    // Stores the time and applies its pose at once when it is 0 or more.
    void SetTime(float value);

    // The clip being played, or none.
    [[nodiscard]] const std::shared_ptr<const KSW_AnimationClip>& CurrentClip() const
    {
        return m_currentClip;
    }

    virtual void
    Open(bool forceOpen, bool modal, bool invertingClip, Callback onStartOpen, Callback onFinishOpen) = 0;
    virtual void
    Close(bool forceClose, bool invertingClip, Callback onStartClose, Callback onFinishClose) = 0;
    // Applies the pose of the current clip at the current time.
    virtual void UpdateWindow() = 0;
    // Builds (does not start) the animation of one transition.
    [[nodiscard]] virtual engine::Routine
    PlayAnimation(bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish) = 0;
    virtual void SetAnimation(bool open) = 0;
    virtual void SetState(KSW_WindowStates state) = 0;
    virtual void ShowShadow() = 0;
    virtual void HideShadow() = 0;

protected:
    float time = -1.0F;
    std::shared_ptr<const KSW_AnimationClip> m_currentClip;
};

}  // namespace game::foundation
