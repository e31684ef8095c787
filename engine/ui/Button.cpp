/*
 * Pointer callbacks set the hover and press flags, and ShowState then derives one tint from them
 * and the interactable flag. The flags change even while the button is not interactable; the click
 * alone tests that, together with being active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine
{

void Button::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    // Before Awake only the flag is stored; Awake then shows it.
    if (Awoken())
    {
        ShowState();
    }
}

void Button::OnPointerEnter(const PointerEvent& /*event*/)
{
    m_hovered = true;
    ShowState();
}

void Button::OnPointerExit(const PointerEvent& /*event*/)
{
    m_hovered = false;
    m_pressed = false;
    ShowState();
}

void Button::OnPointerDown(const PointerEvent& /*event*/)
{
    m_pressed = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEvent& /*event*/)
{
    m_pressed = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    if (m_interactable && IsActiveAndEnabled())
    {
        OnClick();
    }
}

void Button::Awake()
{
    ShowState();
}

void Button::OnDisable()
{
    m_hovered = false;
    m_pressed = false;
    ShowState();
}

void Button::ShowState()
{
    Graphic* graphic = GetComponent<Graphic>();
    if (graphic == nullptr)
    {
        return;
    }
    // The first match wins: pressed while hovered gives PressedTint, and not interactable beats
    // both.
    if (!m_interactable)
    {
        graphic->StateTint = DisabledTint;
    }
    else if (m_pressed)
    {
        graphic->StateTint = PressedTint;
    }
    else if (m_hovered)
    {
        graphic->StateTint = HighlightedTint;
    }
    else
    {
        graphic->StateTint = NormalTint;
    }
}

}  // namespace engine
