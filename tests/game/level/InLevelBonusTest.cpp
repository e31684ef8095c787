/*
 * Plays a started level frame by frame and checks how its four bonuses charge, are spent, run down
 * and charge again. The fixture sets cooldowns and durations, Offer picks the bonuses and starts
 * the level, and Play steps the world. Results are read from the manager's bonus fields and from
 * recorders for bar updates, signals, events and sounds. Some tests write the charge fields
 * directly to reach a state without playing up to it.
 */
#include "engine/audio/RecordingAudioDevice.h"
#include "game/level/GameManager.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::GameBonusTypes;
using game::level::GameManager;
using game::level::LevelBonusType;

// The bonus bars as the interface is told to show them: (bar, value, max, filling), and the
// signals given to them: (signal, bar).
class BarGui final : public game::level::IGameGUIManager
{
public:
    using Call = std::tuple<std::string, float, float, bool>;
    using Signal = std::pair<std::string, LevelBonusType>;
    // One entry is added per bar update, so back() is the state shown last.
    std::vector<Call> Calls;
    std::vector<Signal> Signals;

    // The panel calls are required by the interface but have no bearing on these tests, so they
    // record nothing.
    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void UpdateResourceBar(float value, float max, bool isFill) override
    {
        Calls.emplace_back("Resource", value, max, isFill);
    }

    void UpdateSpeedBar(float value, float max, bool isFill) override
    {
        Calls.emplace_back("Speed", value, max, isFill);
    }

    void UpdateWorkerBar(float value, float max, bool isFill) override
    {
        Calls.emplace_back("Worker", value, max, isFill);
    }

    void UpdateWorkBar(float value, float max, bool isFill) override
    {
        Calls.emplace_back("Work", value, max, isFill);
    }

    void PingBonusBar(LevelBonusType type) override { Signals.emplace_back("Ping", type); }

    void StopBonusBarAnimation(LevelBonusType type) override { Signals.emplace_back("Stop", type); }

    void PlayBonusBarPuffEffect(LevelBonusType type) override { Signals.emplace_back("Puff", type); }
};

// A started level whose four bonuses charge over 60, 40, 80 and 100 s and run 20 s each; a test
// says which ones the level offers. Frames are a quarter second, exact in binary.
class InLevelBonusTest : protected level_audio_test::RecordingAudio, public LevelWorldTest
{
protected:
    InLevelBonusTest()
        : camp(MakeCamp({0.0F, 0.0F}, {}, 2))
    {
        // One short sound is copied under both names. The tests tell the two apart by clip name,
        // so the content does not matter.
        const std::filesystem::path click =
            std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets/Sfx/buttonclick.wav";
        std::filesystem::create_directories(root / "assets" / "Sfx");
        std::filesystem::copy_file(click, root / "assets" / "Sfx" / "bonus_ready.wav");
        std::filesystem::copy_file(click, root / "assets" / "Sfx" / "bonus_used.wav");
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IGameGUIManager>(&bars);
        GameManager& m = Manager();
        m.Bonuses.resourceBonusCooldown = 60.0F;
        m.Bonuses.speedBonusCooldown = 40.0F;
        m.Bonuses.workerBonusCooldown = 80.0F;
        m.Bonuses.workBonusCooldown = 100.0F;
        m.Bonuses.resourceBonusDuration = m.Bonuses.speedBonusDuration = m.Bonuses.workerBonusDuration =
            m.Bonuses.workBonusDuration = 20.0F;
        m.Bonuses.OnBonusCameAvailable.Add([this](const std::string& name) { available.push_back(name); });
        m.Bonuses.OnBonusCameActive.Add([this](const std::string& name) { active.push_back(name); });
        FinishBuild();
    }

    // Call this before Play, after any permanent bonus has been put into bonuses.Active. It also
    // lifts the pause, under which nothing charges.
    void Offer(bool resource, bool speed, bool worker, bool work)
    {
        GameManager& m = Manager();
        m.Bonuses.ResourceBonusNeed = resource;
        m.Bonuses.SpeedBonusNeed = speed;
        m.Bonuses.WorkerBonusNeed = worker;
        m.Bonuses.WorkBonusNeed = work;
        m.SetIsPause(false);
        m.StartLevel();
    }

    void Play(float seconds)
    {
        constexpr float QUARTER = 0.25F;
        // The cast drops a remainder, so pass multiples of a quarter second: 59.75 gives 239
        // frames. Sums of 0.25 carry no rounding error, which lets the tests compare times with
        // plain equality.
        for (int i = 0; i < static_cast<int>(seconds / QUARTER); ++i)
        {
            world.Step(QUARTER, QUARTER);
        }
    }

    [[nodiscard]] int Played(std::string_view sound) const
    {
        // Matches by part of the clip name, so a caller can leave out folder and extension.
        return static_cast<int>(std::count_if(audio.Played().begin(), audio.Played().end(),
                                              [sound](const auto& record)
                                              { return record.Clip.find(sound) != std::string::npos; }));
    }

