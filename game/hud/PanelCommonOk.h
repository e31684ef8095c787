#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace game::hud
{

// The message window with one OK button, used by the menu and the map.
class PanelCommonOk final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelCommonOk";

    engine::ComponentLink<engine::Text> messageText;
    engine::ComponentLink<engine::Button> buttonOk;

    engine::Event<> OnOk;

    void Init(const std::string& text);
    void Ok();

protected:
    void Awake() override;
};

}  // namespace game::hud
