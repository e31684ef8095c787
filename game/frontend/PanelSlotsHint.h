#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game::frontend
{

// The slot machine's hint window, shown on a player's first visit.
class PanelSlotsHint final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelSlotsHint";

    engine::ComponentLink<engine::Text> text;
    engine::ComponentLink<engine::Button> buttonOk;

    void OnButtonOkClicked();

protected:
    void Awake() override;
    // Shown: the player has seen it, and the text is the two hint lines.
    void OnEnable() override;
};

}  // namespace game::frontend
