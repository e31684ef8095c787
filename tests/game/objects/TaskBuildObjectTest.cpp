// The oracle tower and the big portal: buildings that report their own task as it stands.
#include "game/objects/TaskBuildObject.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/game/level/RecordingAudio.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::objects::TaskBuildObject;

constexpr int TASK_BUILDING_LEVEL = 12;

struct KindCase
{
    std::string Name;
    std::string Site;
    std::string Built;
    std::string Task;
};

// RecordingAudio is listed first, so it is constructed before LevelFixture and destroyed after it.
// The constructor provides the audio device and the award recorder before SetUp builds the level.
class TaskBuildingTest : protected level_audio_test::RecordingAudio,
                         public LevelFixture,
                         public ::testing::WithParamInterface<KindCase>
{
protected:
    TaskBuildingTest()
    {
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IAwardHandler>(&awards);
    }

    void SetUp() override
    {
        const game::level::Level level = ReadSample(TASK_BUILDING_LEVEL);
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, TASK_BUILDING_LEVEL);
    }

    // First live building of that name, or null. The cast skips objects of other classes, so null
    // can also mean that the name belongs to something that is not a TaskBuildObject.
    static TaskBuildObject* Named(const std::string& name)
    {
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            auto* building = dynamic_cast<TaskBuildObject*>(entry.live());
            if (building != nullptr && building->Name() == name)
            {
                return building;
            }
        }
        return nullptr;
    }

    // -1 stands for a key the level has no task for, so a missing task cannot be taken for one
    // with progress 0.
    static int TaskProgress(const std::string& key)
    {
        const auto& tasks = game::level::LevelTaskController::I().Tasks();
        const auto it =
            std::find_if(tasks.begin(), tasks.end(), [&key](const auto& t) { return t.Key == key; });
        return it != tasks.end() ? it->Value : -1;
    }

    // The award calls are recorded as pairs with the name first; awards of other names are left
    // out of the count.
    [[nodiscard]] int Builder() const
    {
        return static_cast<int>(std::count_if(awards.Calls.begin(), awards.Calls.end(),
                                              [](const auto& c) { return c.first == "award_builder"; }));
    }

    level_world_test::RecordingAwards awards;
};

// Built through a tap by its crew: its task, one builder trophy step, 50 points and the built level.
TEST_P(TaskBuildingTest, BuildingItReportsItsOwnTaskAndPutsTheBuiltLevelInItsPlace)
{
    const KindCase& c = GetParam();
    TaskBuildObject* site = Named(c.Site);
    ASSERT_NE(site, nullptr);
    GameManager& manager = GameManager::I();
    manager.StartLevel();
    // Read after StartLevel, so the difference of 50 covers what happens from the tap on.
    const int score = manager.scores;
    manager.InputUserHandler().OnClickObject(*site);
    // The built level stands under a new name, so the wait looks that name up again at each test
    // rather than watching site, whose own name is no longer found at the end.
    ASSERT_TRUE(StepUntil([&c] { return Named(c.Built) != nullptr; }, 60 * 30));
    EXPECT_EQ(TaskProgress(c.Task), 1);
    EXPECT_EQ(Builder(), 1);
    EXPECT_EQ(manager.scores - score, 50);
    EXPECT_EQ(Named(c.Site), nullptr);
}

// A level-2 upgrade still reports the key unchanged, not one suffixed "02", and scores 100.
TEST_P(TaskBuildingTest, AHigherLevelReportsTheSameTaskAndScoresFiftyALevel)
{
    const KindCase& c = GetParam();
    TaskBuildObject* site = Named(c.Site);
    ASSERT_NE(site, nullptr);
    const int score = GameManager::I().scores;
    {
        // The level has no third template of the kind; the controller keeps the old one.
        clearway::test::ExpectErrors missing{"02\""};
        // Level 2 at 50 points a level gives 100. The block around the call limits the expected
        // error to this upgrade.
        site->OnUpgrade(2);
    }
    EXPECT_EQ(TaskProgress(c.Task), 1);
    EXPECT_EQ(GameManager::I().scores - score, 100);
}

// Both task keys end in 01, so a report under a key ending in 02 would leave these tasks without
// their progress and fail the upgrade test.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    TaskBuildingTest,
    ::testing::Values(KindCase{"OracleTower", "oracle00", "oracle01", "act_build_oracle01"},
                      KindCase{"PortalBig", "bigportal00", "bigportal01", "act_build_bigportal01"}),
    [](const ::testing::TestParamInfo<KindCase>& testCase) { return testCase.param.Name; });

}  // namespace
}  // namespace level_test
