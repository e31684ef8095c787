#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"

#include <functional>
#include <string>
#include <string_view>

namespace game::hud
{

// Wires a button of a window's template to one of the window's operations.
void BindButton(engine::Component& owner,
                engine::ComponentLink<engine::Button>& button,
                std::function<void()> onClick);

// Windows are opened as every caller in the game opens them: played, modal, not inverted; and
// closed played and not inverted. Nothing happens while the scene has no window manager.
void OpenWindow(std::string_view name);
void CloseWindow(std::string_view name, std::function<void()> onFinishClose = {});

// The text with every `mark` replaced by `value`. A localized text is never used as a format
// pattern, so a stray brace in a translation shows as it stands.
[[nodiscard]] std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value);

}  // namespace game::hud
