#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::hud
{

// The level's finish window: this finish's time and score beside the best ones, and its stars,
// which pop in one after another with a burst each. While it is up the pause window stays shut.
// Continue leads to the comic that follows the level when it has not been seen, else to the map
// of the level; Restart plays the level again.
class PanelFinish final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelFinish";
    static constexpr int LAST_MAIN_MAP_LEVEL = 50;
    static constexpr float FIRST_STAR_DELAY = 0.5F;
    static constexpr float NEXT_STAR_DELAY = 0.1F;

    engine::ComponentLink<engine::GameObject> timeBlock;
    engine::ComponentLink<engine::Text> timeText;
    engine::ComponentLink<engine::Text> bestTimeText;
    engine::ComponentLink<engine::Text> scoreText;
    engine::ComponentLink<engine::Text> bestScoreText;
    // One per star, each with its scale, position and alpha tweens; hidden until their turn.
    std::vector<engine::ComponentLink<engine::GameObject>> stars;
    // One burst per star, hidden until its turn: its particles and tweens play when it shows.
    std::vector<engine::ComponentLink<engine::GameObject>> explosions;
    engine::ComponentLink<engine::Button> buttonContinue;
    engine::ComponentLink<engine::Button> buttonRestart;
    int countStars = 0;

    // The level-end sequence fills the window once the level record is saved, so the best values
    // include this finish.
    void Init(int starCount, float time, float bestTime, int score, int bestScore);

    void OnButtonContinueClicked();
    void OnButtonRestartClicked();

    // Minutes and seconds of a duration, two digits each ("01:05"); hours are not shown.
    [[nodiscard]] static std::string FormatTime(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] engine::Routine ShowStars();
    [[nodiscard]] engine::Routine ShowExplosions();
    void ShowStar(int index);
    void ShowExplosion(int index);
    void HideAll();
    void ClearFinishFlag();
};

}  // namespace game::hud
