/*
 * Checks the pause window: it stops the level while open, Continue lifts the pause, and the
 * buttons that leave the level ask first. Leaving goes through a second window, PanelYesNo, whose
 * answer either returns to the pause or leads to a scene set in TransitionManager. Pause state and
 * target scene live in singletons, so the constructor resets both before each test, with -1 for no
 * scene chosen.
 */
#include "game/hud/PanelPause.h"

#include "WindowFixture.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/PanelYesNo.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
using game::foundation::TransitionManager;
using game::hud::PanelYesNo;
using game::level::GameManager;

constexpr std::string_view PAUSE = "PanelPause";
constexpr std::string_view YES_NO = "PanelYesNo";

class PanelPauseTest : public window_test::WindowTest
{
protected:
    PanelPauseTest()
    {
        // The other two windows are opened from the pause window, so they have to be there as
        // well.
        Restart({"PanelPause", "PanelYesNo", "PanelSettings"});
        MakePlayer();
        GameManager::I().SetIsPause(false);
        TransitionManager::I().TargetLevel = 7;
        TransitionManager::I().TargetScene = -1;
    }

    void OpenPause()
    {
        Open(PAUSE);
        ASSERT_TRUE(Settled(PAUSE));
    }

    [[nodiscard]] static std::string Question()
    {
        auto& yesNo = Window<PanelYesNo>(YES_NO);
        return window_test::Linked(yesNo.message, yesNo).Content;
    }
};

TEST_F(PanelPauseTest, ShownItPausesTheLevelAndContinueLiftsThePauseBeforeItsClipEnds)
{
    OpenPause();
    EXPECT_TRUE(GameManager::I().IsPause());
    EXPECT_EQ(world->GetClock().TimeScale, 0.0F);

    Press(PAUSE, "Buttons/ButtonContinue");
    // These hold right after the press, while the window is still closing, so the level moves on
    // without waiting for the clip.
    EXPECT_FALSE(GameManager::I().IsPause());
    EXPECT_EQ(world->GetClock().TimeScale, 1.0F);
    EXPECT_TRUE(Windows().IsClosing(PAUSE));
    ASSERT_TRUE(Shut(PAUSE));
    EXPECT_FALSE(Windows().GetWindow(PAUSE)->gameObject().ActiveSelf());
    // Asked again after the close has ended, since hiding the window must not bring the pause
    // back.
    EXPECT_FALSE(GameManager::I().IsPause());
}

TEST_F(PanelPauseTest, SettingsOpensOverThePauseWindow)
{
    OpenPause();
    Press(PAUSE, "Buttons/ButtonSettings");
    EXPECT_TRUE(Settled("PanelSettings"));
    EXPECT_TRUE(Windows().IsOpen(PAUSE));
    EXPECT_TRUE(GameManager::I().IsPause());
}

struct LeaveCase
{
    std::string Name;
    std::string Button;
    int Level;
    // The key of the question; the test compares the window with its localised text.
    std::string Question;
    int Scene;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PanelPauseLeave : public PanelPauseTest, public testing::WithParamInterface<LeaveCase>
{
};

// No returns to the paused level; asking again and answering Yes leaves once, with no handler
// left behind from the first question.
TEST_P(PanelPauseLeave, NoKeepsThePauseAndYesLeavesOnce)
{
    const LeaveCase& c = GetParam();
    GameManager::I().LevelNumber = c.Level;
    OpenPause();
    // Held across frames: the window goes with the level scene once Yes is answered.
    const engine::Ref<PanelYesNo> yesNo(&Window<PanelYesNo>(YES_NO));

    Press(PAUSE, c.Button);
    ASSERT_TRUE(Settled(YES_NO));
    EXPECT_EQ(Question(), game::foundation::LocalizationManager::GetLocalizedString(c.Question));
    EXPECT_NE(Question(), c.Question);  // the text, not its key
    Press(YES_NO, "ButtonNo");
    ASSERT_TRUE(Shut(YES_NO));
    // A handler kept after No would answer the second question as well and leave twice.
    EXPECT_EQ(yesNo->OnResultClose.Count(), 0U);
    EXPECT_TRUE(Windows().IsOpen(PAUSE));
    EXPECT_TRUE(GameManager::I().IsPause());
    EXPECT_EQ(TransitionManager::I().TargetScene, -1);

    Press(PAUSE, c.Button);
    ASSERT_TRUE(Settled(YES_NO));
    Press(YES_NO, "ButtonYes");
    // The scene may be set some frames after the answer, so the test steps until it is no longer
    // -1.
    ASSERT_TRUE(StepUntil([] { return TransitionManager::I().TargetScene != -1; }));
    EXPECT_EQ(TransitionManager::I().TargetScene, c.Scene);
    EXPECT_EQ(yesNo->OnResultClose.Count(), 0U);
}

// The level matters for the map button: 50 still leads to the main map and 51 to the extra one.
INSTANTIATE_TEST_SUITE_P(
    Buttons,
    PanelPauseLeave,
    testing::Values(LeaveCase{"Restart", "Buttons/ButtonRestart", 7, "gui_lbl_restart_request",
                              TransitionManager::ID_SCENE_GAME},
                    LeaveCase{"MapFromTheMainCampaign", "Buttons/ButtonMap", 50, "gui_lbl_go_map_request",
                              TransitionManager::ID_SCENE_MAP},
                    LeaveCase{"MapFromTheExtraCampaign", "Buttons/ButtonMap", 51, "gui_lbl_go_map_request",
                              TransitionManager::ID_SCENE_MAP_EXTRA},
                    LeaveCase{"Menu", "Buttons/ButtonMenu", 7, "gui_lbl_go_menu_request",
                              TransitionManager::ID_SCENE_MENU}),
    [](const testing::TestParamInfo<LeaveCase>& testCase) { return testCase.param.Name; });

}  // namespace
