#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class TweenScale;
}  // namespace engine

namespace game::hud
{

// One in-level bonus button: a charge fill while the bonus charges (clickable once full), a spend
// fill while it runs, a ready pulse and a puff when an altar adds charge. The button and the
// pulse's scale tween sit on the bar's own object.
class BonusBar final : public engine::Component
{
public:
    // The pulse: the tween plays this long, then the bar rests at scale 1 for the pause.
    static constexpr float PULSE_SECONDS = 0.6F;
    static constexpr float PULSE_PAUSE_SECONDS = 3.0F;

    engine::ComponentLink<engine::Image> fillImage;
    engine::ComponentLink<engine::Image> spendFillImage;
    engine::ComponentLink<engine::RectTransform> effectFill;
    engine::ComponentLink<engine::GameObject> effectFilled;
    engine::ComponentLink<engine::ParticleSystem> effectPuff;

    // Charging: the fill shows value / max, the glow rides its edge; full (value >= max) makes the
    // button clickable. A maximum of 0 or less counts as full.
    void UpdateFillBar(float value, float maxValue);
    // Running: the spend fill shows the time left, the charge fill is empty, not clickable.
    void UpdateSpendBar(float value, float maxValue);
    // Starts the ready pulse, repeated until stopped.
    void Ping();
    // Stops the pulse and puts the scale back to 1.
    void StopAnimation();
    // Replays the puff.
    void PlayPuffEffect();

    [[nodiscard]] bool Clickable() const;

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine IEPing();
    void ResetScale();
    [[nodiscard]] engine::Button* OwnButton() const;
    [[nodiscard]] engine::TweenScale* OwnTween() const;
};

}  // namespace game::hud
