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

// The confirmation window shared by the level's pause window and the menu. Its answer comes
// after the window has closed; the window never drops its subscribers itself, each one removes
// itself in its handler, so one window serves many callers in turn.
class PanelYesNo final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelYesNo";

    engine::ComponentLink<engine::Text> message;
    engine::ComponentLink<engine::Button> buttonYes;
    engine::ComponentLink<engine::Button> buttonNo;

    engine::Event<bool> OnResultClose;

    void Init(const std::string& text);
    void Yes();
    void No();

protected:
    void Awake() override;

private:
    void CloseWith(bool result);
};

}  // namespace game::hud
