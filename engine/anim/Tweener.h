#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine
{

enum class TweenStyle
{
    Once,
    Loop,
    PingPong,
};

// Base of the value tweens: while enabled it moves a factor between 0 and 1 over `Duration`
// seconds, eases it through `Ease` and hands it to OnUpdate. A tween played once switches
// itself off at its end.
class Tweener : public Component
{
public:
    float Duration = 1.0F;
    TweenStyle Style = TweenStyle::Once;
    AnimationCurve Ease = AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Interface tweens run on unscaled time, so they go on while the game is paused.
    bool IgnoreTimeScale = true;

    // The raw factor, before easing.
    [[nodiscard]] float Factor() const { return m_factor; }

    [[nodiscard]] bool PlaysForward() const { return m_forward; }

    // Keeps the tween off from its first frame until it is played (a template's "enabled": false).
    void HoldUntilPlayed() { m_held = true; }

    // Plays towards 1 (forward) or towards 0 (reverse) from where it stands; switches it on.
    void Play(bool forward);

    void PlayForward() { Play(true); }

    void PlayReverse() { Play(false); }

    // Puts the factor back at the start of the current direction without applying it.
    void ResetToBeginning();

    // Applies the eased factor at once.
    void Sample(float factor, bool isFinished);

    // Take the target's current value as the value at factor 0 / factor 1.
    virtual void SetStartToCurrentValue() {}

    virtual void SetEndToCurrentValue() {}

protected:
    // Receives the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void Update() override;

    // The tween of type T on the object (added when missing), restarted from its start over
    // `duration` seconds: played once, forward, linear.
    template <typename T>
    static T& Begin(GameObject& object, float duration);

private:
    float m_factor = 0.0F;
    bool m_forward = true;
    bool m_held = false;
};

template <typename T>
T& Tweener::Begin(GameObject& object, float duration)
{
    T* tween = object.GetComponent<T>();
    if (tween == nullptr)
    {
        tween = &object.AddComponent<T>();
    }
    Tweener& base = *tween;
    base.Duration = duration;
    base.Style = TweenStyle::Once;
    base.Ease = AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    base.m_factor = 0.0F;
    base.m_forward = true;
    base.SetEnabled(true);
    return *tween;
}

}  // namespace engine
