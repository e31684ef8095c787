#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Graphic.h"

namespace engine
{

// A clickable UI element: raises `OnClick` when pressed and released on it while interactable,
// and tints its graphic (the one on its object) by state.
class Button final : public Component, public PointerHandler
{
public:
    Color NormalTint{1.0F, 1.0F, 1.0F, 1.0F};
    Color HighlightedTint{0.96F, 0.96F, 0.96F, 1.0F};
    Color PressedTint{0.78F, 0.78F, 0.78F, 1.0F};
    Color DisabledTint{0.78F, 0.78F, 0.78F, 0.5F};

    Event<> OnClick;

    [[nodiscard]] bool Interactable() const { return m_interactable; }

    void SetInteractable(bool interactable);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowState();

    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace engine
