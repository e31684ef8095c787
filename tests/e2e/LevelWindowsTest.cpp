/*
 * Walks one running game through the first level's start, pause and yes/no windows, checking the
 * clock's time scale and the active scene along the way. The steps form a chain: each click needs
 * the window that the step before it left open. After each click the test steps frames until a
 * condition holds, with Open and Gone as the window conditions.
 */
#include "GameRun.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;

constexpr int LEVEL_FRAMES = 600;

// Inited is tested first, so a poll made before the manager exists answers false without reaching
// I().
bool Open(std::string_view name)
{
    return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen(name);
}

// Stricter than a negated Open: a window still opening or closing is not gone, and without a
// manager the answer is false.
bool Gone(std::string_view name)
{
    return KSW_WindowManager::Inited() && !KSW_WindowManager::I().IsOpenOrOpening(name)
           && !KSW_WindowManager::I().IsClosing(name);
}

// The level scene's own windows, pressed as the player presses them: the pause window stops the
// level, No over it keeps it stopped, and Map with Yes leaves for the campaign map.
TEST(LevelWindows, PauseOverTheFirstLevelLeavesForTheMapOnlyAfterYes)
{
    teste2e::GameRun run;
    auto& store = game::foundation::PlayerProfileManager::I();
    store.CreateProfile("Player");
    store.SetCurrentProfile("Player", false);
    game::foundation::LocalizationManager::I().SetCurrentLocale("en");
    TransitionManager::I().TargetLevel = 1;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelStart"); }, LEVEL_FRAMES));
    GameManager& manager = GameManager::I();
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    EXPECT_EQ(run.World().GetClock().TimeScale, 1.0F);

    KSW_WindowManager::I().OpenWindow(nullptr, nullptr, "PanelPause", false, true, false);
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelPause"); }));
    EXPECT_EQ(run.World().GetClock().TimeScale, 0.0F);

    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonMap")));
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelYesNo"); }));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonNo")));
    ASSERT_TRUE(run.StepUntil([] { return Gone("PanelYesNo"); }));
    EXPECT_TRUE(Open("PanelPause"));
    EXPECT_EQ(run.World().GetClock().TimeScale, 0.0F);
    // The thirty extra frames give a scene change wrongly begun by No time to show before the
    // scene is checked.
    run.Step(30);
    EXPECT_EQ(run.World().ActiveSceneId(), TransitionManager::ID_SCENE_GAME);

    // Pressing the same button again also shows that No left the pause window usable.
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonMap")));
    ASSERT_TRUE(run.StepUntil([] { return Open("PanelYesNo"); }));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonYes")));
    EXPECT_TRUE(teste2e::WhenSettled(run, TransitionManager::ID_SCENE_MAP));
    // The next scene runs: the level's pause went with it.
    EXPECT_EQ(run.World().GetClock().TimeScale, 1.0F);
}

}  // namespace
