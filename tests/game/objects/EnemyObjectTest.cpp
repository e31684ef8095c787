/*
 * Runs enemy fights in a simulated world and checks their cost, timing, score, sound, award and
 * task progress. The fixture writes an action table and copies two sound clips under its own root,
 * builds the world and steps it until the table has loaded. A test then spawns an enemy, starts
 * one routine per fighter and advances the clock. Bonuses are switched on before the spawn,
 * because the cost fetched by the enemy is compared with the lowered one. The level tasks are set
 * before the world is finished, and their order fixes the index under which progress is read back.
 */
#include "game/objects/EnemyObject.h"

#include "engine/anim/Animator.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "game/level/ConfigManager.h"
#include "game/level/LevelTaskController.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::objects::EnemyObject;
using ResourceList = std::vector<Resource>;

// The characters' columns come first, so the cost cut takes from the crew first.
constexpr const char* ACTIONS = "Key,Worker,Jaison,Food,Stone,Wood,Gold,Gem,Give_Item,Give_Amount,Duration\n"
                                "act_kill_cyclops01,2,,6,,,,,,,5\n"
                                "act_kill_ghost01,,1,,,2,,,,,3\n";

// The factor shortens the fight by division: 5 s / 1.25 = 4 s. Other prize types get 1.0, so
// asking for the wrong type would leave the fight at 5 s and fail the sword test.
class Sword final : public game::level::ISlotUtils
{
public:
    float GetSlotPrizeValue(game::level::SlotPrizeType prizeType) override
    {
        return prizeType == game::level::SlotPrizeType::Sword ? 1.25F : 1.0F;
    }
};

class TitleGui final : public game::level::IGameGUIManager
{
public:
    std::vector<std::string> Titles;

    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void ShowActionInfo(const std::string& title,
                        const std::vector<Resource>& /*required*/,
                        const std::vector<Resource>& income,
                        game::level::BaseInObject* /*obj*/) override
    {
        // A non-empty income leaves a visible suffix, so comparing one string checks both the
        // title and the absence of a reward.
        Titles.push_back(title + (income.empty() ? "" : " with income"));
    }
};

// Base classes are built in the order listed and torn down in reverse, so the audio recorder
// exists before the world fixture and outlives it.
class EnemyTest : protected level_audio_test::RecordingAudio, public LevelWorldTest
{
protected:
    EnemyTest()
    {
        std::filesystem::create_directories(root / "data" / "Configs");
        std::ofstream(root / "data" / "Configs" / "Actions.csv") << ACTIONS;
        std::filesystem::create_directories(root / "assets" / "Sfx");
        // copy_file throws when the source is missing or the target already exists, so a renamed
        // clip stops the fixture here instead of showing up later as a missing sound.
        for (const char* sound : {"enemy_die", "ghost_die"})
        {
            std::filesystem::copy_file(std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets" / "Sfx"
                                           / (std::string(sound) + ".wav"),
                                       root / "assets" / "Sfx" / (std::string(sound) + ".wav"));
        }
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IGameGUIManager>(&titles);
        game::level::Level level;
        level.Task1 = game::level::Task{"act_kill_cyclops01", 1};
        level.Task2 = game::level::Task{"act_kill_ghost01", 1};
        game::level::LevelTaskController::I().DoInit(level);
        FinishBuild();
        auto& config = game::level::ConfigManager::Instance();
        // Loading advances as the world steps, so it has to be pumped. The cap of 600 steps keeps
        // a load that does not finish from hanging the test run.
        for (int i = 0; i < 600 && !config.LoadEnded(); ++i)
        {
            Step();
        }
    }

    EnemyObject& Spawn(const std::string& key, EnemyObject::EnemyTypes type)
    {
        // The object name is the key without its prefix: "act_kill_ghost01" becomes "ghost01". The
        // key must be at least as long as the prefix, or substr throws.
        auto& enemy = MakeObject<EnemyObject>(key.substr(std::string("act_kill_").size()), {0.0F, 0.0F}, {},
                                              [&key, type](EnemyObject& e)
                                              {
                                                  e.keyAction = key;
                                                  e.enemyType = type;
                                                  auto& animator =
                                                      e.gameObject().AddComponent<engine::Animator>();
                                                  // This animator is made in code and has no
                                                  // parameters of its own, so the flag that the fight
                                                  // test reads back is added by hand.
                                                  animator.Parameters.push_back({"Attack"});
                                              });
        enemy.Available = true;
        return enemy;
    }

    // One character's fight; `done` is set when its routine ends.
    void StartFight(EnemyObject& enemy, bool* done)
    {
        static_cast<void>(world.Routines().Start(nullptr, Fight(&enemy, done)));
    }

