/*
 * Compares the route search with a reference that lists every simple route, on small named graphs
 * and generated road networks. Each shape becomes a real graph, objects are placed at random, and
 * both sides note their routes once. After that only the nodes' IsFree flags change, one at a
 * time, and the answers must stay equal. The same goes for checks made from a shared snapshot. Two
 * further tests fix what missing ends and occupied ends mean.
 */
#include "game/level/RouteCheck.h"

#include "tests/game/level/RoadGraphs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

using game::level::AnyBlockedPathClear;
using game::level::BlockedPathsByEnumeration;
using game::level::Node;
using game::level::NodePtr;
using game::level::RouteCheck;
using game::level::RouteSnapshot;

// A graph whose nodes are numbered; edges join the numbered nodes.
struct Shape
{
    std::string Name;
    std::size_t Nodes;
    std::vector<std::pair<std::size_t, std::size_t>> Edges;
    // Some placement blocks every route (a complete graph always has the direct edge).
    bool CanBlock = true;
};

void PrintTo(const Shape& c, std::ostream* out)
{
    *out << c.Name;
}

// Numbers the nodes row by row and joins each to its right and lower neighbour; a 3 by 3 grid gets
// 12 edges. CanBlock keeps its default of true.
Shape Grid(const std::string& name, std::size_t width, std::size_t height)
{
    Shape shape{name, width * height, {}};
    for (std::size_t i = 0; i < width * height; ++i)
    {
        if ((i + 1) % width != 0)
        {
            shape.Edges.emplace_back(i, i + 1);
        }
        if (i + width < width * height)
        {
            shape.Edges.emplace_back(i, i + width);
        }
    }
    return shape;
}

// Only the edges of the generated network are kept. Positions and occupancy are dropped, since
// Build makes its own nodes and the test sets IsFree itself.
Shape Road(std::size_t nodes, std::uint32_t seed)
{
    const clearway_test::RoadGraph road = clearway_test::MakeRoadGraph({.NodeCount = nodes, .Seed = seed});
    return {"Road" + std::to_string(nodes) + "Seed" + std::to_string(seed), nodes, road.Edges};
}

struct Built
{
    game::level::Graph Graph;
    // Index i is node i of the shape, which is what lets Build turn edge pairs into nodes.
    std::vector<NodePtr> Nodes;
};

Built Build(const Shape& shape)
{
    Built built;
    for (std::size_t i = 0; i < shape.Nodes; ++i)
    {
        // The x value is the node's number, so no two nodes share a position.
        built.Nodes.push_back(
            std::make_shared<Node>(engine::Vec2{static_cast<float>(i), static_cast<float>(i % 7)}));
        // Each node is added alone first, so one that no edge names still reaches the graph.
        built.Graph.AddNode(built.Nodes.back());
    }
    for (const auto& [a, b] : shape.Edges)
    {
        built.Graph.AddNode(built.Nodes[a], built.Nodes[b]);
    }
    return built;
}

class RouteCheckTable : public ::testing::TestWithParam<Shape>
{
};

