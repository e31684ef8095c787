#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "game/foundation/KSW_BaseWindow.h"

#include <cstdint>
#include <string>

namespace game::foundation
{

// A window made of UI: its object carries a UI rectangle, and a canvas group and an image where
// its clips drive opacity or fill. Its clips advance by the engine's fixed step once per frame,
// whatever the time scale, so windows open and close while the game is paused. A modal opening
// shows a shadow made from `shadow` behind the window, fading with the window's opacity.
class KSW_UGUIWindow final : public KSW_BaseWindow
{
public:
    // The shadow's template name; empty: the window never shows a shadow.
    std::string shadow;

    void Open(
        bool forceOpen, bool modal, bool invertingClip, Callback onStartOpen, Callback onFinishOpen) override;
    void Close(bool forceClose, bool invertingClip, Callback onStartClose, Callback onFinishClose) override;
    // For button events: forced with 2 or 3, inverted with 1 or 3, no callbacks.
    void Close(int data);
    void UpdateWindow() override;
    [[nodiscard]] engine::Routine PlayAnimation(
        bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish) override;
    void SetAnimation(bool open) override;
    void SetState(KSW_WindowStates state) override;
    void ShowShadow() override;
    void HideShadow() override;

    // The length of the current clip; 0 without one.
    [[nodiscard]] float GetMaxTimeAnim() const;

    // The shadow made for this window, once made.
    [[nodiscard]] engine::GameObject* InstanceShadow() const { return instanceShadow.live(); }

    [[nodiscard]] bool TransitionRunning() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Routine Transition(
        bool opening, bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish);
    void StartTransition(
        bool opening, bool force, bool showShadow, bool invertingClip, Callback onStart, Callback onFinish);
    void ApplyEntry(const KSW_UCurveAnimationProperty& entry);
    void SetShadowCheck(bool check);
    void MoveTo(engine::Vec2 local);

    engine::Ref<engine::GameObject> instanceShadow;
    engine::RoutineHandle playAnimation;
    // Counts the transitions started; an animation that finds a newer one running leaves the
    // window to it.
    std::uint64_t m_transition = 0;
    bool m_reportedMissing = false;
};

}  // namespace game::foundation
