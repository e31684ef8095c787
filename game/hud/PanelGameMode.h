#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::hud
{

// The three mode pictures of the chooser and of the map's mode button: the current mode's on,
// the others off. Modes are the profile's: normal 0, hard 1, relax 2; any other reads as normal.
struct GameModeImages
{
    engine::ComponentLink<engine::Image> relaxModeImage;
    engine::ComponentLink<engine::Image> normalModeImage;
    engine::ComponentLink<engine::Image> hardModeImage;
    std::string relaxOnSprite;
    std::string relaxOffSprite;
    std::string normalOnSprite;
    std::string normalOffSprite;
    std::string hardOnSprite;
    std::string hardOffSprite;

    void Show(const engine::Component& holder, int gameMode);
};

// The game-mode chooser the campaign map opens; the choice is stored in the profile at once.
class PanelGameMode final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelGameMode";
    static constexpr int MODE_NORMAL = 0;
    static constexpr int MODE_HARD = 1;
    static constexpr int MODE_RELAX = 2;

    GameModeImages images;
    engine::ComponentLink<engine::Button> buttonRelax;
    engine::ComponentLink<engine::Button> buttonNormal;
    engine::ComponentLink<engine::Button> buttonHard;

    void Init();
    void OnButtonRelaxModeClicked();
    void OnButtonNormalModeClicked();
    void OnButtonHardModeClicked();
    void UpdateState();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Choose(int gameMode);
};

// The mode pictures on the map's button, following the profile's mode while shown.
class ButtonGameMode final : public engine::Component
{
public:
    GameModeImages images;

    void OnGameModeChanged(int gameMode);
    void UpdateState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<engine::Event<int>::Id> m_subscription;
};

}  // namespace game::hud
