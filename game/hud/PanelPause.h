#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"

#include <optional>
#include <string_view>

namespace game::hud
{

// The level's pause window: the level stands still while it is shown. Restart, map and menu ask
// first through the confirmation window, over which this one stays open; No returns to it.
class PanelPause final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelPause";
    static constexpr std::string_view RESTART_REQUEST_KEY = "gui_lbl_restart_request";
    static constexpr std::string_view MAP_REQUEST_KEY = "gui_lbl_go_map_request";
    static constexpr std::string_view MENU_REQUEST_KEY = "gui_lbl_go_menu_request";
    // Levels past this one belong to the extra map.
    static constexpr int LAST_MAIN_MAP_LEVEL = 50;

    engine::ComponentLink<engine::Button> buttonContinue;
    engine::ComponentLink<engine::Button> buttonRestart;
    engine::ComponentLink<engine::Button> buttonSettings;
    engine::ComponentLink<engine::Button> buttonMap;
    engine::ComponentLink<engine::Button> buttonMenu;

    void OnButtonContinueClick();
    void OnButtonRestartClick();
    void OnButtonMapClick();
    void OnButtonMenuClick();
    void OnButtonSettingsClick();

    void OnResultRestartRequest(bool result);
    void OnResultMapRequest(bool result);
    void OnResultMenuRequest(bool result);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Handler = void (PanelPause::*)(bool);

    // Fills the confirmation window with the localized question and waits for its answer.
    void Ask(std::string_view key, Handler handler);
    // Takes this window's handler off the confirmation window.
    void Unsubscribe();

    std::optional<engine::Event<bool>::Id> m_subscription;
};

}  // namespace game::hud
