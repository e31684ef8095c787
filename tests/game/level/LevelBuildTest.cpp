/*
 * Plays sample level 1 through the live managers, frame by frame, and checks what a build leaves
 * behind and how workers then move. Each test calls Build, which fills the singletons GameManager
 * and GameResourceManager, and then reads its results back from them. Worker tests take a
 * character from the camp, send it off and step the world until the stock or the worker's stage
 * changes. The last two tests edit the level data before building it and look for the warning in
 * the captured log.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "game/objects/NormalResourceObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using Stages = BaseCharacter::Stages;

// Ids as they stand in sample level 1. Objects are looked up by the exact string, so both must
// follow the level file if its ids change.
constexpr const char* TREE_ID = "999753ea-56fc-468d-b53e-81ce74592c37";
constexpr const char* TENT_ID = "f7525481-775f-4cc1-ade2-c9dbcbfa5cd5";

using LevelBuildTest = LevelFixture;

// Searches the captured lines for a substring, so a test need not repeat a whole message. The
// capture has to exist before the call whose output is wanted, and one without lines gives false.
bool Logged(const engine::log::Capture& capture, std::string_view part)
{
    const auto& lines = capture.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [part](const auto& line) { return line.Text.find(part) != std::string::npos; });
}

TEST_F(LevelBuildTest, Level01SpawnsEveryObjectOnItsNodeWithTheCampHeroAndCaptive)
{
    Build(1);
    GameManager& manager = GameManager::I();
    ASSERT_TRUE(manager.inited);
    // Five map objects; the two homes spawn none.
    EXPECT_EQ(manager.ObjectsOnID.size(), 5U);
    // The camp is asked of the manager instead of being looked up by TENT_ID, because the placed
    // tent has been replaced by another object by now.
    const auto camp = manager.CampObject();
    ASSERT_TRUE(camp.alive());
    // The controller replaced the placed tent; the registry by node holds the new one.
    EXPECT_TRUE(manager.GetObject(*camp->Node).Is(camp.get()));
    EXPECT_FALSE(camp->Node->IsFree);
    const auto tree = manager.GetObject(TREE_ID);
    ASSERT_TRUE(tree.alive());
    EXPECT_EQ(tree->LayerObject.Name, "tree01");
    EXPECT_EQ(tree->transform().Position(), (engine::Vec2{-100.0F, 110.0F}));
    // The mirrored tree keeps its flip.
    const auto flipped = manager.GetObject("bba06c4c-bb84-4ea7-bddf-5687b4ae07d4");
    EXPECT_EQ(flipped->transform().LocalScale.X, -1.0F);
    GameResourceManager& stock = GameResourceManager::I();
    ASSERT_TRUE(stock.Jason.alive());
    EXPECT_EQ(stock.Jason->Stage(), Stages::Ready);
    // The hero is counted in the stock as a resource of its own type, besides being reachable
    // through stock.Jason.
    EXPECT_EQ(GameResourceManager::GetCountResource(Resource::Types::Jaison, stock.Resources), 1);
    EXPECT_EQ(GameResourceManager::GetCountResource(Resource::Types::Food, stock.Resources), 2);
}

TEST_F(LevelBuildTest, TheCaptiveWorkerSetsOffOnceTheBuildHasEndedAndItsWayIsOpen)
{
    // Two frames instead of the default 90: the captive leaves within the 60 steps waited for
    // below, so a full build would find BlockedCharacters already empty.
    Build(ReadSample(1), 1, 2);
    GameResourceManager& stock = GameResourceManager::I();
    ASSERT_EQ(stock.BlockedCharacters.size(), 1U);
    // A Ref is kept because the list entry goes away when the captive sets off, and alive() can
    // still be asked after the character is removed.
    const engine::Ref<BaseCharacter> captive = stock.BlockedCharacters.front();
    EXPECT_TRUE(captive->Home.Is(GameManager::I().CampObject().get()));
    ASSERT_TRUE(StepUntil([&stock] { return stock.BlockedCharacters.empty(); }, 60));
    EXPECT_EQ(captive->Stage(), Stages::Returning);
    // It is removed when it reaches the camp, like any worker coming home.
    EXPECT_TRUE(StepUntil([&captive] { return !captive.alive(); }, 60 * 10));
}

TEST_F(LevelBuildTest, AWorkerFetchesWoodFromATreeAndTheLoadReachesTheStock)
{
    Build(1);
    GameManager& manager = GameManager::I();
    auto* tree = dynamic_cast<game::objects::NormalResourceObject*>(manager.GetObject(TREE_ID).get());
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->ActionFetched());
    const auto camp = manager.CampObject().As<game::objects::CampObject>();
    const auto workers = camp->TakeFreeCharacters(1, tree->RequiredResources, false, false);
    ASSERT_EQ(workers.size(), 1U);
    BaseCharacter& worker = *workers.front();
    EXPECT_EQ(worker.Stage(), Stages::Ready);
    std::vector<Stages> stages;
    // Subscribed before the worker is sent, so InWay is the first stage recorded. Ready was
    // reached earlier and is therefore missing from the expected list.
    worker.OnStageChandeg.Add([&stages](BaseCharacter& c) { stages.push_back(c.Stage()); });
    const auto path = game::level::OverseerController::GetPathForCharacter(camp->Node, tree->Node);
    ASSERT_TRUE(path.has_value());
    // The worker is removed once it has delivered, so from then on only this Ref may be asked
    // about it, not the plain reference.
    const engine::Ref<BaseCharacter> ref = &worker;
    // The trip has to take more than 4.0 + 2 * 150 / 80 = 7.75 seconds of world time, which rules
    // out a worker that jumps to the tree or back.
    const double start = world.GetClock().Time();
    worker.MoveToObject(*tree, *path);
    // Reads the stock anew at each call, so the same lambda serves as the wait condition and as
    // the final count.
    const auto wood = [] {
        return GameResourceManager::GetCountResource(Resource::Types::Wood,
                                                     GameResourceManager::I().Resources);
    };
    ASSERT_TRUE(StepUntil([&wood] { return wood() > 0; }, 60 * 60));
    EXPECT_EQ(wood(), 2);
    EXPECT_EQ(stages, (std::vector<Stages>{Stages::InWay, Stages::Working, Stages::Returning, Stages::Free}));
    // Walk out, four seconds of work, walk back.
    EXPECT_GT(world.GetClock().Time() - start, 4.0 + 2.0 * 150.0 / 80.0);
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(GameResourceManager::I().Characters.empty());
    EXPECT_FALSE(manager.GetObject(TREE_ID).alive());
    EXPECT_TRUE(tree->Node->IsFree);
}

TEST_F(LevelBuildTest, ACharacterWithoutAPathIsNotSent)
{
    Build(1);
    GameManager& manager = GameManager::I();
    auto* tree = manager.GetObject(TREE_ID).get();
    const auto workers = manager.CampObject().As<game::objects::CampObject>()->TakeFreeCharacters(
        1, tree->RequiredResources, false, false);
    ASSERT_EQ(workers.size(), 1U);
    engine::log::Capture capture;
    // An empty path is refused outright. The stage is checked at once and again after ten steps,
    // so a delayed start would show as well.
    workers.front()->MoveToObject(*tree, {});
    EXPECT_EQ(workers.front()->Stage(), Stages::Ready);
    Step(10);
    EXPECT_EQ(workers.front()->Stage(), Stages::Ready);
}

TEST_F(LevelBuildTest, AWalkHomeWithoutAPathWalksStraightAndDelivers)
{
    Build(1);
    GameManager& manager = GameManager::I();
    const auto camp = manager.CampObject().As<game::objects::CampObject>();
    const auto workers = camp->TakeFreeCharacters(1, {}, false, false);
    ASSERT_EQ(workers.size(), 1U);
    BaseCharacter& worker = *workers.front();
    // Puts the worker away from the camp, so that it has a real distance to cover although the
    // path given to MoveToHome is empty.
    worker.transform().SetPosition({-200.0F, 0.0F});
    // The load is set by hand, with no work done for it. The wait below ends when the stock holds
    // exactly these 3 stones.
    worker.Backpack = {Resource(Resource::Types::Stone, 3)};
    worker.MoveToHome(*camp, {});
    ASSERT_TRUE(StepUntil(
        []
        {
            return GameResourceManager::GetCountResource(Resource::Types::Stone,
                                                         GameResourceManager::I().Resources)
                   == 3;
        },
        60 * 10));
}

TEST_F(LevelBuildTest, AHomeWithUnknownSpecialPointsIsLoggedAndSkipped)
{
    // The level is a local copy, so the edit has to come before Build. The object layer is
    // expected first in Layers; std::get throws for another layer type.
    game::level::Level level = ReadSample(1);
    for (auto& [id, obj] : std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front())
                               .LayerObjectContainer->Objects)
    {
        if (obj.Name == "JasonHome")
        {
            // Replaces the whole list, so that no valid point is left for the home to fall back
            // on.
            obj.SpecialPointsID = {"no-such-point"};
        }
    }
    // Opened before Build because the warning is written while the level is being built.
    engine::log::Capture capture;
    Build(level, 1);
    EXPECT_FALSE(GameResourceManager::I().Jason.alive());
    EXPECT_TRUE(Logged(capture, "names no known special point"));
}

TEST_F(LevelBuildTest, ALevelWithoutACampWarnsAtBuildTime)
{
    game::level::Level level = ReadSample(1);
    auto& objects =
        std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front()).LayerObjectContainer->Objects;
    // Drops the tent from the level data itself, so nothing is there from which a camp could be
    // made.
    std::erase_if(objects, [](const auto& entry) { return entry.first == TENT_ID; });
    engine::log::Capture capture;
    Build(level, 1);
    // A missing camp does not stop the build: the manager still ends up inited, and CampObject
    // gives a Ref that is not alive.
    EXPECT_TRUE(GameManager::I().inited);
    EXPECT_FALSE(GameManager::I().CampObject().alive());
    EXPECT_TRUE(Logged(capture, "no camp"));
}

}  // namespace
}  // namespace level_test