    // A coroutine copies its parameters into its frame, but here two of them are pointers. The
    // bool behind `done` must therefore outlive the routine. It stays false both while a fighter
    // waits for the rest of the crew and while the fight runs.
    static engine::Routine Fight(EnemyObject* enemy, bool* done)
    {
        // Merely calling this callback fails the test, even with an empty list.
        co_await enemy->Use([](ResourceList) { ADD_FAILURE() << "a fight gives no reward"; });
        *done = true;
    }

    [[nodiscard]] std::vector<std::string> Sounds() const
    {
        std::vector<std::string> names;
        for (const auto& record : audio.Played())
        {
            names.push_back(record.Clip);
        }
        return names;
    }

    TitleGui titles;
};

struct CutCase
{
    std::string Name;
    ResourceList Cost;
    ResourceList Cut;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// its type.
void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.Name;
}

class EnemyCostCutTest : public EnemyTest, public ::testing::WithParamInterface<CutCase>
{
};

// The first call, without the bonus, must leave the list untouched; that also lets the second call
// start from the original cost.
TEST_P(EnemyCostCutTest, AQuarterOfTheUnitsComesOffInListOrderKeepingEachEntryAtOne)
{
    const CutCase& c = GetParam();
    ResourceList cost = c.Cost;
    EnemyObject::UpdateRequiredResourcesWithBonus(cost);
    EXPECT_EQ(cost, c.Cost) << "without the bonus";
    bonuses.Active.insert(game::level::GameBonusTypes::EnemyCost);
    EnemyObject::UpdateRequiredResourcesWithBonus(cost);
    EXPECT_EQ(cost, c.Cut);
}

// The cut walks the list and takes what an entry can spare above one before moving on. With 13
// units, three come off: workers go from 3 to 1, and gold gives the third. With 14, the lone
// worker is passed over and gold gives four, 13 to 9. Four single units would owe one, but no
// entry can spare it, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Costs,
    EnemyCostCutTest,
    ::testing::Values(
        // 13 units: 3.25 gives 3.
        CutCase{"CrewFirst", {{Types::Worker, 3}, {Types::Gold, 10}}, {{Types::Worker, 1}, {Types::Gold, 9}}},
        CutCase{"TwoOfEight", {{Types::Worker, 2}, {Types::Food, 6}}, {{Types::Worker, 1}, {Types::Food, 5}}},
        // 10 units: 2.5 goes to the even 2, not 3.
        CutCase{
            "HalfToEvenDown", {{Types::Food, 5}, {Types::Worker, 5}}, {{Types::Food, 3}, {Types::Worker, 5}}},
        // 14 units: 3.5 goes to the even 4.
        CutCase{
            "HalfToEvenUp", {{Types::Worker, 1}, {Types::Gold, 13}}, {{Types::Worker, 1}, {Types::Gold, 9}}},
        CutCase{"OnesAreNeverLowered",
                {{Types::Worker, 1}, {Types::Jaison, 1}, {Types::Food, 1}, {Types::Gold, 1}},
                {{Types::Worker, 1}, {Types::Jaison, 1}, {Types::Food, 1}, {Types::Gold, 1}}}),
    [](const ::testing::TestParamInfo<CutCase>& testCase) { return testCase.param.Name; });

struct FightCase
{
    std::string Name;
    std::string Key;
    EnemyObject::EnemyTypes Type = EnemyObject::EnemyTypes::Ciclop;
    bool Bonus = false;
    ResourceList Cost;
    // Ten points a unit of the cost actually paid, characters included: 2 workers and 6 food give
    // 80, and the lowered 1 and 5 give 60.
    int Score = 0;
    std::string Sound;
};

void PrintTo(const FightCase& c, std::ostream* out)
{
    *out << c.Name;
}

class EnemyFightTest : public EnemyTest, public ::testing::WithParamInterface<FightCase>
{
};

