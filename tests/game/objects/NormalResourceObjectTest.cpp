/*
 * Works resource objects of sample level 1 to their end and compares the reward, the stock and the
 * score with the expected amounts. Each fixture test starts from a freshly built level, finds its
 * object by record id through the game manager and, where work is needed, runs Use as a routine
 * while the world is stepped. The title-key test calls a static function and needs no level.
 */
#include "game/objects/NormalResourceObject.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::Resource;
using game::objects::NormalResourceObject;
using Types = Resource::Types;

constexpr const char* TREE_ID = "999753ea-56fc-468d-b53e-81ce74592c37";
constexpr const char* ROCK_ID = "a5c7bac6-a99b-4634-ada1-1e9451fc914b";

class Tools final : public game::level::ISlotUtils
{
public:
    float GetSlotPrizeValue(game::level::SlotPrizeType prizeType) override
    {
        return prizeType == game::level::SlotPrizeType::Axe ? 1.25F : 1.0F;
    }
};

class NormalResourceObjectTest : public LevelFixture
{
protected:
    void SetUp() override { Build(1); }

    NormalResourceObject& Source(const char* id)
    {
        auto* source = dynamic_cast<NormalResourceObject*>(GameManager::I().GetObject(id).get());
        EXPECT_NE(source, nullptr);
        return *source;
    }

    // Runs one character's work at the object to its end; the reward it handed over, if any.
    std::optional<std::vector<Resource>> Work(NormalResourceObject& source)
    {
        // Stays without a value until the callback runs, so a caller can tell an empty load, as
        // the rock gives, from no handover at all.
        std::optional<std::vector<Resource>> reward;
        bool done = false;
        static_cast<void>(world.Routines().Start(nullptr, RunUse(source, &reward, &done)));
        StepUntil([&done] { return done; }, 60 * 20);
        return reward;
    }

private:
    static engine::Routine
    RunUse(NormalResourceObject& source, std::optional<std::vector<Resource>>* reward, bool* done)
    {
        // The callback lives in the coroutine frame and so outlasts each suspension of Use. The
        // done flag is set after Use has ended, not when the reward arrives, so the checks that
        // follow see the finished state.
        const NormalResourceObject::ResourcesCallback callback = [reward](std::vector<Resource> r)
        { *reward = std::move(r); };
        co_await source.Use(callback);
        *done = true;
    }
};

TEST_F(NormalResourceObjectTest, TheRowOfTheActionsTableGivesCostRewardAndDuration)
{
    NormalResourceObject& tree = Source(TREE_ID);
    ASSERT_TRUE(tree.ActionFetched());
    EXPECT_EQ(tree.RequiredResources, (std::vector<Resource>{Resource(Types::Worker, 1)}));
    EXPECT_EQ(tree.Resources, (std::vector<Resource>{Resource(Types::Wood, 2)}));
    EXPECT_FLOAT_EQ(tree.DurationWork, 4.0F);
}

TEST_F(NormalResourceObjectTest, LevelGemsGoStraightToTheStockAndTheRestIsCarried)
{
    NormalResourceObject& tree = Source(TREE_ID);
    // Replaces the two wood from the table, so that one load mixes a carried resource with level
    // gems.
    tree.Resources = {Resource(Types::Food, 1), Resource(Types::Gem, 2)};
    // The finished work destroys the tree, so its end is checked through a Ref and not through the
    // reference.
    const engine::Ref<NormalResourceObject> ref = &tree;
    const int scoreBefore = GameManager::I().scores;
    const auto reward = Work(tree);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(*reward, (std::vector<Resource>{Resource(Types::Food, 1)}));
    EXPECT_EQ(GameResourceManager::GetCountResource(Types::Gem, GameResourceManager::I().Resources), 2);
    // Three units of reward, one food and two gems, at ten points each make 30. The one worker of
    // the cost adds nothing for the tree, which is where an obstacle differs.
    EXPECT_EQ(GameManager::I().scores - scoreBefore, 30);
    EXPECT_FALSE(ref.alive());
}

TEST_F(NormalResourceObjectTest, AnObstacleAlsoScoresItsCost)
{
    NormalResourceObject& rock = Source(ROCK_ID);
    ASSERT_TRUE(rock.IsObstacle);
    // A crew of two: the first to finish is let go empty-handed, the second completes.
    rock.WaitingWorkers = 1;
    rock.CountStages = 1;
    const int scoreBefore = GameManager::I().scores;
    const auto reward = Work(rock);
    ASSERT_TRUE(reward.has_value());
    EXPECT_TRUE(reward->empty());
    // Food 1 and Worker 2 in its cost, no reward.
    EXPECT_EQ(GameManager::I().scores - scoreBefore, 30);
}

TEST_F(NormalResourceObjectTest, TheAxeSpeedsWorkOnWood)
{
    Tools tools;
    world.Provide<game::level::ISlotUtils>(&tools);
    NormalResourceObject& tree = Source(TREE_ID);
    EXPECT_FLOAT_EQ(tree.DeltaTimeWork(), world.GetClock().DeltaTime() * 1.25F);
    NormalResourceObject& rock = Source(ROCK_ID);
    EXPECT_FLOAT_EQ(rock.DeltaTimeWork(), world.GetClock().DeltaTime());
}

// The part before the first underscore becomes "title", and the closing number is dropped after
// act_take_ alone: act_take_food01 gives title_take_food, while act_clear_rock01 keeps its 01. A
// key without an underscore gives just "title".
TEST(NormalResourceObjectTitleTest, TitleKeysDropTheLevelOfStockTakesOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"act_take_food01", "title_take_food"},     {"act_take_wood02", "title_take_wood"},
        {"act_take_tooth01", "title_take_tooth"},   {"act_call_dragon_home01", "title_call_dragon_home01"},
        {"act_clear_rock01", "title_clear_rock01"}, {"single", "title"},
    };
    for (const auto& [key, title] : cases)
    {
        EXPECT_EQ(NormalResourceObject::TitleKey(key), title) << key;
    }
}

}  // namespace
}  // namespace level_test
