/*
 * Keeps an on/off state and mirrors it on a linked mark object; SetIsOn updates the mark before it
 * raises the event, so listeners find both in step.
 */
#include "engine/ui/Toggle.h"

namespace engine
{

void Toggle::SetIsOn(bool on)
{
    const bool changed = on != m_isOn;
    SetIsOnWithoutNotify(on);
    if (changed)
    {
        OnValueChanged(m_isOn);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/)
{
    if (Interactable && IsActiveAndEnabled())
    {
        SetIsOn(!m_isOn);
    }
}

void Toggle::Awake()
{
    ShowState();
}

void Toggle::ShowState()
{
    // A state set earlier is only stored, and Awake calls this again.
    if (!Awoken())
    {
        return;
    }
    if (GameObject* mark = Graphic.Get(*this); mark != nullptr && mark->ActiveSelf() != m_isOn)
    {
        mark->SetActive(m_isOn);
    }
}

}  // namespace engine
