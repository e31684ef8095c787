#include "GameRun.h"
#include "PictureCompare.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/PanelFinish.h"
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

// Compares a shot with its stored picture; CLEARWAY_UPDATE_GOLDEN=1 stores it instead.
void ExpectGolden(teste2e::GameRun& run, const engine::RgbaPicture& shot, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / name;
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_TRUE(run.Renderer().SavePng(golden));
        return;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    if (!match)
    {
        (void)run.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match) << name;
}

bool Open(std::string_view name)
{
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen(name);
}

// The windows of sample level 1 as a player meets them: the start window, the pause window over
// the level, and the finish window once its stars are in.
TEST(WindowPicture, StartPauseAndFinishWindowsOfTheFirstLevel)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    auto& store = game::foundation::PlayerProfileManager::I();
    store.CreateProfile("Player");
    store.SetCurrentProfile("Player", false);
    game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    TransitionManager::I().TargetLevel = 1;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelStart"); }, LEVEL_FRAMES));
    run.Step(5);
    ExpectGolden(run, run.Shoot(), "3_Game_PanelStart.png");

    GameManager& manager = GameManager::I();
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    // The interface's panels have slid in, as a player pausing the level sees them.
    run.Step(90);
    KSW_WindowManager::I().OpenWindow(nullptr, nullptr, "PanelPause", false, true, false);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelPause"); }));
    run.Step(5);
    ExpectGolden(run, run.Shoot(), "3_Game_PanelPause.png");

    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonContinue")));
    ASSERT_TRUE(run.StepUntil(
        []
        {
            return !KSW_WindowManager::I().IsOpenOrOpening("PanelPause")
                   && !KSW_WindowManager::I().IsClosing("PanelPause");
        }));
    auto* finish = KSW_WindowManager::I().GetWindow("PanelFinish");
    ASSERT_NE(finish, nullptr);
    auto* panel = finish->GetComponent<game::hud::PanelFinish>();
    ASSERT_NE(panel, nullptr);
    panel->Init(2, 83.2F, 75.0F, 1240, 1510);
    KSW_WindowManager::I().OpenWindow(nullptr, nullptr, "PanelFinish", false, true, false);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelFinish"); }));
    // The stars are in 0.6 s after the window shows; their pop and the bursts settle by 1.5 s.
    run.Step(90);
    ExpectGolden(run, run.Shoot(), "3_Game_PanelFinish.png");
}

}  // namespace
