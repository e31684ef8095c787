/*
 * Checks how the text of an action table becomes rows, and how a ConfigManager hands those rows to
 * routines that may ask before the table is there. The parameterised suites call ReadActionsTable
 * on short texts. The fixture tests give a manager a read that stays open until m_read.Released is
 * set, so a test can choose whether a question comes before or after the load, then step the world
 * and look at the Outcome. UseTable has to come before Ask.
 */
#include "game/level/ConfigManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "tests/game/level/Await.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
using clearway_test::Outcome;
using game::level::ConfigManager;
using game::level::PlayerAction;
using game::level::ReadActionsTable;
using game::level::Resource;
using Types = game::level::Resource::Types;
using Row = std::optional<PlayerAction>;

constexpr float FRAME = 1.0F / 60;
// Twelve columns, so a row under it needs eleven commas for its cells to line up; the first case
// has its 1 in the sixth cell, under Worker.
const std::string HEADINGS =
    "Key,Food,Stone,Wood,Gold,Worker,Jaison,Medea,Gem,Give_Item,Give_Amount,Duration\n";

struct RowCase
{
    std::string Name;
    std::string Table;
    std::string Key;
    PlayerAction Expected;
};

class ActionsTableRowTest : public testing::TestWithParam<RowCase>
{
};

TEST_P(ActionsTableRowTest, ReadsTheRow)
{
    const auto table = ReadActionsTable(GetParam().Table);
    ASSERT_FALSE(table.Error.has_value()) << *table.Error;
    ASSERT_TRUE(table.Actions.contains(GetParam().Key));
    const PlayerAction& row = table.Actions.at(GetParam().Key);
    // The costs are a vector, so their order counts as well as their kinds and numbers.
    EXPECT_EQ(row.NeedResources, GetParam().Expected.NeedResources);
    EXPECT_EQ(row.GetResources, GetParam().Expected.GetResources);
    EXPECT_EQ(row.Duration, GetParam().Expected.Duration);
}

// The cases mark how far lenient reading goes. Costs of 0, empty, "many" and -2 all vanish from
// the row. A Give_Item with an empty amount yields nothing, but with the amount "lots" it yields 0
// Gold. Of repeated Duration or Give_Item headings the right one counts, so 9 beats 1 and Stone
// beats Wood. The duration "soon" reads as 0, and 1e40, too large for a finite float, must not
// turn the table into an error.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    ActionsTableRowTest,
    testing::Values(RowCase{"FullRow",
                            HEADINGS + "act_take_wood01,,,,,1,,,,Wood,2,4\n",
                            "act_take_wood01",
                            {{Resource(Types::Worker, 1)}, Resource(Types::Wood, 2), 4.0F}},
                    RowCase{"ZeroEmptyAndTextCostsGiveNoEntry",
                            HEADINGS + "act_x,0,,many,-2,,,,,,,1.5\n",
                            "act_x",
                            {{}, std::nullopt, 1.5F}},
                    RowCase{"GiveItemWithoutAmountYieldsNothing",
                            HEADINGS + "act_x,1,,,,,,,,Food,,2\n",
                            "act_x",
                            {{Resource(Types::Food, 1)}, std::nullopt, 2.0F}},
                    RowCase{"UnreadableAmountYieldsZero",
                            HEADINGS + "act_x,,,,,,,,,Gold,lots,2\n",
                            "act_x",
                            {{}, Resource(Types::Gold, 0), 2.0F}},
                    RowCase{"CostsFollowTheHeadingOrder",
                            "Key,Wood,Medea,Food,Duration\nact_x,3,1,2,5\n",
                            "act_x",
                            {{Resource(Types::Wood, 3), Resource(Types::Medea, 1), Resource(Types::Food, 2)},
                             std::nullopt,
                             5.0F}},
                    RowCase{"LowerCaseKindIsNoCostColumn",
                            "Key,food,Food,Duration\nact_x,7,2,1\n",
                            "act_x",
                            {{Resource(Types::Food, 2)}, std::nullopt, 1.0F}},
                    RowCase{"RightmostRepeatedHeadingWins",
                            "Key,Duration,Give_Item,Give_Amount,Give_Item,Duration\nact_x,1,Wood,3,Stone,9\n",
                            "act_x",
                            {{}, Resource(Types::Stone, 3), 9.0F}},
                    RowCase{"CarriageReturnsReadLikeLineFeeds",
                            "Key,Gem,Give_Item,Give_Amount,Duration\r\nact_x, 2 ,Gem,+1,0.25\r\n",
                            "act_x",
                            {{Resource(Types::Gem, 2)}, Resource(Types::Gem, 1), 0.25F}},
                    RowCase{"QuotedCellsAreRead",
                            "Key,Wood,Duration\n\"act_x\",\"4\",\"3.5\"\n",
                            "act_x",
                            {{Resource(Types::Wood, 4)}, std::nullopt, 3.5F}},
                    RowCase{"UnreadableDurationCountsZero",
                            "Key,Duration\nact_x,soon\nact_y,1e40\n",
                            "act_x",
                            {{}, std::nullopt, 0.0F}}),
    [](const testing::TestParamInfo<RowCase>& testCase) { return testCase.param.Name; });

