#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

namespace engine
{
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game::level
{

// The work bar over a map object: a fill that slides inside the bar's frame (the frame's mask
// hides what lies outside), an optional "value/max" label and an optional second fill kept with
// the first.
class HudBar : public engine::Component
{
public:
    engine::ComponentLink<engine::RectTransform> Fill;
    engine::ComponentLink<engine::GameObject> Background;
    engine::ComponentLink<engine::RectTransform> DampFill;
    engine::ComponentLink<engine::Text> Text;
    float startFillY = 0.0F;
    float startDampY = 0.0F;
    // The last values shown.
    float Value = 0.0F;
    float MaxValue = 0.0F;

    // Nothing when `maxValue` is 0. The fill sits at x = -width when empty and at 0 when full;
    // values are not clamped, so more than the maximum pushes it past full.
    void UpdateBar(float value, float maxValue, bool smooth);

protected:
    void Start() override;

private:
    // Records the fills' start positions once, before the first update even when that comes
    // before the bar's first frame.
    void Prepare();

    bool m_prepared = false;
};

}  // namespace game::level
