#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

namespace game::foundation
{

// Gives a clickable UI element its click sound, unless its button is not interactable.
class ButtonClickSfx final : public engine::Component, public engine::PointerHandler
{
public:
    static constexpr const char* CLICK_SOUND = "buttonclick";

    void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace game::foundation