// Three rows follow the heading: one with an empty key, one good and one blank. Just act_a is
// kept, and there is no error.
TEST(ActionsTable, RowsWithoutKeyAreSkippedAndEmptyTextIsAnEmptyTable)
{
    const auto table = ReadActionsTable("Key,Duration\n,5\nact_a,1\n\n");
    EXPECT_FALSE(table.Error.has_value());
    EXPECT_EQ(table.Actions.size(), 1U);
    const auto empty = ReadActionsTable("");
    EXPECT_FALSE(empty.Error.has_value());
    EXPECT_TRUE(empty.Actions.empty());
}

struct ErrorCase
{
    std::string Name;
    std::string Table;
    std::string Error;
    // Rows read before the faulty line, which stay in the table beside the error.
    std::size_t RowsKept;
};

class ActionsTableErrorTest : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ActionsTableErrorTest, StopsNamingTheLineAndKeepsEarlierRows)
{
    const auto table = ReadActionsTable(GetParam().Table);
    ASSERT_TRUE(table.Error.has_value());
    EXPECT_EQ(*table.Error, GetParam().Error);
    EXPECT_EQ(table.Actions.size(), GetParam().RowsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Errors,
    ActionsTableErrorTest,
    testing::Values(ErrorCase{"KindHeadingTwice", "Key,Wood,Food,Wood,Duration\nact_a,1,1,1,1\n",
                              "line 1: the heading \"Wood\" stands in columns 2 and 4", 0},
                    ErrorCase{"KeyTwice", "Key,Duration\nact_a,1\nact_b,2\nact_a,3\nact_c,4\n",
                              "line 4: the action key \"act_a\" stands twice", 2},
                    ErrorCase{"GiveKindUnknown",
                              "Key,Give_Item,Give_Amount,Duration\nact_a,Wood,1,1\nact_b,Banana,1,1\n",
                              "line 3: the Give_Item \"Banana\" of \"act_b\" is no resource kind", 1},
                    ErrorCase{"NoDurationColumn", "Key,Wood\nact_a,1\n",
                              "line 2: the table has no \"Duration\" column", 0}),
    [](const testing::TestParamInfo<ErrorCase>& testCase) { return testCase.param.Name; });

// A read held back until the test lets it finish.
struct HeldRead
{
    // No value plays a file that could not be read.
    std::optional<std::string> Text;
    bool Released = false;
};

// Checks the flag once per frame, and does not suspend if it is already set. The read is passed as
// a pointer because the flag changes while this routine is suspended, so the HeldRead has to
// outlive it. The path is ignored.
engine::Task<std::optional<std::string>> WaitForRelease(HeldRead* read, std::string)
{
    while (!read->Released)
    {
        co_await engine::NextFrame();
    }
    co_return read->Text;
}

class ConfigManagerTest : public testing::Test
{
protected:
    void UseTable(std::optional<std::string> text)
    {
        m_read.Text = std::move(text);
        HeldRead* read = &m_read;
        m_table.emplace(m_world, [read](std::string path) { return WaitForRelease(read, std::move(path)); });
    }

    // Outcomes stay put while their routines may still write to them.
    Outcome<Row>& Ask(const std::string& key)
    {
        // Adding to the end of a deque leaves references to its elements valid, where a growing
        // vector would move them.
        Outcome<Row>& outcome = m_outcomes.emplace_back();
        clearway_test::Start(m_world, m_table->GetPlayerActionAsync(key), outcome);
        return outcome;
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_world.Step(FRAME, FRAME);
        }
    }

    // Declared first and so destroyed last: the manager is built with this world and goes before
    // it.
    engine::World m_world;
    HeldRead m_read;
    std::deque<Outcome<Row>> m_outcomes;
    std::optional<ConfigManager> m_table;
};

TEST_F(ConfigManagerTest, LoadedTableAnswersInsideTheCallersStep)
{
    UseTable("Key,Wood,Duration\nact_a,2,4\n");
    m_read.Released = true;
    Step(1);
    ASSERT_TRUE(m_table->Loaded());
    // No step lies between the question and the check, so the routine has to run to its end as it
    // is started.
    const auto& outcome = Ask("act_a");
    ASSERT_TRUE(outcome.Done);
    ASSERT_TRUE(outcome.Value->has_value());
    EXPECT_EQ((*outcome.Value)->Duration, 4.0F);
    EXPECT_EQ(m_table->GetDurationAction("act_a"), 4.0F);
}

