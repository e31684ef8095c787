// The sounds a player hears when ordering work on level 1, through the recording audio device.
#include "engine/core/GameObject.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;

constexpr const char* TREE_ID = "999753ea-56fc-468d-b53e-81ce74592c37";
constexpr const char* ROCK_ID = "a5c7bac6-a99b-4634-ada1-1e9451fc914b";

struct SoundCase
{
    std::string Name;
    const char* Object = nullptr;
    // The stock is emptied before the tap.
    bool Broke = false;
    // Played from the tap until the object's work is over (or a few seconds for a refused tap),
    // each sound once however often it repeated, in the order first heard.
    std::vector<std::string> Heard;
};

class PlayerSoundsTest : protected level_audio_test::RecordingAudio,
                         public LevelFixture,
                         public ::testing::WithParamInterface<SoundCase>
{
protected:
    PlayerSoundsTest() { world.Provide<engine::AudioDevice>(&audio); }

    [[nodiscard]] std::vector<std::string> Heard(std::size_t from) const
    {
        std::vector<std::string> names;
        for (std::size_t i = from; i < audio.Played().size(); ++i)
        {
            const std::string& clip = audio.Played()[i].Clip;
            if (std::find(names.begin(), names.end(), clip) == names.end())
            {
                names.push_back(clip);
            }
        }
        return names;
    }
};

TEST_P(PlayerSoundsTest, EachMomentHasItsSound)
{
    const SoundCase& c = GetParam();
    const game::level::Level level = ReadSample(1);
    game::level::LevelTaskController::I().DoInit(level);
    Build(level, 1);
    GameManager& manager = GameManager::I();
    if (c.Broke)
    {
        game::level::GameResourceManager::I().Resources.clear();
    }
    const std::size_t before = audio.Played().size();
    const GameManager::ObjectRef object = manager.ObjectsOnID.at(c.Object);
    ASSERT_TRUE(object.alive());
    manager.InputUserHandler().OnClickObject(*object);
    if (c.Broke)
    {
        Step(60 * 3);
        EXPECT_TRUE(manager.InputUserHandler().Flags().empty());
    }
    else
    {
        // Done when the order has left the queue and its crew has come home again.
        ASSERT_TRUE(StepUntil(
            [&manager]
            {
                return manager.InputUserHandler().Flags().empty()
                       && game::level::GameResourceManager::I().Characters.empty();
            },
            60 * 30));
    }
    EXPECT_EQ(Heard(before), c.Heard);
}

INSTANTIATE_TEST_SUITE_P(
    Level01,
    PlayerSoundsTest,
    ::testing::Values(SoundCase{"AnOrderThatCannotBePaid", ROCK_ID, true, {"no_enough_resources"}},
                      SoundCase{"CuttingATree", TREE_ID, false, {"worker_start_walk", "worker_cut"}},
                      // Clearing the rock is one of the level's tasks.
                      SoundCase{"MiningTheRockCompletesATask",
                                ROCK_ID,
                                false,
                                {"worker_start_walk", "worker_mine", "complete_task"}}),
    [](const ::testing::TestParamInfo<SoundCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace level_test