TEST_P(EnemyFightTest, TheCrewWinsTenPointsAUnitAVictoryAndTheDeathSoundAndTheWayOpens)
{
    const FightCase& c = GetParam();
    if (c.Bonus)
    {
        bonuses.Active.insert(game::level::GameBonusTypes::EnemyCost);
    }
    EnemyObject& enemy = Spawn(c.Key, c.Type);
    // The enemy is destroyed by its own defeat, so its lifetime is watched through a Ref, which
    // can be asked whether its target is still alive.
    const engine::Ref<EnemyObject> ref = &enemy;
    ASSERT_TRUE(enemy.ActionFetched());
    ASSERT_EQ(enemy.RequiredResources, c.Cost);
    // The crew size follows the fetched cost, so the bonus turns the two-worker cyclops fight into
    // a single-worker one and skips the waiting branch below.
    const int crew = enemy.CountCharacters();
    int heard = 0;
    enemy.SubscribeOnDestroyed([&heard](const game::level::NodePtr&) { ++heard; }, this);
    const auto* animator = enemy.GetComponent<engine::Animator>();
    const int scoreBefore = Manager().scores;

    bool first = false;
    bool second = false;
    StartFight(enemy, &first);
    if (crew == 2)
    {
        Step(30);
        // The monster only strikes back once the whole crew stands before it.
        EXPECT_FALSE(animator->GetBool("Attack"));
        StartFight(enemy, &second);
    }
    // No step lies between the last StartFight and this check: the routine runs up to its first
    // wait inside Start, so the flag is already set.
    EXPECT_TRUE(animator->GetBool("Attack"));
    // The clock starts when the crew is complete. Had the first worker's half second of waiting
    // counted, a 5 s fight would be over by now, at 5.4 s. The next 0.2 s carry it past the end.
    StepSeconds(enemy.DurationWork - 0.1F);
    EXPECT_TRUE(ref.alive());
    StepSeconds(0.2F);
    EXPECT_TRUE(first);
    // With a crew of one the second routine is not started, so its flag must still be false.
    EXPECT_EQ(second, crew == 2);

    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(enemy.Node->IsFree);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Manager().scores - scoreBefore, c.Score);
    EXPECT_EQ(awards.Calls, (std::vector<std::pair<std::string, int>>{{"award_victory", 1}}));
    // The fixture puts the cyclops in Task1, read at index 0, and the ghost in Task2, at index 1.
    EXPECT_EQ(game::level::LevelTaskController::I().Tasks().at(c.Key == "act_kill_ghost01" ? 1 : 0).Value, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{c.Sound}));
}

INSTANTIATE_TEST_SUITE_P(
    Fights,
    EnemyFightTest,
    ::testing::Values(FightCase{"CyclopsByTwo",
                                "act_kill_cyclops01",
                                EnemyObject::EnemyTypes::Ciclop,
                                false,
                                {{Types::Worker, 2}, {Types::Food, 6}},
                                80,
                                "enemy_die"},
                      // The bonus takes a worker and a food: one worker fights, for fewer points.
                      FightCase{"CyclopsWithTheBonus",
                                "act_kill_cyclops01",
                                EnemyObject::EnemyTypes::Ciclop,
                                true,
                                {{Types::Worker, 1}, {Types::Food, 5}},
                                60,
                                "enemy_die"},
                      FightCase{"Ghost",
                                "act_kill_ghost01",
                                EnemyObject::EnemyTypes::Ghost,
                                false,
                                {{Types::Jaison, 1}, {Types::Wood, 2}},
                                30,
                                "ghost_die"}),
    [](const ::testing::TestParamInfo<FightCase>& testCase) { return testCase.param.Name; });

// The cost bonus is there to bring the crew down to one, so a single routine can finish the fight.
// The checks at 3.9 s and 4.1 s bracket the expected 4 s.
TEST_F(EnemyTest, TheSwordShortensAFiveSecondFightToFour)
{
    Sword sword;
    world.Provide<game::level::ISlotUtils>(&sword);
    bonuses.Active.insert(game::level::GameBonusTypes::EnemyCost);
    EnemyObject& enemy = Spawn("act_kill_cyclops01", EnemyObject::EnemyTypes::Ciclop);
    ASSERT_EQ(enemy.CountCharacters(), 1);
    bool done = false;
    StartFight(enemy, &done);
    StepSeconds(3.9F);
    EXPECT_FALSE(done);
    StepSeconds(0.2F);
    EXPECT_TRUE(done);
}

// The key has no row in the table, so the values set in the setup callback must survive. Spawn is
// not used, since this test needs its own cost and time.
TEST_F(EnemyTest, AMissingKeyKeepsTheTemplatesCostAndTimeAndSaysSo)
{
    engine::log::Capture log;
    auto& enemy = MakeObject<EnemyObject>("troll01", {0.0F, 0.0F}, {},
                                          [](EnemyObject& e)
                                          {
                                              e.keyAction = "act_kill_troll01";
                                              e.RequiredResources = {{Types::Worker, 1}};
                                              e.DurationWork = 2.0F;
                                          });
    Step(2);
    EXPECT_FALSE(enemy.ActionFetched());
    EXPECT_EQ(enemy.RequiredResources, (ResourceList{{Types::Worker, 1}}));
    EXPECT_FLOAT_EQ(enemy.DurationWork, 2.0F);
    EXPECT_GE(log.Count(engine::log::Level::Error), 1);
}

TEST_F(EnemyTest, OnlyAnAvailableEnemyShowsItsTooltipWithNoIncome)
{
    EnemyObject& ghost = Spawn("act_kill_ghost01", EnemyObject::EnemyTypes::Ghost);
    // Spawn makes the enemy available, so that is undone first. Neither hovering nor clicking may
    // then add a title.
    ghost.Available = false;
    ghost.OnPointerEnter({});
    ghost.OnPointerClick({});
    EXPECT_TRUE(titles.Titles.empty());
    ghost.Available = true;
    ghost.OnPointerEnter({});
    EXPECT_EQ(titles.Titles, (std::vector<std::string>{"title_kill_ghost01"}));
}

}  // namespace
}  // namespace level_world_test