TEST_F(ConfigManagerTest, EarlyQuestionIsAnsweredInTheFrameTheLoadEnds)
{
    UseTable("Key,Wood,Duration\nact_a,2,4\n");
    const auto& early = Ask("act_a");
    // This call does not wait: without a loaded table it returns 0 at once.
    EXPECT_EQ(m_table->GetDurationAction("act_a"), 0.0F);
    Step(30);
    EXPECT_FALSE(early.Done);
    m_read.Released = true;
    Step(1);
    EXPECT_TRUE(m_table->Loaded());
    // The waiting routine is given one more step after the load before its answer is demanded.
    Step(1);
    ASSERT_TRUE(early.Done);
    EXPECT_EQ((*early.Value)->NeedResources, (std::vector<Resource>{Resource(Types::Wood, 2)}));
}

TEST_F(ConfigManagerTest, FailedLoadEndsEveryWaitAtOnceWithOneError)
{
    UseTable("Key,Duration\nact_a,1\nact_a,2\n");
    const auto& waiting = Ask("act_a");
    engine::log::Capture log;
    m_read.Released = true;
    Step(2);
    EXPECT_TRUE(m_table->LoadEnded());
    EXPECT_FALSE(m_table->Loaded());
    ASSERT_TRUE(waiting.Done);
    // The rows before the error are kept.
    EXPECT_EQ((*waiting.Value)->Duration, 1.0F);
    ASSERT_EQ(log.Count(engine::log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("line 3: the action key \"act_a\" stands twice"));
    // After a failed load a question ends without a step too, even for a key that was not read.
    EXPECT_TRUE(Ask("act_b").Done);
}

TEST_F(ConfigManagerTest, UnreadableFileIsAnErrorAndAnEmptyTable)
{
    UseTable(std::nullopt);
    engine::log::Capture log;
    m_read.Released = true;
    Step(2);
    EXPECT_TRUE(m_table->LoadEnded());
    EXPECT_TRUE(m_table->Actions().empty());
    EXPECT_EQ(log.Count(engine::log::Level::Error, "Configs/Actions.csv"), 1);
    const auto& outcome = Ask("act_a");
    ASSERT_TRUE(outcome.Done);
    EXPECT_FALSE(outcome.Value->has_value());
}

TEST_F(ConfigManagerTest, WaitGivesUpAfterEighteenSecondsOfRealTime)
{
    UseTable("Key,Duration\nact_a,1\n");
    const auto& waiting = Ask("act_a");
    // Real time runs on while the game is paused.
    m_world.GetClock().TimeScale = 0.0F;
    // At 60 steps a second, 1078 steps make about 17.97 seconds, and the 3 below bring it to 1081,
    // about 18.02. The gap on both sides leaves room for the rounding of FRAME. The read is never
    // released, so the time limit has to end the wait.
    Step(60 * 18 - 2);
    EXPECT_FALSE(waiting.Done);
    Step(3);
    ASSERT_TRUE(waiting.Done);
    EXPECT_FALSE(waiting.Value->has_value());
}

TEST_F(ConfigManagerTest, ReturnedRowsAreCopies)
{
    UseTable("Key,Wood,Duration\nact_a,2,4\n");
    m_read.Released = true;
    Step(1);
    auto& first = Ask("act_a");
    (*first.Value)->NeedResources[0].Count = 99;
    (*first.Value)->NeedResources.emplace_back(Types::Gold, 1);
    const auto& second = Ask("act_a");
    EXPECT_EQ((*second.Value)->NeedResources, (std::vector<Resource>{Resource(Types::Wood, 2)}));
    // A key that is not in the table ends with an empty answer and a duration of 0.
    EXPECT_FALSE(Ask("act_missing").Value->has_value());
    EXPECT_EQ(m_table->GetDurationAction("act_missing"), 0.0F);
}

TEST(ConfigManager, ShippedTableLoadsFromThePackagedData)
{
    engine::World world;
    const std::filesystem::path root(CLEARWAY_SOURCE_DIR);
    engine::Packaged packaged(clearway::test::TestDataRoot(), root / "assets");
    world.Provide(&packaged);
    // The packaged data and the capture are both in place before Instance() is called, because no
    // frame is stepped: the table has to be loaded as that call returns.
    engine::log::Capture log;
    const ConfigManager& table = ConfigManager::Instance();
    EXPECT_EQ(&ConfigManager::Instance(), &table);
    EXPECT_TRUE(table.Loaded());
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
    for (const char* key :
         {"act_take_wood01", "act_take_food01", "act_clear_rock01", "act_clear_thorns01", "act_build_tent01"})
    {
        EXPECT_TRUE(table.Actions().contains(key)) << key;
    }
    EXPECT_EQ(table.Actions().at("act_clear_thorns01").NeedResources,
              (std::vector<Resource>{Resource(Types::Jaison, 1)}));
}

TEST(Resource, TextFormAndNames)
{
    EXPECT_EQ(Resource(Types::Jaison, 1).ToString(), "Jaison - 1");
    EXPECT_EQ(Resource::TypeFromName("Gem"), Types::Gem);
    EXPECT_FALSE(Resource::TypeFromName("gem").has_value());
}

}  // namespace
