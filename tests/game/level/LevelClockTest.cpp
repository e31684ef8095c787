/*
 * Drives the level clock with frames of chosen length and checks what finishing a level reports:
 * stars, gems, the trophy and the time score. Two fakes stand in for the progress store and the
 * award handler and record what the manager sends them. A test calls Configure first, which sets
 * the limits for a mode, then usually Play to run the clock, and then ends the level. The star
 * rules run as a table of cases on the same fixture.
 */
#include "tests/game/level/OrdersFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace orders_test
{
namespace
{
using game::level::GameManager;

// Answers with values the test sets and records what it is told. The level number is ignored for
// the three-star mark, so one flag serves all levels.
class FakeProgress final : public game::level::ILevelProgress
{
public:
    int Mode = GameManager::MODE_NORMAL;
    bool ThreeStarMark = false;
    std::vector<int> Gems;
    // Pairs of stars and level number, in the order of AddStars' arguments.
    std::vector<std::pair<int, int>> Stars;

    int GameMode() override { return Mode; }

    void SetGems(int gems) override { Gems.push_back(gems); }

    bool GetLevel3StarsStatus(int /*levelNumber*/) override { return ThreeStarMark; }

    void SaveLevel3StarsStatus(int /*levelNumber*/, bool value) override { ThreeStarMark = value; }

    void AddStars(int stars, int levelNumber) override { Stars.emplace_back(stars, levelNumber); }
};

class RecordingAwards final : public game::level::IAwardHandler
{
public:
    // Keys are stored as strings, since the string_view passed in need not outlive the call.
    std::vector<std::pair<std::string, int>> Calls;

    void UpdateAward(std::string_view key, int increaseValue) override
    {
        Calls.emplace_back(key, increaseValue);
    }

    // Adds up the increases for a key instead of counting calls: two calls with 2 and 3 would give
    // 5, and a key never raised gives 0.
    [[nodiscard]] int Count(std::string_view key) const
    {
        int n = 0;
        for (const auto& call : Calls)
        {
            n += call.first == key ? call.second : 0;
        }
        return n;
    }
};

// A level of limits 100, 80 and 60 s for 1, 2 and 3 stars on a 120 s bar.
class LevelClockTest : public OrdersTest
{
protected:
    LevelClockTest()
    {
        // Provided under the interface type, with the fixture keeping the object, so a test can
        // read what the manager wrote to it.
        world.Provide<game::level::ILevelProgress>(&progress);
        world.Provide<game::level::IAwardHandler>(&awards);
        Manager().OnLevelWasEnd.Add([this](bool) { ++ends; });
    }

    void Configure(int mode)
    {
        progress.Mode = mode;
        game::level::Level level;
        level.TotalTime = 120.0F;
        level.Time1 = 100.0F;
        level.Time2 = 80.0F;
        level.Time3 = 60.0F;
        // Adjusts the limits inside `level`, so it has to run before they are copied to the
        // manager. In hard mode 100, 80 and 60 become 93, 73 and 53.
        GameManager::ConfigureLevelTime(level, mode);
        GameManager& manager = Manager();
        // An arbitrary number that comes back as the second half of each recorded Stars pair.
        manager.LevelNumber = 7;
        manager.LevelTime = level.TotalTime;
        manager.LevelStar1 = level.Time1;
        manager.LevelStar2 = level.Time2;
        manager.LevelStar3 = level.Time3;
    }

    // Starts the clock before any frame and plays `seconds` in quarter-second frames (exact in
    // binary, so no sum of frame times blurs a limit) and one frame for the rest.
    void Play(float seconds)
    {
        Manager().SetIsPause(false);
        Manager().StartLevel();
        constexpr float QUARTER = 0.25F;
        // The cast drops the fraction: 60.1 s gives 240 quarters and a rest of about 0.1 s, while
        // 60.0 s gives 240 and no rest.
        const int quarters = static_cast<int>(seconds / QUARTER);
        for (int i = 0; i < quarters; ++i)
        {
            world.Step(QUARTER, QUARTER);
        }
        const float rest = seconds - static_cast<float>(quarters) * QUARTER;
        if (rest > 0.0F)
        {
            world.Step(rest, rest);
        }
    }

    FakeProgress progress;
    RecordingAwards awards;
    int ends = 0;
};

struct StarCase
{
    // Becomes the test's name, so it must be unique and made of characters that GoogleTest
    // accepts.
    std::string Name;
    int Mode = GameManager::MODE_NORMAL;
    float Played = 0.0F;
    int Stars = 0;
};

// Only the parameter interface is added, because LevelClockTest already brings the test base
// class; TestWithParam would bring a second one.
class StarRuleTest : public LevelClockTest, public ::testing::WithParamInterface<StarCase>
{
};

TEST_P(StarRuleTest, EachLimitIsIncludedInItsStar)
{
    const StarCase& c = GetParam();
    Configure(c.Mode);
    Play(c.Played);
    EXPECT_FLOAT_EQ(Manager().PassedTime(), c.Mode == GameManager::MODE_RELAX ? 0.0F : c.Played);
    // With -1 the stars follow from the clock: in normal mode 60.0 s earns 3 and 60.1 s earns 2.
    Manager().DoFinishLevel(-1);
    ASSERT_EQ(progress.Stars.size(), 1U);
    EXPECT_EQ(progress.Stars[0], std::make_pair(c.Stars, 7));
}

// Most cases sit on a limit or just past it, where a wrong comparison would show. 60 s earns 3 in
// normal mode but 2 in hard mode, since 53 < 60 <= 73.
INSTANTIATE_TEST_SUITE_P(Modes,
                         StarRuleTest,
                         ::testing::Values(StarCase{"NormalAtThree", GameManager::MODE_NORMAL, 60.0F, 3},
                                           StarCase{"NormalPastThree", GameManager::MODE_NORMAL, 60.1F, 2},
                                           StarCase{"NormalAtTwo", GameManager::MODE_NORMAL, 80.0F, 2},
                                           StarCase{"NormalAtOne", GameManager::MODE_NORMAL, 100.0F, 1},
                                           StarCase{"NormalPastOne", GameManager::MODE_NORMAL, 100.5F, 0},
                                           // Hard mode: 93, 73 and 53 s.
                                           StarCase{"HardAtThree", GameManager::MODE_HARD, 53.0F, 3},
                                           StarCase{"HardPastThree", GameManager::MODE_HARD, 53.1F, 2},
                                           StarCase{"HardAtNormalsThree", GameManager::MODE_HARD, 60.0F, 2},
                                           StarCase{"HardAtTwo", GameManager::MODE_HARD, 73.0F, 2},
                                           StarCase{"HardAtOne", GameManager::MODE_HARD, 93.0F, 1},
                                           StarCase{"HardPastOne", GameManager::MODE_HARD, 93.5F, 0},
                                           // Relax: the clock stands still, so any finish earns three.
                                           StarCase{"RelaxShort", GameManager::MODE_RELAX, 10.0F, 3},
                                           StarCase{"RelaxPastEveryLimit", GameManager::MODE_RELAX, 500.0F,
                                                    3}),
                         [](const ::testing::TestParamInfo<StarCase>& param) { return param.param.Name; });

TEST_F(LevelClockTest, TheLevelEndsOnceSoGemsAndStarsAreCountedOnce)
{
    Configure(GameManager::MODE_NORMAL);
    Stock().Resources = {{Types::Gem, 4}};
    Play(30.0F);
    Manager().DoFinishLevel(-1);
    // The clock has stopped.
    Step(30);
    EXPECT_FLOAT_EQ(Manager().PassedTime(), 30.0F);
    // Both further attempts to end the level are ignored, so the listener, the gems and the stars
    // each stay at one report.
    Manager().DoFinishLevel(-1);
    Manager().DoPassLevel(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(progress.Gems, std::vector<int>{4});
    ASSERT_EQ(progress.Stars.size(), 1U);
    EXPECT_EQ(progress.Stars[0].first, 3);
    EXPECT_TRUE(Manager().GameIsEnd);
}

TEST_F(LevelClockTest, OnlyTheFirstThreeStarFinishRaisesTheTrophy)
{
    Configure(GameManager::MODE_NORMAL);
    Manager().DoFinishLevel(3);
    EXPECT_EQ(awards.Count("award_stars"), 1);
    EXPECT_TRUE(progress.ThreeStarMark);

    // Clearing the flag lets the same manager finish again. Without it the second call would be
    // ignored, and the unchanged trophy count would prove nothing.
    Manager().GameIsEnd = false;
    Manager().DoFinishLevel(3);
    EXPECT_EQ(awards.Count("award_stars"), 1);
    // The second finish did go through; only the trophy was held back, because the mark had been
    // saved by the first.
    EXPECT_EQ(progress.Stars.size(), 2U);
}

TEST_F(LevelClockTest, PauseStopsTheClockThroughTheTimeScale)
{
    Configure(GameManager::MODE_NORMAL);
    Play(1.0F);
    Manager().SetIsPause(true);
    EXPECT_FLOAT_EQ(world.GetClock().TimeScale, 0.0F);
    Step(60);
    EXPECT_FLOAT_EQ(Manager().PassedTime(), 1.0F);
    Manager().SetIsPause(false);
    EXPECT_FLOAT_EQ(world.GetClock().TimeScale, 1.0F);
    Step(60);
    // Sixty steps add about one second. The tolerance absorbs the rounding of many small frame
    // times.
    EXPECT_NEAR(Manager().PassedTime(), 2.0F, 1e-3F);
}

TEST_F(LevelClockTest, TheTimeScoreIsTheWholeSecondsBetweenBarAndClock)
{
    Configure(GameManager::MODE_NORMAL);
    // 130.6 is 10.6 s past the 120 s bar, which scores 10. The later 119.5 is only half a second
    // away, adds 0 and leaves the score at 10.
    Manager().time = 130.6F;
    Manager().AddTimeScore();
    EXPECT_EQ(Manager().Scores(), 10);
    Manager().time = 119.5F;
    Manager().AddTimeScore();
    EXPECT_EQ(Manager().Scores(), 10);
}

TEST_F(LevelClockTest, ATimeScoreBeyondTheIntRangeSaturates)
{
    Configure(GameManager::MODE_NORMAL);
    // The difference is far beyond what an int can hold, and converting such a float directly is
    // undefined in C++. The second call checks that adding to a full score does not overflow
    // either.
    Manager().LevelTime = std::numeric_limits<float>::max();
    Manager().AddTimeScore();
    EXPECT_EQ(Manager().Scores(), std::numeric_limits<int>::max());
    Manager().AddTimeScore();
    EXPECT_EQ(Manager().Scores(), std::numeric_limits<int>::max());
}

TEST_F(LevelClockTest, PassingALevelSetsTheClockJustInsideTheChosenStars)
{
    Configure(GameManager::MODE_NORMAL);
    Manager().DoPassLevel(2);
    // One second inside the limit: 80 - 1 = 79. That is still past the 60 s for three stars, so
    // exactly two are recorded.
    EXPECT_FLOAT_EQ(Manager().PassedTime(), 79.0F);
    ASSERT_EQ(progress.Stars.size(), 1U);
    EXPECT_EQ(progress.Stars[0].first, 2);
}

}  // namespace
}  // namespace orders_test
