#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

// A value between `MinValue` and `MaxValue` picked left to right along the element: a press or a
// drag on it sets the value at the pointer while interactable. The fill rectangle stretches from
// the left edge to the value and the handle sits at it (both optional, linked by path).
class Slider final : public Component, public PointerHandler
{
public:
    float MinValue = 0.0F;
    float MaxValue = 1.0F;
    bool WholeNumbers = false;
    bool Interactable = true;
    ComponentLink<RectTransform> FillRect;
    ComponentLink<RectTransform> HandleRect;

    // Raised with the new value whenever it changes, by the player or by SetValue.
    Event<float> OnValueChanged;

    [[nodiscard]] float Value() const { return m_value; }

    // Clamped to the range (and rounded with whole numbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    [[nodiscard]] float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool Assign(float value);
    void SetFromScreen(Vec2 screen);
    void ShowValue();

    float m_value = 0.0F;
    bool m_dragging = false;
};

}  // namespace engine