// On random placements of objects, and as objects leave and come back one by one, the search
// gives the answer of the list of every simple route.
TEST_P(RouteCheckTable, AnswersAsTheListOfEveryRouteDoes)
{
    const Shape& shape = GetParam();
    Built built = Build(shape);
    // A fixed seed makes each run see the same placements and flips, so a trial number in a
    // failure message can be reproduced.
    std::mt19937 random(7);
    // The second goal has its own draws, so the placements above stay those of the first goal.
    std::mt19937 otherRandom(11);
    int clear = 0;
    int blocked = 0;
    for (int trial = 0; trial < 25; ++trial)
    {
        std::unordered_set<const Node*> objects;
        for (const NodePtr& node : built.Nodes)
        {
            // Clears what the flips of the previous trial left behind; otherwise IsFree and the
            // object set would disagree.
            node->IsFree = true;
            if (random() % 3 == 0)
            {
                objects.insert(node.get());
                node->IsFree = false;
            }
        }
        // Start and goal are drawn after the objects, so they may stand on an object or be the
        // same node.
        const NodePtr& start = built.Nodes[random() % built.Nodes.size()];
        const NodePtr& goal = built.Nodes[random() % built.Nodes.size()];
        // The set is captured by reference, so the objects inserted further down would show if a
        // check asked again after it was taken.
        const auto isObject = [&objects](const Node& node) { return objects.contains(&node); };
        // The reference must be taken from the same placement as the checks below, before objects
        // are added or flags flipped.
        const std::vector<game::level::NodePath> listed = BlockedPathsByEnumeration(start, goal, isObject);
        const RouteCheck check = RouteCheck::Take(start, goal, isObject);
        EXPECT_EQ(check.RouteExists(), !listed.empty()) << "trial " << trial;
        // One copy taken from the start serves every goal: each goal passes its own node while
        // the others' nodes still block.
        const auto shared = RouteSnapshot::Take(start, isObject);
        const RouteCheck sharedCheck = RouteCheck::Take(shared, goal);
        const NodePtr& other = built.Nodes[otherRandom() % built.Nodes.size()];
        const RouteCheck otherCheck = RouteCheck::Take(start, other, isObject);
        const RouteCheck otherShared = RouteCheck::Take(shared, other);
        EXPECT_EQ(sharedCheck.RouteExists(), check.RouteExists()) << "trial " << trial;
        EXPECT_EQ(otherShared.RouteExists(), otherCheck.RouteExists()) << "trial " << trial;
        // Objects found later are not on the routes noted at the first check.
        for (const NodePtr& node : built.Nodes)
        {
            if (random() % 5 == 0)
            {
                objects.insert(node.get());
            }
        }
        for (int change = 0; change < 12; ++change)
        {
            SCOPED_TRACE("trial " + std::to_string(trial) + " change " + std::to_string(change));
            // An empty list counts as clear, so a pair of nodes with no route between them expects
            // true here.
            const bool expected = AnyBlockedPathClear(listed);
            // The comparison comes before the flip, so the first round tests the untouched
            // placement. ASSERT ends the test at the first mismatch, as later rounds build on the
            // same state.
            ASSERT_EQ(check.AnyRouteClear(), expected);
            ASSERT_EQ(sharedCheck.AnyRouteClear(), expected);
            ASSERT_EQ(otherShared.AnyRouteClear(), otherCheck.AnyRouteClear());
            ++(expected ? clear : blocked);
            const NodePtr& flipped = built.Nodes[random() % built.Nodes.size()];
            flipped->IsFree = !flipped->IsFree;
        }
    }
    // Both answers were met, so the comparison means something.
    EXPECT_GT(clear, 0);
    // Works in both directions: shapes that can block must have done so at least once, and the
    // complete graph must never have.
    EXPECT_EQ(blocked > 0, shape.CanBlock);
}

// The name of each shape becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores; Road(25, 1) gives "Road25Seed1".
INSTANTIATE_TEST_SUITE_P(
    RouteCheck,
    RouteCheckTable,
    ::testing::Values(Shape{"Chain", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
                      Shape{"Ring", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}},
                      Shape{"TwoParallelRoads", 6, {{0, 1}, {1, 2}, {2, 5}, {0, 3}, {3, 4}, {4, 5}}},
                      Shape{"TwoPiecesApart", 6, {{0, 1}, {1, 2}, {3, 4}, {4, 5}}},
                      Shape{"Star", 6, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
                      Shape{"Complete5",
                            5,
                            {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
                            false},
                      Grid("Grid3x3", 3, 3),
                      Grid("Grid4x4", 4, 4),
                      Grid("Ladder2x6", 2, 6),
                      Road(25, 1),
                      Road(30, 2)),
    [](const ::testing::TestParamInfo<Shape>& testCase) { return testCase.param.Name; });

TEST(RouteCheck, WithoutAStartOrAGoalNoRouteIsNotedAndTheWayCountsAsClear)
{
    const auto node = std::make_shared<Node>(engine::Vec2{0.0F, 0.0F});
    // Returns true for every node, so each node counts as an object and the results below come
    // from the missing end, not from a lack of objects.
    const auto never = [](const Node&) { return true; };
    EXPECT_FALSE(RouteCheck::Take(nullptr, node, never).RouteExists());
    EXPECT_TRUE(RouteCheck::Take(node, nullptr, never).AnyRouteClear());
    EXPECT_FALSE(RouteCheck::Take(RouteSnapshot::Take(nullptr, never), node).RouteExists());
    EXPECT_FALSE(RouteCheck::Take(nullptr, node).RouteExists());
    EXPECT_TRUE(BlockedPathsByEnumeration(nullptr, node, never).empty());
    // The rule the AnyRouteClear expectation above rests on: with nothing listed, nothing is
    // considered blocked.
    EXPECT_TRUE(AnyBlockedPathClear({}));
}

TEST(RouteCheck, TheStartAndTheGoalNeverBlock)
{
    game::level::Graph graph;
    const auto start = std::make_shared<Node>(engine::Vec2{0.0F, 0.0F});
    const auto goal = std::make_shared<Node>(engine::Vec2{1.0F, 0.0F});
    graph.AddNode(start, goal);
    // Both ends are objects and not free, the worst case for a route that has no nodes in between.
    start->IsFree = false;
    goal->IsFree = false;
    const RouteCheck check = RouteCheck::Take(start, goal, [](const Node&) { return true; });
    EXPECT_TRUE(check.RouteExists());
    EXPECT_TRUE(check.AnyRouteClear());
    // Start and goal may be one node; the way is then clear although that node is occupied.
    EXPECT_TRUE(RouteCheck::Take(start, start, [](const Node&) { return true; }).AnyRouteClear());
}

}  // namespace
