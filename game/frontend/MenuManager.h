#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/frontend/FrontTweeners.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game::frontend
{

class PanelEnterName;

// The main menu: greets the current player, asks a first player for a name, and leads to the
// campaign map, the trophies, the player list, the extras, the settings, the credits and out of
// the game.
class MenuManager final : public foundation::LocalSingletonBehaviour<MenuManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "MenuManager";
    static constexpr std::string_view WELCOME_KEY = "menu_lbl_welcome";
    static constexpr std::string_view PLAYER_EXIST_KEY = "menu_lbl_player_exist";
    static constexpr std::string_view CONFIRM_EXIT_KEY = "menu_lbl_confirm_exit";
    static constexpr int NEW_PLAYER_GEMS = 10;
    static constexpr float SETTLE_SECONDS = 0.1F;
    static constexpr float NAME_WINDOW_DELAY = 0.3F;

    TweenerLinks tweeners;
    engine::ComponentLink<engine::Text> welcomeLabel;
    engine::ComponentLink<engine::GameObject> buttonTrophy;
    engine::ComponentLink<engine::GameObject> extrasButton;
    engine::ComponentLink<engine::Text> copyrightText;
    // The menu's buttons; set in the scene.
    engine::ComponentLink<engine::Button> playButton;
    engine::ComponentLink<engine::Button> trophiesButton;
    engine::ComponentLink<engine::Button> playersButton;
    engine::ComponentLink<engine::Button> extrasButtonClick;
    engine::ComponentLink<engine::Button> settingsButton;
    engine::ComponentLink<engine::Button> creditsButton;
    engine::ComponentLink<engine::Button> exitButton;

    void UpdateWelcomeLabel();
    void Play();
    void Exit();
    void Trophies();
    void Credits();
    void Settings();
    void ChangePlayer();
    void Extras();
    void OnEnterNameSuccess(const std::string& profileName);
    void OnEnterNameSuccessAndPlay(const std::string& profileName);
    void OnEnterNameClose();
    void OnResultExit(bool result);
    [[nodiscard]] engine::Routine IEWaitButtonsHide(std::function<void()> callback);

    // Makes a new player current with its starting gems and writes every profile and the settings;
    // an existing name opens the message instead. True when the player was made.
    static bool CreatePlayer(const std::string& name);
    // The localized text with its "{0}" replaced; other braces stay as they are.
    [[nodiscard]] static std::string FormatArg0(std::string_view text, std::string_view value);

    // The start-up work is done: the settings are in and the buttons slid in.
    [[nodiscard]] bool Ready() const { return m_ready; }

protected:
    void DoAwake() override;
    void DoDestroy() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    // Opens the name window with the menu's handlers; `play` goes on to the map after a success.
    void AskName(bool cancel, bool play);
    void DetachNameHandlers();
    [[nodiscard]] static PanelEnterName* NameWindow();

    std::optional<std::uint64_t> m_languageSubscription;
    bool m_ready = false;
    bool m_nameHandlersAttached = false;
    bool m_leaving = false;
};

}  // namespace game::frontend
