/*
 * Runs building upgrades in a live level: the level data is changed before the build, steps run
 * until the work is done, and then the new camp is inspected. An upgrade ends the old camp object
 * and puts another in its place, so the tests hold the camp through a Ref and watch alive() for
 * the moment of the change. One test hands a worker to the camp directly, one orders by click, and
 * one covers a next level that has no template.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelReader.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::Resource;
using Types = Resource::Types;

// Both ids must match the level data: the tent's is compared with the object keys of sample 1, the
// rock's is looked up in the captive fixture.
constexpr const char* TENT_ID = "f7525481-775f-4cc1-ade2-c9dbcbfa5cd5";
constexpr const char* ROCK_ID = "a5c7bac6-a99b-4634-ada1-1e9451fc914b";

// The path starts at the source directory given by the build, so the working directory does not
// matter. The number is passed on to the reader as it is.
game::level::Level ReadFixture(const std::string& name, int number)
{
    std::ifstream in(std::string(CLEARWAY_SOURCE_DIR) + "/tests/fixtures/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return game::level::ReadLevel(text.str(), number);
}

// Matches on part of a line, so a test need not repeat the whole message.
bool Logged(const engine::log::Capture& capture, std::string_view part)
{
    const auto& lines = capture.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [part](const auto& line) { return line.Text.find(part) != std::string::npos; });
}

struct UpgradeCase
{
    std::string Name;
    // The highest level allowed. The camp starts at 1, so 0 refuses the first upgrade, 2 permits
    // one and 3 permits two.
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
    // Replaces the whole table of caps, and must happen before Build, which takes the level.
    level.MaxUpgradeValues = {{"tent", c.Cap}};
    Build(level, 1);
    GameManager& manager = GameManager::I();
    const engine::Ref<game::objects::CampObject> first = manager.CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first->Upgrade, 1);
    EXPECT_EQ(first->CanUpgrade(), c.FirstCanUpgrade);
    EXPECT_EQ(first->CanBeUsed(), c.FirstCanUpgrade);
    EXPECT_EQ(first->RequiredResources, c.FirstCost);
    // A refused upgrade has no replacement to follow, so the case ends here. Its cost was still
    // checked above: it is filled in even when the camp cannot be raised.
    if (!c.FirstCanUpgrade)
    {
        return;
    }
    EXPECT_FLOAT_EQ(first->BuildingDuration(), 6.0F);
    // Takes the worker by hand instead of clicking, so the test holds the crew and can follow it
    // to the end.
    const auto crew = first->TakeFreeCharacters(1, first->RequiredResources, false, false);
    ASSERT_EQ(crew.size(), 1U);
    // Read before the worker sets off, so the difference below is what the upgrade itself brought.
    const int scoreBefore = manager.scores;
    crew.front()->MoveToObject(*first, {first->Node});
    // The old camp's end is the signal that the replacement has happened; the limit has to cover
    // the walk as well as the building time.
    ASSERT_TRUE(StepUntil([&first] { return !first.alive(); }, 60 * 10));
    const engine::Ref<game::objects::CampObject> second =
        manager.CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(second.alive());
    EXPECT_EQ(second->Upgrade, 2);
    EXPECT_EQ(second->gameObject().Name().find("tent02") != std::string::npos, true);
    // The node must now lead to the new camp, not to the one that is gone.
    EXPECT_TRUE(manager.GetObject(*second->Node).Is(second.get()));
    EXPECT_EQ(second->Node, first->Node);
    EXPECT_EQ(manager.scores - scoreBefore, 100);
    EXPECT_EQ(second->CanUpgrade(), c.SecondCanUpgrade);
    // Whether the camp can rise must be right at once; its cost is compared only after a few
    // steps.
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

using BuildObjectTest = LevelFixture;

// Level01 with the captive's home beyond the rock: the camp is upgraded while the captive waits,
// and clearing the rock afterwards frees it into the new camp.
TEST_F(BuildObjectTest, ACaptiveBehindARockIsFreedAfterTheCampWasUpgraded)
{
    Build(ReadFixture("captive_behind_rock.txt", 1), 1);
    GameManager& manager = GameManager::I();
    GameResourceManager& stock = GameResourceManager::I();
    ASSERT_EQ(stock.BlockedCharacters.size(), 1U);
    const engine::Ref<BaseCharacter> captive = stock.BlockedCharacters.front();
    const engine::Ref<game::objects::CampObject> first = manager.CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(first.alive());
    // Four wood is the price of the first upgrade in the cases above, so the order can be paid.
    manager.AddResources(std::vector<Resource>{Resource(Types::Wood, 4)}, false);
    manager.InputUserHandler().OnClickObject(*first);
    ASSERT_TRUE(StepUntil([&first] { return !first.alive(); }, 60 * 20));
    ASSERT_TRUE(manager.CampObject().alive());
    // The captive must still be waiting: replacing the camp neither frees nor loses it.
    EXPECT_EQ(stock.BlockedCharacters.size(), 1U);

    const GameManager::ObjectRef rock = manager.ObjectsOnID.at(ROCK_ID);
    ASSERT_TRUE(rock.alive());
    manager.InputUserHandler().OnClickObject(*rock);
    ASSERT_TRUE(StepUntil([&stock] { return stock.BlockedCharacters.empty(); }, 60 * 30));
    EXPECT_FALSE(rock.alive());
    // The captive was blocked while the old camp stood, so its home has to be the camp that
    // replaced it.
    EXPECT_TRUE(captive->Home.Is(manager.CampObject().get()));
    // It walks into the new camp and is taken in there like any worker coming home.
    EXPECT_TRUE(StepUntil([&captive] { return !captive.alive(); }, 60 * 20));
}

// A level the file allows but no template stands for is found at the build and never offered.
TEST_F(BuildObjectTest, ABuildingWithoutItsNextLevelsTemplateIsLoggedAndNotOffered)
{
    game::level::Level level = ReadSample(1);
    level.MaxUpgradeValues = {{"tent", 4}};
    // Renaming the tent makes the camp start at level 3. With a cap of 4, the level data alone
    // would allow one more upgrade. The first layer must be the object layer, or std::get throws.
    for (auto& [id, obj] : std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front())
                               .LayerObjectContainer->Objects)
    {
        if (id == TENT_ID)
        {
            obj.Name = "tent03";
        }
    }
    // Must exist before Build, since the message is written while the level is built.
    engine::log::Capture capture;
    Build(level, 1);
    const engine::Ref<game::objects::CampObject> camp =
        GameManager::I().CampObject().As<game::objects::CampObject>();
    ASSERT_TRUE(camp.alive());
    EXPECT_EQ(camp->Upgrade, 3);
    // The cap of 4 lies above level 3, so the refusal comes from the missing template and not from
    // the cap.
    EXPECT_FALSE(camp->CanUpgrade());
    EXPECT_FALSE(camp->CanBeUsed());
    EXPECT_TRUE(
        Logged(capture, std::string("\"tent03\" (") + TENT_ID + ") has no template \"Objects/tent04\""));
}

}  // namespace
}  // namespace level_test
