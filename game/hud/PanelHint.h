#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace game::hud
{

// The tutorial's hint window: one localized line in a box as wide as the line needs, which
// follows a language change while it is shown.
class PanelHint final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelHint";
    // Added to the text's preferred width.
    static constexpr float BASE_WIDTH = 300.0F;

    engine::ComponentLink<engine::Text> text;
    // Localization key of the hint.
    std::string key;

    void Init(const std::string& hintKey) { key = hintKey; }

    // The localized key into the label, and the window's width to fit it.
    void SetLocale();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game::hud
