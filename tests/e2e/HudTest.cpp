// The level's heads-up display on the packaged level scene and sample level 1: its look during
// play, and the level end as a player meets it.
#include "GameRun.h"
#include "PictureCompare.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;

constexpr int LEVEL_FRAMES = 600;

bool StartWindowOpen()
{
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart");
}

// Into level 1, past its start window's OK and the first tap.
void PlayLevelOne(teste2e::GameRun& run)
{
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    TransitionManager::I().TargetLevel = 1;
    run.World().GetClock().TimeScale = 1.0F;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil(StartWindowOpen, LEVEL_FRAMES));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    GameManager& manager = GameManager::I();
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    run.Step(10);
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    ASSERT_TRUE(manager.GameStarted);
}

TEST(HudPicture, LevelOneDuringPlayMatchesTheStoredPicture)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    PlayLevelOne(run);
    // The panels have slid in and the clock has run a little.
    run.Step(120);
    const engine::RgbaPicture shot = run.Shoot();
    const std::filesystem::path golden =
        std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / "3_GameHud.png";
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_TRUE(run.Renderer().SavePng(golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    if (!match)
    {
        (void)run.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match);
}

}  // namespace