    game::objects::CampObject& camp;
    BarGui bars;
    std::vector<std::string> available;
    std::vector<std::string> active;
};

struct ChargeCase
{
    std::string Name;
    bool ShorterCooldowns = false;
    // Seconds until the bar is full, with the permanent bonus already counted in: 60, or 54 when
    // cooldowns are a tenth shorter.
    float Full = 0.0F;
    int Score = 0;
};

void PrintTo(const ChargeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BonusChargeTest : public InLevelBonusTest, public ::testing::WithParamInterface<ChargeCase>
{
};

TEST_P(BonusChargeTest, TheBarFillsOverItsCooldownAndSpendingScoresTenPerSecondOfIt)
{
    const ChargeCase& c = GetParam();
    if (c.ShorterCooldowns)
    {
        bonuses.Active.insert(GameBonusTypes::LevelBonusCooldown);
    }
    Offer(true, false, false, false);
    Play(c.Full - 0.25F);
    // One frame before the bar is full the attempt must be refused without a score or an event.
    Manager().TryActiveResourceBonus();
    EXPECT_EQ(Manager().Scores(), 0);
    EXPECT_TRUE(available.empty());
    Play(0.25F);
    EXPECT_EQ(bars.Calls.back(), (BarGui::Call{"Resource", c.Full, c.Full, true}));
    EXPECT_EQ(available, (std::vector<std::string>{"Resource"}));
    Play(1.0F);
    // The ready sound and pulse once, the event every frame the bar stays full.
    EXPECT_EQ(Played("bonus_ready"), 1);
    EXPECT_EQ(bars.Signals, (std::vector<BarGui::Signal>{{"Ping", LevelBonusType::Resource}}));
    // One event came in the frame that filled the bar and four more in the following second: 1 + 4
    // = 5.
    EXPECT_EQ(available.size(), 5U);

    Manager().TryActiveResourceBonus();
    // Ten points per second of the cooldown in force: 60 gives 600, and the shortened 54 gives
    // 540.
    EXPECT_EQ(Manager().Scores(), c.Score);
    EXPECT_TRUE(Manager().Bonuses.ResourceBonusActive);
    EXPECT_EQ(Manager().Bonuses.resourceCooldownBonusDown, 0.0F);
    EXPECT_EQ(active, (std::vector<std::string>{"Resource"}));
    EXPECT_EQ(Played("bonus_used"), 1);
    EXPECT_EQ(bars.Signals.back(), (BarGui::Signal{"Stop", LevelBonusType::Resource}));
    // Spent while active: nothing more.
    Manager().Bonuses.resourceCooldownBonusDown = c.Full;
    // The charge was set to full by hand just before, so the refusal comes from the bonus still
    // running and not from an empty bar.
    Manager().TryActiveResourceBonus();
    EXPECT_EQ(Manager().Scores(), c.Score);
}

INSTANTIATE_TEST_SUITE_P(GameBonus,
                         BonusChargeTest,
                         ::testing::Values(ChargeCase{"Plain", false, 60.0F, 600},
                                           ChargeCase{"ShorterCooldowns", true, 54.0F, 540}),
                         [](const ::testing::TestParamInfo<ChargeCase>& testCase)
                         { return testCase.param.Name; });

struct DurationCase
{
    std::string Name;
    bool LongerBonuses = false;
    // Seconds a spent bonus lasts: the set 20, or 22 when bonuses run a tenth longer.
    float Runs = 0.0F;
};

void PrintTo(const DurationCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BonusDurationTest : public InLevelBonusTest, public ::testing::WithParamInterface<DurationCase>
{
};

TEST_P(BonusDurationTest, ASpentBonusRunsForItsDurationAndThenChargesAgain)
{
    const DurationCase& c = GetParam();
    if (c.LongerBonuses)
    {
        bonuses.Active.insert(GameBonusTypes::LevelBonusDuration);
    }
    Offer(false, false, false, true);
    // Fills the offered bar at once, which saves playing through the 100 s cooldown.
    Manager().FillBonuses();
    Manager().TryActiveWorkBonus();
    Play(c.Runs - 0.25F);
    EXPECT_TRUE(Manager().Bonuses.WorkBonusActive);
    // While the bonus runs, the same bar shows the time left out of the full duration, with the
    // filling flag off.
    EXPECT_EQ(bars.Calls.back(), (BarGui::Call{"Work", 0.25F, c.Runs, false}));
    Play(0.25F);
    EXPECT_FALSE(Manager().Bonuses.WorkBonusActive);
    Play(0.25F);
    // The frame that ends the bonus adds no charge. The next one does, so the bar reads 0.25 of
    // the cooldown of 100, filling again.
    EXPECT_EQ(bars.Calls.back(), (BarGui::Call{"Work", 0.25F, 100.0F, true}));
}

INSTANTIATE_TEST_SUITE_P(GameBonus,
                         BonusDurationTest,
                         ::testing::Values(DurationCase{"Plain", false, 20.0F},
                                           DurationCase{"LongerBonuses", true, 22.0F}),
                         [](const ::testing::TestParamInfo<DurationCase>& testCase)
                         { return testCase.param.Name; });

TEST_F(InLevelBonusTest, SpendingOneDrainsEachOtherByHalfItsOwnCooldown)
{
    Offer(true, true, false, true);
    GameManager& m = Manager();
    // The charges are picked to show each outcome of the drain: one bar with plenty, the one being
    // spent, one with less than half its cooldown and one already empty.
    m.Bonuses.resourceCooldownBonusDown = 60.0F;
    m.Bonuses.speedCooldownBonusDown = 40.0F;
    m.Bonuses.workerCooldownBonusDown = 24.0F;
    m.Bonuses.workCooldownBonusDown = 0.0F;
    m.TryActiveSpeedBonus();
    EXPECT_TRUE(m.Bonuses.SpeedBonusActive);
    // Half of the 60 s cooldown is taken: 60 - 30 = 30. The worker bar would fall to 24 - 40 = -16
    // and is held at 0 instead.
    EXPECT_EQ(m.Bonuses.resourceCooldownBonusDown, 30.0F);
    EXPECT_EQ(m.Bonuses.speedCooldownBonusDown, 0.0F);
    // Not offered, yet drained too.
    EXPECT_EQ(m.Bonuses.workerCooldownBonusDown, 0.0F);
    EXPECT_EQ(m.Bonuses.workCooldownBonusDown, 0.0F);
}

// The extra place exists only while the bonus runs, so both the capacity and the heads drawn at
// the camp must go up and come back down.
TEST_F(InLevelBonusTest, TheWorkerBonusHousesOneWorkerMoreWhileItRuns)
{
    Offer(false, false, true, false);
    ASSERT_EQ(camp.MaxCharacters(), 2);
    Manager().FillBonuses();
    Manager().TryActiveWorkerBonus();
    EXPECT_EQ(camp.MaxCharacters(), 3);
    EXPECT_EQ(camp.ShownHeads(), 3) << "the camp redraws its heads";
    // Leaves one frame of the 20 s, to show that the place is kept until the very end.
    Play(19.75F);
    EXPECT_EQ(camp.MaxCharacters(), 3);
    Play(0.25F);
    EXPECT_EQ(camp.MaxCharacters(), 2);
    EXPECT_EQ(camp.ShownHeads(), 2);
}

TEST_F(InLevelBonusTest, AFillByPercentKeepsAFullBarFullAndGivesAnActiveOneAHeadStart)
{
    Offer(true, false, false, true);
    GameManager& m = Manager();
    m.FillBonuses();
    m.TryActiveWorkBonus();
    // Spending the work bonus has drained this bar by half, so it is set to full again for the
    // fill to meet a full bar.
    m.Bonuses.resourceCooldownBonusDown = 60.0F;
    m.Bonuses.speedCooldownBonusDown = 10.0F;
    // The percentage is taken of each bonus's own cooldown. Work gets 25 of 100 even while it
    // runs; resource would reach 60 + 15 = 75 and is held at 60.
    m.AddFillBonusPrecent(25.0F);
    EXPECT_EQ(m.Bonuses.resourceCooldownBonusDown, 60.0F);
    EXPECT_EQ(m.Bonuses.workCooldownBonusDown, 25.0F);
    // Not offered: untouched and no puff.
    EXPECT_EQ(m.Bonuses.speedCooldownBonusDown, 10.0F);
    // A bar that was already full still gets its puff, so the effect marks the fill and not a
    // change of the charge.
    EXPECT_EQ(bars.Signals, (std::vector<BarGui::Signal>{{"Stop", LevelBonusType::Work},
                                                         {"Puff", LevelBonusType::Resource},
                                                         {"Puff", LevelBonusType::Work}}));
    Play(20.0F);
    ASSERT_FALSE(m.Bonuses.WorkBonusActive);
    Play(0.25F);
    // The head start lasted through the whole run, and the first charging frame adds to it: 25 +
    // 0.25.
    EXPECT_EQ(m.Bonuses.workCooldownBonusDown, 25.25F);
}

TEST_F(InLevelBonusTest, APausedLevelNeitherChargesNorRunsDown)
{
    Offer(true, false, false, true);
    GameManager& m = Manager();
    m.Bonuses.workCooldownBonusDown = 100.0F;
    m.TryActiveWorkBonus();
    Play(5.0F);
    // Both values are copied, because the fields themselves are compared again after the pause.
    const float charge = m.Bonuses.resourceCooldownBonusDown;
    const float left = m.Bonuses.workDurationBonusDown;
    m.SetIsPause(true);
    // Longer than the 20 s the bonus runs, so a countdown that ignored the pause would have ended
    // it by now.
    Play(30.0F);
    EXPECT_EQ(m.Bonuses.resourceCooldownBonusDown, charge);
    EXPECT_EQ(m.Bonuses.workDurationBonusDown, left);
    EXPECT_TRUE(m.Bonuses.WorkBonusActive);
}

}  // namespace
}  // namespace level_world_test
