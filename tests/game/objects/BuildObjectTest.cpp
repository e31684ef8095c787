#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::GameManager;
using game::level::Resource;
using Types = Resource::Types;

constexpr const char* TENT_ID = "f7525481-775f-4cc1-ade2-c9dbcbfa5cd5";

struct UpgradeCase
{
    std::string Name;
    int Cap = 0;
    bool FirstCanUpgrade = false;
    std::vector<Resource> FirstCost;
    bool SecondCanUpgrade = false;
    // The second level's cost: from the table when it can be raised, else the template's (none).
    std::vector<Resource> SecondCost;
};

class BuildObjectUpgradeTest : public LevelFixture, public ::testing::WithParamInterface<UpgradeCase>
{
};

// The whole upgrade as a crew does it: a worker walks onto the camp, works the building time and
// the controller replaces the camp by the next level's template.
TEST_P(BuildObjectUpgradeTest, CapsCostsAndTheReplacementFollowTheLevel)
{
    const UpgradeCase& c = GetParam();
    game::level::Level level = ReadSample(1);
    level.MaxUpgradeValues = {{"tent", c.Cap}};
    Build(level, 1);
    GameManager& manager = GameManager::I();
    const engine::Ref<game::objects::CampObject> first = manager.CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first->Upgrade, 1);
    EXPECT_EQ(first->CanUpgrade(), c.FirstCanUpgrade);
    EXPECT_EQ(first->CanBeUsed(), c.FirstCanUpgrade);
    EXPECT_EQ(first->RequiredResources, c.FirstCost);
    if (!c.FirstCanUpgrade)
    {
        return;
    }
    EXPECT_FLOAT_EQ(first->BuildingDuration(), 6.0F);
    const auto crew = first->TakeFreeCharacters(1, first->RequiredResources, false, false);
    ASSERT_EQ(crew.size(), 1U);
    const int scoreBefore = manager.scores;
    crew.front()->MoveToObject(*first, {first->Node});
    ASSERT_TRUE(StepUntil([&first] { return !first.alive(); }, 60 * 10));
    const engine::Ref<game::objects::CampObject> second =
        manager.CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(second.alive());
    EXPECT_EQ(second->Upgrade, 2);
    EXPECT_EQ(second->gameObject().Name().find("tent02") != std::string::npos, true);
    EXPECT_TRUE(manager.GetObject(*second->Node).Is(second.get()));
    EXPECT_EQ(second->Node, first->Node);
    EXPECT_EQ(manager.scores - scoreBefore, 100);
    EXPECT_EQ(second->CanUpgrade(), c.SecondCanUpgrade);
    Step(5);
    EXPECT_EQ(second->RequiredResources, c.SecondCost);
    // The crew walks home empty-handed to the new camp and is removed there.
    const engine::Ref<BaseCharacter>& worker = crew.front();
    EXPECT_TRUE(StepUntil([&worker] { return !worker.alive(); }, 60 * 10));
}

INSTANTIATE_TEST_SUITE_P(
    Caps,
    BuildObjectUpgradeTest,
    ::testing::Values(
        UpgradeCase{"NotListed", 0, false, {Resource(Types::Wood, 4), Resource(Types::Worker, 1)}, false, {}},
        UpgradeCase{"UpToTwo", 2, true, {Resource(Types::Wood, 4), Resource(Types::Worker, 1)}, false, {}},
        UpgradeCase{"UpToThree",
                    3,
                    true,
                    {Resource(Types::Wood, 4), Resource(Types::Worker, 1)},
                    true,
                    {Resource(Types::Stone, 2), Resource(Types::Wood, 6), Resource(Types::Worker, 2)}}),
    [](const ::testing::TestParamInfo<UpgradeCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace level_test
