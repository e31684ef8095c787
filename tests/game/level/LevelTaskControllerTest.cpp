/*
 * Exercises the counting of level tasks, from the targets in a Level to the events raised when
 * they are met. DoInit reads the targets and starts a progress record at zero for each one that
 * has a key; reports then either overwrite a record or add to it. Reaching the target raises an
 * update followed by a single completion, after which the record is frozen. The table feeds in
 * reports directly, while the last test lets stock changes in the game manager drive the same
 * records. All tests share one controller instance, so each calls DoInit with its own level first.
 */
#include "game/level/LevelTaskController.h"

#include "tests/game/level/LevelWorldFixture.h"

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

class LevelTaskControllerTest : public LevelWorldTest
{
};

using game::level::LevelTaskController;
using game::level::Task;

// One report to the tasks: a stock value set on a take key, or finished actions added.
struct Report
{
    // True sends the value through UpdateTaskSet, which replaces the progress; false sends it
    // through UpdateTask, which adds to it.
    bool Set;
    std::string Key;
    int Value;
};

struct TaskCase
{
    // It becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string Name;
    // Entry i fills task slot i, so there may be at most three; an empty optional leaves its slot
    // without a task.
    std::vector<std::optional<Task>> Targets;
    std::vector<Report> Reports;
    // "key value" of every progress record afterwards.
    std::vector<std::string> Progress;
    // Every event in order: "updated key value" and "complete key value".
    std::vector<std::string> Events;
    bool AllDone;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TaskCase; a failure then prints the case name instead of raw bytes.
void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TaskTable : public LevelTaskControllerTest, public ::testing::WithParamInterface<TaskCase>
{
};

TEST_P(TaskTable, ReportsMoveTheProgressAndRaiseTheEvents)
{
    const TaskCase& c = GetParam();
    game::level::Level level;
    std::optional<Task>* slots[] = {&level.Task1, &level.Task2, &level.Task3};
    for (std::size_t i = 0; i < c.Targets.size(); ++i)
    {
        *slots[i] = c.Targets[i];
    }
    LevelTaskController& tasks = LevelTaskController::I();
    tasks.DoInit(level);
    std::vector<std::string> events;
    // The listeners are added after DoInit, so the list holds only what the reports raise. Both
    // write to the same list, which lets the expectation check that an update comes before its
    // completion.
    tasks.OnTaskUpdated.Add([&events](const Task& t)
                            { events.push_back(fmt::format("updated {} {}", t.Key, t.Value)); });
    tasks.OnTaskComplete.Add([&events](const Task& t)
                             { events.push_back(fmt::format("complete {} {}", t.Key, t.Value)); });
    for (const Report& report : c.Reports)
    {
        if (report.Set)
        {
            tasks.UpdateTaskSet(report.Key, report.Value);
        }
        else
        {
            tasks.UpdateTask(report.Key, report.Value);
        }
    }
    std::vector<std::string> progress;
    for (const Task& record : tasks.Tasks())
    {
        progress.push_back(fmt::format("{} {}", record.Key, record.Value));
    }
    EXPECT_TRUE(tasks.TasksInited);
    EXPECT_EQ(progress, c.Progress);
    EXPECT_EQ(events, c.Events);
    EXPECT_EQ(tasks.AllTaskDone(), c.AllDone);
}

// In the first case the target is 20: the stock values 5, 12 and 8 are each copied, downwards too,
// 21 completes the task, and the later 3 is ignored, so the record stays at 21. Added progress is
// not cut to the target either: 0 + 2 against a target of 1 leaves 2. A task with an empty key
// gets no record, so that level has nothing open and counts as all done from the start.
INSTANTIATE_TEST_SUITE_P(
    LevelTaskController,
    TaskTable,
    ::testing::Values(
        TaskCase{"ATakeTaskFollowsTheStockUntilItFirstReachesTheTarget",
                 {Task{"act_take_wood", 20}},
                 {{true, "act_take_wood", 5},
                  {true, "act_take_wood", 12},
                  {true, "act_take_wood", 8},
                  {true, "act_take_wood", 21},
                  {true, "act_take_wood", 3}},
                 {"act_take_wood 21"},
                 {"updated act_take_wood 5", "updated act_take_wood 12", "updated act_take_wood 8",
                  "updated act_take_wood 21", "complete act_take_wood 21"},
                 true},
        TaskCase{
            "ReportsAfterCompletionChangeAndRaiseNothing",
            {Task{"act_clear_rock01", 1}, Task{"act_take_food", 5}},
            {{false, "act_clear_rock01", 1}, {false, "act_clear_rock01", 1}, {false, "act_clear_rock01", 3}},
            {"act_clear_rock01 1", "act_take_food 0"},
            {"updated act_clear_rock01 1", "complete act_clear_rock01 1"},
            false},
        TaskCase{"AnIncreasePastTheTargetCompletesAboveIt",
                 {Task{"act_build_tent01", 1}},
                 {{false, "act_build_tent01", 2}},
                 {"act_build_tent01 2"},
                 {"updated act_build_tent01 2", "complete act_build_tent01 2"},
                 true},
        TaskCase{"KeysNoTaskHasAreIgnoredAndKeysCompareExactly",
                 {Task{"act_clear_rock01", 2}},
                 {{false, "act_clear_rock02", 1}, {false, "ACT_CLEAR_ROCK01", 1}, {true, "act_take_gold", 9}},
                 {"act_clear_rock01 0"},
                 {},
                 false},
        TaskCase{"EveryTaskCompletesOnceAndTheLastMakesAllDone",
                 {Task{"act_take_wood", 4}, std::nullopt, Task{"act_clear_rock01", 1}},
                 {{true, "act_take_wood", 4}, {true, "act_take_wood", 6}, {false, "act_clear_rock01", 1}},
                 {"act_take_wood 4", "act_clear_rock01 1"},
                 {"updated act_take_wood 4", "complete act_take_wood 4", "updated act_clear_rock01 1",
                  "complete act_clear_rock01 1"},
                 true},
        TaskCase{"ALevelWithoutTasksOrWithEmptyKeysHasNothingOpen",
                 {Task{"", 3}, std::nullopt, std::nullopt},
                 {{false, "", 3}},
                 {},
                 {},
                 true}),
    [](const ::testing::TestParamInfo<TaskCase>& testCase) { return testCase.param.Name; });

// The unset second slot is skipped, so the third task moves up to index 1. The targets keep the
// task with the empty key but the progress records do not, so an index into one list need not fit
// the other.
TEST_F(LevelTaskControllerTest, TargetsKeepTheLevelsPresentTasksInOrder)
{
    game::level::Level level;
    level.Task1 = Task{"act_take_food", 3};
    level.Task3 = Task{"", 1};
    LevelTaskController::I().DoInit(level);
    ASSERT_EQ(LevelTaskController::I().TargetTasks().size(), 2U);
    EXPECT_EQ(LevelTaskController::I().TargetTasks()[1].Key, "");
    EXPECT_EQ(LevelTaskController::I().Tasks().size(), 1U);
}

TEST_F(LevelTaskControllerTest, TesterActionsCompleteOpenTasksOnly)
{
    game::level::Level level;
    level.Task1 = Task{"act_take_wood", 4};
    level.Task2 = Task{"act_clear_rock01", 2};
    level.Task3 = Task{"act_build_tent01", 1};
    LevelTaskController& tasks = LevelTaskController::I();
    tasks.DoInit(level);
    std::vector<std::string> completed;
    tasks.OnTaskComplete.Add([&completed](const Task& t) { completed.push_back(t.Key); });
    // The second task is finished first, so the completion order below differs from the slot
    // order.
    tasks.UpdateTask("act_clear_rock01", 2);
    // The wood task is the first one still open; its record is raised straight to its target of 4.
    tasks.DoFirstTask();
    EXPECT_EQ(tasks.Tasks()[0].Value, 4);
    tasks.DoAllTasks();
    EXPECT_EQ(completed, (std::vector<std::string>{"act_clear_rock01", "act_take_wood", "act_build_tent01"}));
    EXPECT_TRUE(tasks.AllTaskDone());
    // With nothing left open both calls raise no event, so the count stays at three.
    tasks.DoFirstTask();
    tasks.DoAllTasks();
    EXPECT_EQ(completed.size(), 3U);
}

// The record follows the stock through the manager's calls: adding 3 gives 3, and taking 2 gives
// 1. Setting the stock to 5 passes the target of 4 and completes the task.
TEST_F(LevelTaskControllerTest, TakeTasksFollowEveryStockChange)
{
    game::level::Level level;
    level.Task1 = Task{"act_take_wood", 4};
    LevelTaskController::I().DoInit(level);
    int completions = 0;
    LevelTaskController::I().OnTaskComplete.Add([&completions](const Task&) { ++completions; });
    Manager().AddResources(std::vector<Resource>{{Types::Wood, 3}}, true);
    EXPECT_EQ(LevelTaskController::I().Tasks()[0].Value, 3);
    Manager().TakeResources(std::vector<Resource>{{Types::Wood, 2}}, nullptr);
    EXPECT_EQ(LevelTaskController::I().Tasks()[0].Value, 1);
    Stock().SetResources(Types::Wood, 5);
    Manager().TakeResources(std::vector<Resource>{{Types::Wood, 5}}, nullptr);
    // The stock has just been emptied, yet the record still shows the 5 that completed it.
    EXPECT_EQ(LevelTaskController::I().Tasks()[0].Value, 5);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace level_world_test
