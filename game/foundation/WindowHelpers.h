#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"

#include <functional>
#include <string_view>

namespace game::foundation
{

// Wires a button of a window's template to one of the window's operations; a missing button is
// logged with the window's name and the path.
void BindButton(engine::Component& owner,
                engine::ComponentLink<engine::Button>& button,
                std::function<void()> onClick);

// Windows are opened as every caller in the game opens them: played, modal, not inverted; and
// closed played and not inverted. Nothing happens while the scene has no window manager.
void OpenWindow(std::string_view name);
void CloseWindow(std::string_view name, std::function<void()> onFinishClose = {});

}  // namespace game::foundation
