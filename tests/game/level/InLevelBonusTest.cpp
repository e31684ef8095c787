#include "engine/audio/RecordingAudioDevice.h"
#include "game/level/GameManager.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::GameBonusTypes;
using game::level::GameManager;

// The bonus bars as the interface is told to show them: (bar, value, max, filling).
class BarGui final : public game::level::IGameGUIManager
{
public:
    using Call = std::tuple<std::string, float, float, bool>;
    std::vector<Call> Calls;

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
};

// A started level whose four bonuses charge over 60, 40, 80 and 100 s and run 20 s each; a test
// says which ones the level offers. Frames are a quarter second, exact in binary.
class InLevelBonusTest : protected level_audio_test::RecordingAudio, public LevelWorldTest
{
protected:
    InLevelBonusTest()
        : camp(MakeCamp({0.0F, 0.0F}, {}, 2))
    {
        const std::filesystem::path click =
            std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets/Sfx/buttonclick.wav";
        std::filesystem::create_directories(root / "assets" / "Sfx");
        std::filesystem::copy_file(click, root / "assets" / "Sfx" / "bonus_ready.wav");
        std::filesystem::copy_file(click, root / "assets" / "Sfx" / "bonus_used.wav");
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IGameGUIManager>(&bars);
        GameManager& m = Manager();
        m.resourceBonusCooldown = 60.0F;
        m.speedBonusCooldown = 40.0F;
        m.workerBonusCooldown = 80.0F;
        m.workBonusCooldown = 100.0F;
        m.resourceBonusDuration = m.speedBonusDuration = m.workerBonusDuration = m.workBonusDuration = 20.0F;
        m.OnBonusCameAvailable.Add([this](const std::string& name) { available.push_back(name); });
        m.OnBonusCameActive.Add([this](const std::string& name) { active.push_back(name); });
        FinishBuild();
    }

    void Offer(bool resource, bool speed, bool worker, bool work)
    {
        GameManager& m = Manager();
        m.ResourceBonusNeed = resource;
        m.SpeedBonusNeed = speed;
        m.WorkerBonusNeed = worker;
        m.WorkBonusNeed = work;
        m.SetIsPause(false);
        m.StartLevel();
    }

    void Play(float seconds)
    {
        constexpr float QUARTER = 0.25F;
        for (int i = 0; i < static_cast<int>(seconds / QUARTER); ++i)
        {
            world.Step(QUARTER, QUARTER);
        }
    }

    [[nodiscard]] int Played(std::string_view sound) const
    {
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
    Manager().TryActiveResourceBonus();
    EXPECT_EQ(Manager().Scores(), 0);
    EXPECT_TRUE(available.empty());
    Play(0.25F);
    EXPECT_EQ(bars.Calls.back(), (BarGui::Call{"Resource", c.Full, c.Full, true}));
    EXPECT_EQ(available, (std::vector<std::string>{"Resource"}));
    Play(1.0F);
    // The ready sound once, the event every frame the bar stays full.
    EXPECT_EQ(Played("bonus_ready"), 1);
    EXPECT_EQ(available.size(), 5U);

    Manager().TryActiveResourceBonus();
    EXPECT_EQ(Manager().Scores(), c.Score);
    EXPECT_TRUE(Manager().ResourceBonusActive);
    EXPECT_EQ(Manager().resourceCooldownBonusDown, 0.0F);
    EXPECT_EQ(active, (std::vector<std::string>{"Resource"}));
    EXPECT_EQ(Played("bonus_used"), 1);
    // Spent while active: nothing more.
    Manager().resourceCooldownBonusDown = c.Full;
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
    Manager().FillBonuses();
    Manager().TryActiveWorkBonus();
    Play(c.Runs - 0.25F);
    EXPECT_TRUE(Manager().WorkBonusActive);
    EXPECT_EQ(bars.Calls.back(), (BarGui::Call{"Work", 0.25F, c.Runs, false}));
    Play(0.25F);
    EXPECT_FALSE(Manager().WorkBonusActive);
    Play(0.25F);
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
    m.resourceCooldownBonusDown = 60.0F;
    m.speedCooldownBonusDown = 40.0F;
    m.workerCooldownBonusDown = 24.0F;
    m.workCooldownBonusDown = 0.0F;
    m.TryActiveSpeedBonus();
    EXPECT_TRUE(m.SpeedBonusActive);
    EXPECT_EQ(m.resourceCooldownBonusDown, 30.0F);
    EXPECT_EQ(m.speedCooldownBonusDown, 0.0F);
    // Not offered, yet drained too.
    EXPECT_EQ(m.workerCooldownBonusDown, 0.0F);
    EXPECT_EQ(m.workCooldownBonusDown, 0.0F);
}

TEST_F(InLevelBonusTest, TheWorkerBonusHousesOneWorkerMoreWhileItRuns)
{
    Offer(false, false, true, false);
    ASSERT_EQ(camp.MaxCharacters(), 2);
    Manager().FillBonuses();
    Manager().TryActiveWorkerBonus();
    EXPECT_EQ(camp.MaxCharacters(), 3);
    Play(19.75F);
    EXPECT_EQ(camp.MaxCharacters(), 3);
    Play(0.25F);
    EXPECT_EQ(camp.MaxCharacters(), 2);
}

TEST_F(InLevelBonusTest, AFillByPercentKeepsAFullBarFullAndGivesAnActiveOneAHeadStart)
{
    Offer(true, false, false, true);
    GameManager& m = Manager();
    m.FillBonuses();
    m.TryActiveWorkBonus();
    m.resourceCooldownBonusDown = 60.0F;
    m.speedCooldownBonusDown = 10.0F;
    m.AddFillBonusPrecent(25.0F);
    EXPECT_EQ(m.resourceCooldownBonusDown, 60.0F);
    EXPECT_EQ(m.workCooldownBonusDown, 25.0F);
    // Not offered: untouched.
    EXPECT_EQ(m.speedCooldownBonusDown, 10.0F);
    Play(20.0F);
    ASSERT_FALSE(m.WorkBonusActive);
    Play(0.25F);
    EXPECT_EQ(m.workCooldownBonusDown, 25.25F);
}

TEST_F(InLevelBonusTest, APausedLevelNeitherChargesNorRunsDown)
{
    Offer(true, false, false, true);
    GameManager& m = Manager();
    m.workCooldownBonusDown = 100.0F;
    m.TryActiveWorkBonus();
    Play(5.0F);
    const float charge = m.resourceCooldownBonusDown;
    const float left = m.workDurationBonusDown;
    m.SetIsPause(true);
    Play(30.0F);
    EXPECT_EQ(m.resourceCooldownBonusDown, charge);
    EXPECT_EQ(m.workDurationBonusDown, left);
    EXPECT_TRUE(m.WorkBonusActive);
}

}  // namespace
}  // namespace level_world_test
