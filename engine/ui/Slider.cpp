#include "engine/ui/Slider.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"

#include <cmath>

namespace engine
{

void Slider::SetValue(float value)
{
    if (Assign(value))
    {
        OnValueChanged(m_value);
    }
}

void Slider::SetValueWithoutNotify(float value)
{
    Assign(value);
}

bool Slider::Assign(float value)
{
    const float low = std::min(MinValue, MaxValue);
    const float high = std::max(MinValue, MaxValue);
    float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    if (WholeNumbers)
    {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != m_value;
    m_value = clamped;
    ShowValue();
    return changed;
}

float Slider::NormalizedValue() const
{
    const float span = MaxValue - MinValue;
    return span == 0.0F ? 0.0F : Clamp01((m_value - MinValue) / span);
}

void Slider::ShowValue()
{
    if (!Awoken())
    {
        return;
    }
    const float t = NormalizedValue();
    if (RectTransform* fill = FillRect.Get(*this))
    {
        fill->SetAnchors({0.0F, fill->AnchorMin().Y}, {t, fill->AnchorMax().Y});
    }
    if (RectTransform* handle = HandleRect.Get(*this))
    {
        handle->SetAnchors({t, handle->AnchorMin().Y}, {t, handle->AnchorMax().Y});
    }
}

void Slider::SetFromScreen(Vec2 screen)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    const auto local = ScreenToElement(gameObject(), screen);
    if (rect == nullptr || !local)
    {
        return;
    }
    const Rect area = rect->LocalRect();
    const float t = area.Width > 0.0F ? Clamp01((local->X - area.X) / area.Width) : 0.0F;
    SetValue(MinValue + (MaxValue - MinValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    if (!Interactable)
    {
        return;
    }
    m_dragging = true;
    SetFromScreen(event.Position);
}

void Slider::Awake()
{
    Assign(m_value);
}

void Slider::Update()
{
    if (!m_dragging)
    {
        return;
    }
    const Input* input = world().Service<Input>();
    const PointerRouter* router = world().Service<PointerRouter>();
    // The drag lasts while this slider holds the press.
    if (input == nullptr || router == nullptr || !input->PointerHeld() || router->Pressed() != &gameObject()
        || !Interactable)
    {
        m_dragging = false;
        return;
    }
    SetFromScreen(input->PointerPosition());
}

}  // namespace engine
