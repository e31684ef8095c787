/*
 * Checks the window shown at the end of a level: its times and scores, its stars, where its
 * continue button leads and how durations are written. The window tests call Init before Open,
 * then step frames or wait for the window to settle and read it through its links. The best values
 * are handed to Init, in the two-finish test from the record that UserData keeps. Level, scene and
 * pause live in singletons that outlast a test, so the constructor sets them anew.
 */
#include "game/hud/PanelFinish.h"

#include "WindowFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace
{
using game::foundation::TransitionManager;
using game::foundation::UserData;
using game::hud::PanelFinish;
using game::level::GameManager;

constexpr std::string_view FINISH = "PanelFinish";
constexpr int LEVEL = 4;

class PanelFinishTest : public window_test::WindowTest
{
protected:
    PanelFinishTest()
    {
        Restart({"PanelFinish"});
        MakePlayer();
        GameManager::I().LevelNumber = LEVEL;
        GameManager::I().SetIsPause(false);
        TransitionManager::I().TargetLevel = LEVEL;
        // -1 marks that no scene has been asked for yet.
        TransitionManager::I().TargetScene = -1;
    }

    // A finish as the level-end sequence hands it over: the record saved first, then the window
    // filled from it and opened.
    void Finish(float time, int stars, int score)
    {
        UserData::I().SaveLevelDump(LEVEL, time, true, stars, score);
        const auto record = UserData::I().GetLevelDump(LEVEL);
        // ASSERT leaves only this helper; the calling test goes on after a failure here.
        ASSERT_TRUE(record.has_value());
        Window<PanelFinish>(FINISH).Init(stars, time, record->BestTime, score, record->BestScore);
        Open(FINISH);
        ASSERT_TRUE(Settled(FINISH));
    }

    static std::string Label(engine::ComponentLink<engine::Text>& link)
    {
        auto& panel = Window<PanelFinish>(FINISH);
        // A link is looked up from the component that holds it, hence the panel as the second
        // argument.
        return window_test::Linked(link, panel).Content;
    }

    static int StarsShown()
    {
        auto& panel = Window<PanelFinish>(FINISH);
        int shown = 0;
        for (auto& star : panel.stars)
        {
            shown += window_test::Linked(star, panel).ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(PanelFinishTest, BestTimeAndBestScoreAreTheBestOverTwoFinishes)
{
    auto& panel = Window<PanelFinish>(FINISH);
    Finish(95.0F, 2, 700);
    EXPECT_EQ(Label(panel.timeText), "01:35");
    EXPECT_EQ(Label(panel.bestTimeText), "01:35");
    EXPECT_EQ(Label(panel.bestScoreText), "700");
    Windows().CloseWindow(nullptr, nullptr, FINISH, false, false);
    ASSERT_TRUE(Shut(FINISH));

    // Faster but with fewer points: the best time is this one's, the best score the first one's.
    Finish(80.4F, 3, 500);
    // 80.4 s is rounded to 80, which is 1 min 20 s.
    EXPECT_EQ(Label(panel.timeText), "01:20");
    EXPECT_EQ(Label(panel.scoreText), "500");
    EXPECT_EQ(Label(panel.bestTimeText), "01:20");
    EXPECT_EQ(Label(panel.bestScoreText), "700");
}

TEST_F(PanelFinishTest, StarsPopInOneAfterAnotherAndTheFinishFlagHoldsUntilAButton)
{
    Window<PanelFinish>(FINISH).Init(3, 30.0F, 30.0F, 100, 100);
    Open(FINISH);
    // The finish flag is kept apart from the pause: opening the window raises the one and leaves
    // the other off.
    EXPECT_TRUE(GameManager::I().IsFinishPanel());
    EXPECT_FALSE(GameManager::I().IsPause());
    // 0.5 s, 0.6 s and 0.7 s after the window is shown (frames of 1/60 s).
    Step(28);
    // The totals after each Step are 28, 32, 38 and 44 frames, or 0.47, 0.53, 0.63 and 0.73 s, so
    // the checks fall just before the first star and just after each of the three.
    EXPECT_EQ(StarsShown(), 0);
    Step(4);
    EXPECT_EQ(StarsShown(), 1);
    Step(6);
    EXPECT_EQ(StarsShown(), 2);
    Step(6);
    EXPECT_EQ(StarsShown(), 3);
    Step(30);
    auto& panel = Window<PanelFinish>(FINISH);
    const auto* fade = window_test::Linked(panel.stars[0], panel).GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->Alpha, 1.0F);
    EXPECT_TRUE(window_test::Linked(panel.explosions[2], panel).ActiveSelf());

    Press(FINISH, "ButtonContinue");
    EXPECT_FALSE(GameManager::I().IsFinishPanel());
}

TEST_F(PanelFinishTest, NoStarsShowNoneAndRelaxModeHidesTheTimeRows)
{
    UserData::I().SetGameMode(2);
    Window<PanelFinish>(FINISH).Init(0, 0.0F, 0.0F, 40, 90);
    Open(FINISH);
    // 90 frames are 1.5 s, well past the 0.7 s of a third star, so a star shown by mistake would
    // be on by now.
    Step(90);
    auto& panel = Window<PanelFinish>(FINISH);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(window_test::Linked(panel.explosions[0], panel).ActiveSelf());
    EXPECT_FALSE(window_test::Linked(panel.timeBlock, panel).ActiveSelf());
    // Relax mode hides the times but not the best score, which is 90 even though this finish made
    // 40.
    EXPECT_EQ(Label(panel.bestScoreText), "90");
}

struct ContinueCase
{
    std::string Name;
    int Level;
    // Matters only for a level to which GetComicsNumber gives a comic.
    bool ComicSeen;
    int Scene;
    // The scene the comic leads to, when one plays.
    int After;
};

void PrintTo(const ContinueCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PanelFinishContinue : public PanelFinishTest, public testing::WithParamInterface<ContinueCase>
{
};

TEST_P(PanelFinishContinue, LeadsToTheComicNotYetSeenThenToTheLevelsMap)
{
    const ContinueCase& c = GetParam();
    GameManager::I().LevelNumber = c.Level;
    const int comic = TransitionManager::GetComicsNumber(c.Level);
    if (comic != 0)
    {
        UserData::I().SetComicsStatus(comic, c.ComicSeen);
    }
    Window<PanelFinish>(FINISH).Init(1, 10.0F, 10.0F, 1, 1);
    Open(FINISH);
    ASSERT_TRUE(Settled(FINISH));
    // The singleton may still hold a callback from before; once cleared, a callback found below
    // comes from this press.
    TransitionManager::I().ComicsCallback = nullptr;
    Press(FINISH, "ButtonContinue");
    EXPECT_EQ(TransitionManager::I().TargetScene, c.Scene);
    // -1 means that no comic plays, so the scene just checked is the last one.
    if (c.After < 0)
    {
        return;
    }
    ASSERT_TRUE(TransitionManager::I().ComicsCallback);
    // Plays the part of the comic's end: the button has left the way to the map as a callback to
    // run then.
    TransitionManager::I().ComicsCallback();
    EXPECT_EQ(TransitionManager::I().TargetScene, c.After);
}

// Level 50 leads to the main map, 55 and 60 to the extra one. Level 10 appears twice to show that
// a comic is skipped once seen.
INSTANTIATE_TEST_SUITE_P(
    Levels,
    PanelFinishContinue,
    testing::Values(ContinueCase{"Level10ComicUnseen", 10, false, TransitionManager::ID_SCENE_COMICS2,
                                 TransitionManager::ID_SCENE_MAP},
                    ContinueCase{"Level10ComicSeen", 10, true, TransitionManager::ID_SCENE_MAP, -1},
                    ContinueCase{"Level50ComicUnseen", 50, false, TransitionManager::ID_SCENE_COMICS6,
                                 TransitionManager::ID_SCENE_MAP},
                    ContinueCase{"Level55", 55, false, TransitionManager::ID_SCENE_MAP_EXTRA, -1},
                    ContinueCase{"Level60ComicUnseen", 60, false, TransitionManager::ID_SCENE_COMICS8,
                                 TransitionManager::ID_SCENE_MAP_EXTRA},
                    ContinueCase{"Level3", 3, false, TransitionManager::ID_SCENE_MAP, -1}),
    [](const testing::TestParamInfo<ContinueCase>& testCase) { return testCase.param.Name; });

struct TimeCase
{
    float Seconds;
    std::string Text;
};

void PrintTo(const TimeCase& c, std::ostream* out)
{
    *out << c.Seconds;
}

class FinishTime : public testing::TestWithParam<TimeCase>
{
};

TEST_P(FinishTime, ShowsMinutesAndSecondsOfTheRoundedDuration)
{
    EXPECT_EQ(PanelFinish::FormatTime(GetParam().Seconds), GetParam().Text);
}

// Rounding comes before the split into minutes, so 59.9996 becomes 60 and shows 01:00, not 00:60.
// Minutes wrap at the hour: 3700 s is 61 min 40 s and shows 01:40. NaN and negative times fall
// back to 00:00.
INSTANTIATE_TEST_SUITE_P(Durations,
                         FinishTime,
                         testing::Values(TimeCase{65.4F, "01:05"},
                                         TimeCase{59.9996F, "01:00"},
                                         TimeCase{3700.0F, "01:40"},
                                         TimeCase{0.0F, "00:00"},
                                         TimeCase{std::numeric_limits<float>::quiet_NaN(), "00:00"},
                                         TimeCase{-5.0F, "00:00"}));

}  // namespace
