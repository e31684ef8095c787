/*
 * Checks how level data turns into a graph of nodes for path finding, and how broken data is
 * refused. All tests start from SmallLevel, a level small enough to trace by hand, and pass it to
 * BuildLevelGraph. The result shares its nodes between the graph and the lookups by id, so a
 * change made to a node through one shows in the other. The table of broken cases damages a fresh
 * copy each time and reads the error message.
 */
#include "game/level/LevelGraph.h"

#include "game/level/AstarAlgorithm.h"

#include <gtest/gtest.h>

namespace
{
using game::level::BuildLevelGraph;
using game::level::Level;
using game::level::LevelError;
using game::level::ObjectLayer;
using game::level::PathLayer;

// Points a-b-c in a row and a lone point d; a rock between b and c (not joined directly).
Level SmallLevel()
{
    ObjectLayer objects;
    // The containers are optional members, so they have to be created before they can be filled.
    objects.LayerObjectContainer.emplace();
    game::level::LayerObject rock;
    rock.Name = "rock01";
    rock.Position = {15, 0};
    rock.PointIDs = {"b", "c"};
    game::level::LayerObject tent;
    tent.Name = "tent01";
    tent.Position = {-10, 0};
    tent.PointIDs = {"a"};
    // The order matters: tests expect the rock at index 0 and the tent at index 1.
    objects.LayerObjectContainer->Objects = {{"rock", rock}, {"tent", tent}};
    PathLayer paths;
    paths.PathGraph.emplace();
    paths.PathGraph->Points = {{"a", {0, 0}}, {"b", {10, 0}}, {"c", {20, 0}}, {"d", {30, 0}}};
    paths.PathGraph->Joints = {{"ab", "a", "b"}};
    Level level;
    // Objects first, paths second. The builder insists on an object layer in front, and Paths()
    // below relies on index 1.
    level.LayerContainer.Layers = {objects, paths};
    return level;
}

TEST(LevelGraph, PointsBecomeNodesAndJointsEdges)
{
    const auto built = BuildLevelGraph(SmallLevel(), 3);
    ASSERT_EQ(built.PointNodes.size(), 4U);
    const auto& a = built.PointNodes.at("a");
    const auto& b = built.PointNodes.at("b");
    EXPECT_TRUE(a->IsFree);
    // One edge comes from the joint to b, the other from the tent, which names a as its point. The
    // joint's edge stands first.
    ASSERT_EQ(a->Edges().size(), 2U);
    EXPECT_EQ(a->Edges()[0]->OtherNode(a.get()), b.get());
    // No joint names d: it has a node but is not listed in the graph.
    EXPECT_EQ(built.Graph.NodeAt({30, 0}), nullptr);
    EXPECT_TRUE(built.PointNodes.at("d")->Edges().empty());
}

TEST(LevelGraph, ObjectsStandOnOccupiedSpursInFileOrder)
{
    const auto built = BuildLevelGraph(SmallLevel(), 3);
    ASSERT_EQ(built.ObjectNodes.size(), 2U);
    EXPECT_EQ(built.ObjectNodes[0].first, "rock");
    const auto& rock = built.ObjectNodes[0].second;
    EXPECT_FALSE(rock->IsFree);
    ASSERT_EQ(rock->Edges().size(), 2U);
    // The spurs follow the order of PointIDs, b and then c.
    EXPECT_EQ(rock->Edges()[0]->OtherNode(rock.get()), built.PointNodes.at("b").get());
    EXPECT_EQ(rock->Edges()[1]->OtherNode(rock.get()), built.PointNodes.at("c").get());

    // The rock stands between b and c: the way is blocked until it is cleared.
    using game::level::AstarAlgorithm;
    const auto& tent = built.ObjectNodes[1].second;
    const auto& c = built.PointNodes.at("c");
    EXPECT_FALSE(AstarAlgorithm::PathIsFree(built.Graph, tent, c));
    // The search that ignores occupied nodes finds a way, so the rock alone is what blocks it and
    // not a gap in the graph.
    EXPECT_TRUE(AstarAlgorithm::CalculatePathWithoutBlock(built.Graph, tent, c).has_value());
    // The graph holds this same node, so freeing it opens the way without a rebuild.
    rock->IsFree = true;
    // The path counts both ends: tent, a, b, rock, c makes 5 nodes.
    EXPECT_EQ(AstarAlgorithm::CalculatePath(built.Graph, tent, c)->size(), 5U);
}

TEST(LevelGraph, LonePointIsListedOnFirstUse)
{
    auto built = BuildLevelGraph(SmallLevel(), 3);
    const auto item = std::make_shared<game::level::Node>(engine::Vec2{35, 0});
    // Linking a new node to d also enters d itself in the graph, where NodeAt could not find it
    // before.
    built.Graph.AddNode(item, built.PointNodes.at("d"));
    EXPECT_EQ(built.Graph.NodeAt({30, 0}), built.PointNodes.at("d"));
}

struct BrokenCase
{
    std::string Name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. It
    // changes the level in place.
    void (*Break)(Level&);
    std::string Fragment;
};

class LevelGraphBrokenTest : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(LevelGraphBrokenTest, FailsNamingTheLevelAndTheId)
{
    Level level = SmallLevel();
    GetParam().Break(level);
    // Caught by hand instead of with EXPECT_THROW because the message is examined: it has to hold
    // both the level number and the offending id or layer.
    try
    {
        static_cast<void>(BuildLevelGraph(level, 12));
        FAIL() << "the level was built";
    }
    catch (const LevelError& error)
    {
        EXPECT_NE(std::string(error.what()).find("Level 12"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().Fragment), std::string::npos) << error.what();
    }
}

// Returns a reference into `level`, so edits reach the level under test. The path layer must still
// be at index 1; std::get throws otherwise.
PathLayer& Paths(Level& level)
{
    return std::get<PathLayer>(level.LayerContainer.Layers[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Levels,
    LevelGraphBrokenTest,
    testing::Values(
        BrokenCase{"RepeatedPointId",
                   [](Level& level) {
                       // Only the id is repeated. The position is new, so it is the id that gets
                       // refused.
                       Paths(level).PathGraph->Points.push_back({"b", {40, 0}});
                   },
                   "path point id \"b\""},
        BrokenCase{"JointNamesAnUnknownPoint",
                   [](Level& level) {
                       Paths(level).PathGraph->Joints.push_back({"bz", "b", "z"});
                   },
                   "joint \"bz\" names the unknown path point \"z\""},
        BrokenCase{"ObjectNamesAnUnknownPoint",
                   [](Level& level)
                   {
                       auto& objects =
                           *std::get<ObjectLayer>(level.LayerContainer.Layers[0]).LayerObjectContainer;
                       // Index 1 is the tent in SmallLevel's order, which is why the expected
                       // message names it.
                       objects.Objects[1].second.PointIDs.push_back("q");
                   },
                   "object \"tent\" names the unknown path point \"q\""},
        BrokenCase{"OnlyOneLayer", [](Level& level) { level.LayerContainer.Layers.pop_back(); },
                   "path layer"},
        BrokenCase{"PathGraphMissing", [](Level& level) { Paths(level).PathGraph.reset(); }, "path layer"},
        BrokenCase{"ObjectLayerNotFirst",
                   [](Level& level)
                   { std::swap(level.LayerContainer.Layers[0], level.LayerContainer.Layers[1]); },
                   "object layer"}),
    [](const testing::TestParamInfo<BrokenCase>& testCase) { return testCase.param.Name; });

}  // namespace
