#include "GameRun.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;

constexpr int LEVEL_FRAMES = 900;

bool Open(std::string_view name)
{
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen(name);
}

class LevelFinishWindow : public testing::Test
{
protected:
    LevelFinishWindow()
    {
        auto& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Player");
        store.SetCurrentProfile("Player", false);
        // The first level's comic is behind the player, so Restart goes straight back in.
        game::foundation::UserData::I().SetComicsStatus(1, true);
        game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    }

    // Plays the first level from its start window to its finish window, the clock showing `time`
    // and the score `score` when the last task is done.
    void FinishLevel(float time, int score)
    {
        ASSERT_TRUE(run.StepUntil([] { return Open("PanelStart"); }, LEVEL_FRAMES));
        ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
        GameManager& manager = GameManager::I();
        ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
        run.Step(10);
        run.Backend().PressAt({960.0F, 200.0F});
        ASSERT_TRUE(run.StepUntil([&manager] { return manager.GameStarted; }));
        manager.time = time;
        manager.SetScores(score);
        manager.DoFinishLevel(-1);
        ASSERT_TRUE(run.StepUntil([] { return Open("PanelFinish"); }, LEVEL_FRAMES));
    }

    std::string Label(const std::string& path)
    {
        const engine::GameObject* window = run.World().FindObject("PanelFinish");
        const engine::Transform* found = window != nullptr ? window->transform().Find(path) : nullptr;
        const auto* text = found != nullptr ? found->Owner().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->Content : "(none)";
    }

    teste2e::GameRun run;
};

// The level end saves the record before it fills the window: the best values include this finish.
TEST_F(LevelFinishWindow, ShowsTheBestTimeAndTheBestScoreOverTwoFinishes)
{
    TransitionManager::I().TargetLevel = 1;
    run.Start(TransitionManager::ID_SCENE_GAME);
    FinishLevel(95.0F, 700);
    EXPECT_EQ(Label("TimeBlock/Time"), "01:35");
    EXPECT_EQ(Label("TimeBlock/BestTime"), "01:35");
    const std::string firstScore = Label("ScoreBlock/Score");
    EXPECT_EQ(Label("ScoreBlock/BestScore"), firstScore);
    EXPECT_TRUE(GameManager::I().IsFinishPanel());

    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonRestart")));
    ASSERT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_GAME));
    // Faster, with fewer points before the time score.
    FinishLevel(80.0F, 100);
    EXPECT_EQ(Label("TimeBlock/Time"), "01:20");
    EXPECT_EQ(Label("TimeBlock/BestTime"), "01:20");
    const std::string secondScore = Label("ScoreBlock/Score");
    const int best = std::max(std::stoi(firstScore), std::stoi(secondScore));
    EXPECT_EQ(Label("ScoreBlock/BestScore"), std::to_string(best));
    EXPECT_LT(std::stoi(secondScore), std::stoi(firstScore));
}

}  // namespace
