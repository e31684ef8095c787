/*
 * Checks the road search in three ways: on small hand-made maps, against a plain reference search,
 * and against Boost. The hand-made maps are written as named nodes and joints, and paths are
 * compared as text such as "s-a-g". The generated road graphs run the same kind of queries twice:
 * the reference must agree on each node of the path, ties included, while Boost must agree on cost
 * and on whether a path exists. The order in which nodes are joined is part of the input
 * throughout, because it decides between routes of equal length.
 */
#include "game/level/AstarAlgorithm.h"

#include "tests/game/level/RoadGraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <deque>
#include <limits>
#include <map>

namespace
{
using game::level::AstarAlgorithm;
using game::level::Graph;
using game::level::Node;
using game::level::NodePath;
using game::level::NodePtr;

// Named nodes joined in the given order, so each case reads like a little map.
class Map
{
public:
    // The node becomes known by name here but enters the graph only when it is joined, which is
    // how a case gets a node without edges. Adding a name twice replaces the first node.
    NodePtr Add(const std::string& name, float x, float y, bool free = true)
    {
        auto node = std::make_shared<Node>(engine::Vec2{x, y});
        node->IsFree = free;
        m_nodes[name] = node;
        return node;
    }

    // Joins in both directions, as the tests walk edges either way. The order of calls sets the
    // order of neighbours. An unknown name throws from `at`.
    void Join(const std::string& a, const std::string& b) { m_graph.AddNode(m_nodes.at(a), m_nodes.at(b)); }

    // The joints in the order given.
    void Join(const std::vector<std::pair<std::string, std::string>>& joints)
    {
        for (const auto& [a, b] : joints)
        {
            Join(a, b);
        }
    }

    [[nodiscard]] const NodePtr& operator[](const std::string& name) const { return m_nodes.at(name); }

    // Turns a path into text by finding each node's name through its pointer, so two nodes at the
    // same place stay distinct. A missing path reads "none", which differs from an empty one.
    [[nodiscard]] std::string Names(const std::optional<NodePath>& path) const
    {
        if (!path)
        {
            return "none";
        }
        std::string text;
        for (const NodePtr& node : *path)
        {
            for (const auto& [name, known] : m_nodes)
            {
                if (known == node)
                {
                    text += text.empty() ? name : "-" + name;
                }
            }
        }
        return text;
    }

    [[nodiscard]] std::string Path(const std::string& from, const std::string& to) const
    {
        return Names(AstarAlgorithm::CalculatePath(m_graph, m_nodes.at(from), m_nodes.at(to)));
    }

    // Searches as if occupied nodes were free; `visited` lists the nodes that remain closed.
    [[nodiscard]] std::string PathWithoutBlock(const std::string& from,
                                               const std::string& to,
                                               const std::vector<NodePtr>& visited = {}) const
    {
        return Names(
            AstarAlgorithm::CalculatePathWithoutBlock(m_graph, m_nodes.at(from), m_nodes.at(to), visited));
    }

    [[nodiscard]] const game::level::Graph& GetGraph() const { return m_graph; }

private:
    game::level::Graph m_graph;
    std::map<std::string, NodePtr> m_nodes;
};

TEST(AstarAlgorithm, StartEqualToGoalIsTheOneNodePathEvenWhenOccupied)
{
    Map map;
    map.Add("a", 0, 0, false);
    EXPECT_EQ(map.Path("a", "a"), "a");
    // `PathIsFree` must agree: standing on an occupied node does not block the path to itself.
    EXPECT_TRUE(AstarAlgorithm::PathIsFree(map.GetGraph(), map["a"], map["a"]));
}

TEST(AstarAlgorithm, OccupiedNodesAreEnteredOnlyAsTheGoal)
{
    // s - rock - g is short; s - u - v - g goes around.
    Map map;
    map.Add("s", 0, 0);
    map.Add("rock", 1, 0, false);
    map.Add("g", 2, 0);
    map.Add("u", 0, 2);
    map.Add("v", 2, 2);
    map.Join({{"s", "rock"}, {"rock", "g"}, {"s", "u"}, {"u", "v"}, {"v", "g"}});
    // The detour measures 2 + 2 + 2 = 6 against 2 straight through the rock, so it can only win
    // because the rock is closed.
    EXPECT_EQ(map.Path("s", "g"), "s-u-v-g");
    EXPECT_EQ(map.PathWithoutBlock("s", "g"), "s-rock-g");
    // The last two cases put the occupied node at the ends: as the goal it may be entered, as the
    // start it may be left.
    EXPECT_EQ(map.Path("s", "rock"), "s-rock");
    EXPECT_EQ(map.Path("rock", "g"), "rock-g");
}

TEST(AstarAlgorithm, OccupiedNodeOnTheOnlyWayLeavesNoPath)
{
    Map map;
    map.Add("s", 0, 0);
    map.Add("rock", 1, 0, false);
    map.Add("g", 2, 0);
    map.Join({{"s", "rock"}, {"rock", "g"}});
    EXPECT_FALSE(AstarAlgorithm::CalculatePath(map.GetGraph(), map["s"], map["g"]).has_value());
    EXPECT_FALSE(AstarAlgorithm::PathIsFree(map.GetGraph(), map["s"], map["g"]));
    // The node is shared with the graph, so freeing it changes the next search without rebuilding
    // anything.
    map["rock"]->IsFree = true;
    EXPECT_EQ(map.Path("s", "g"), "s-rock-g");
}

TEST(AstarAlgorithm, VisitedNodesAreNeverEntered)
{
    Map map;
    map.Add("s", 0, 0);
    map.Add("m", 1, 0);
    map.Add("g", 2, 0);
    map.Add("u", 1, 3);
    map.Join({{"s", "m"}, {"m", "g"}, {"s", "u"}, {"u", "g"}});
    EXPECT_EQ(map.PathWithoutBlock("s", "g", {map["m"]}), "s-u-g");
    // With both middle nodes visited, no way is left. The way through `u` is much longer, about
    // 6.3 against 2, and is taken above only because `m` is excluded.
    EXPECT_EQ(map.PathWithoutBlock("s", "g", {map["m"], map["u"]}), "none");
}

TEST(AstarAlgorithm, NodeWithoutEdgesIsReachedOnlyAsTheStart)
{
    Map map;
    map.Add("s", 0, 0);
    map.Add("spur", 1, 0, false);
    // The spur was never joined, so even the exemption for an occupied goal does not help. As its
    // own start it is found, because no edge is needed.
    EXPECT_EQ(map.Path("s", "spur"), "none");
    EXPECT_EQ(map.PathWithoutBlock("spur", "spur"), "spur");
}

// The positions are the same in each case; only the order of the joints differs.
struct TieCase
{
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Joints;
    std::string Expected;
};

class AstarTieTest : public testing::TestWithParam<TieCase>
{
};

// A unit square: s-a-g and s-b-g are equally long, and so are their estimates.
TEST_P(AstarTieTest, EqualRoutesGoToTheRecordThatEnteredOpenFirst)
{
    Map map;
    map.Add("s", 0, 0);
    map.Add("a", 0, 1);
    map.Add("b", 1, 0);
    map.Add("g", 1, 1);
    map.Join(GetParam().Joints);
    // In the third case `a` and `b` enter open in that order with equal estimates of 2. `a` is
    // expanded first and adds `g`; `b`, older than `g`, is next and offers `g` at the same length
    // 2. Equal is not shorter, so the path stays s-a-g.
    EXPECT_EQ(map.Path("s", "g"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Square,
    AstarTieTest,
    testing::Values(
        TieCase{"NorthJoinedFirst", {{"s", "a"}, {"s", "b"}, {"a", "g"}, {"b", "g"}}, "s-a-g"},
        TieCase{"EastJoinedFirst", {{"s", "b"}, {"s", "a"}, {"a", "g"}, {"b", "g"}}, "s-b-g"},
        // The goal enters open from whichever side is expanded first; the later, equal
        // route does not re-point it.
        TieCase{"GoalJoinedFromTheEastFirst", {{"s", "a"}, {"s", "b"}, {"b", "g"}, {"a", "g"}}, "s-a-g"}),
    [](const testing::TestParamInfo<TieCase>& testCase) { return testCase.param.Name; });

TEST(AstarAlgorithm, OpenRecordIsRepointedToTheShorterParent)
{
    // b is expanded first (lower estimate) and finds x the long way; c, expanded later, offers a
    // shorter way to x, which is re-pointed.
    Map map;
    // With straight-line distances, `b` has an estimate of 2.5 + 7.5 = 10 and `c` about 2.92 +
    // 7.65 = 10.56. Through `b`, `x` lies at about 6.41 with an estimate of 12.24, so `c` is still
    // expanded before it. Through `c`, `x` lies at about 5.83, and its parent changes.
    map.Add("s", 0, 0);
    map.Add("b", 2.5F, 0);
    map.Add("c", 2.5F, 1.5F);
    map.Add("x", 5, 3);
    map.Add("g", 10, 0);
    map.Join({{"s", "b"}, {"s", "c"}, {"b", "x"}, {"c", "x"}, {"x", "g"}});
    EXPECT_EQ(map.Path("s", "g"), "s-c-x-g");
}

TEST(AstarAlgorithm, AllPathsOfACycleRunBothWaysInEdgeOrder)
{
    Map map;
    map.Add("s", 0, 0);
    map.Add("a", 1, 0);
    // The goal is occupied, and both ways must still be found.
    map.Add("g", 1, 1, false);
    map.Add("b", 0, 1);
    map.Join({{"s", "a"}, {"a", "g"}, {"g", "b"}, {"b", "s"}});
    const auto paths = AstarAlgorithm::CalculateAllPaths(map["s"], map["g"]);
    ASSERT_EQ(paths.size(), 2U);
    // `s` was joined to `a` first and to `b` last, so the path through `a` is listed first,
    // although the last joint names `s` second.
    EXPECT_EQ(map.Names(paths[0]), "s-a-g");
    EXPECT_EQ(map.Names(paths[1]), "s-b-g");
    const auto self = AstarAlgorithm::CalculateAllPaths(map["s"], map["s"]);
    ASSERT_EQ(self.size(), 1U);
    EXPECT_EQ(map.Names(self[0]), "s");
}

TEST(AstarAlgorithm, AllPathsAreSimple)
{
    // Two cycles in a row give four ways, none visiting a node twice.
    Map map;
    map.Add("s", 0, 0);
    map.Add("n1", 1, 1);
    map.Add("s1", 1, -1);
    map.Add("m", 2, 0);
    map.Add("n2", 3, 1);
    map.Add("s2", 3, -1);
    map.Add("g", 4, 0);
    map.Join({{"s", "n1"},
              {"s", "s1"},
              {"n1", "m"},
              {"s1", "m"},
              {"m", "n2"},
              {"m", "s2"},
              {"n2", "g"},
              {"s2", "g"}});
    std::vector<std::string> names;
    for (const NodePath& path : AstarAlgorithm::CalculateAllPaths(map["s"], map["g"]))
    {
        names.push_back(map.Names(path));
    }
    // The order is depth first by joints: both endings after `n1` come before those after `s1`,
    // and `n2` comes before `s2` each time.
    EXPECT_EQ(names, (std::vector<std::string>{"s-n1-m-n2-g", "s-n1-m-s2-g", "s-s1-m-n2-g", "s-s1-m-s2-g"}));
}

// The search exactly as the rules state it: an open list in entry order scanned for the first
// least estimate, closed and open membership by scanning, re-pointing in place.
struct Reference
{
    // One node's entry in the search: the best known way to it and the estimate of what is left.
    struct Record
    {
        Node* Target;
        float PathLengthFromStart;
        // The previous record on the way, null for the start. It points into the `records` of the
        // running search.
        Record* CameFrom;
        float HeuristicEstimatePathLength;

        // Computed on demand, so a re-pointed record has its new estimate without a second update.
        [[nodiscard]] float EstimateFullPathLength() const
        {
            return PathLengthFromStart + HeuristicEstimatePathLength;
        }
    };

    // Counts over all searches made with this object, so that a test can tell whether re-pointing
    // happened at all.
    int Repoints = 0;

    // With `checkWalkable`, occupied nodes are skipped except for `end`. Returns the path from
    // start to end, or nothing when open runs empty.
    std::optional<std::vector<Node*>> Search(Node* start, Node* end, bool checkWalkable)
    {
        // A deque keeps its elements in place when more are pushed at the end. The lists and
        // `CameFrom` hold pointers to these records, which a growing vector would invalidate.
        std::deque<Record> records;
        std::vector<Record*> open;
        std::vector<Record*> closed;
        records.push_back({start, 0.0F, nullptr, AstarAlgorithm::GetHeuristicPathLength(*start, *end)});
        open.push_back(&records.back());
        while (!open.empty())
        {
            auto best = open.begin();
            for (auto it = open.begin(); it != open.end(); ++it)
            {
                // The strict comparison keeps the earliest of equal records, which is the tie rule
                // under test. Using `<=` would choose the latest.
                if ((*it)->EstimateFullPathLength() < (*best)->EstimateFullPathLength())
                {
                    best = it;
                }
            }
            Record* current = *best;
            // The goal ends the search when it is taken from open, not when it is first seen, so a
            // shorter way to it can still be found in between.
            if (current->Target == end)
            {
                std::vector<Node*> path;
                // The links lead from the goal back to the start, hence the reversal.
                for (const Record* at = current; at != nullptr; at = at->CameFrom)
                {
                    path.push_back(at->Target);
                }
                std::reverse(path.begin(), path.end());
                return path;
            }
            // Erasing keeps the others in entry order; swapping with the last element would change
            // how later ties fall.
            open.erase(best);
            closed.push_back(current);
            std::vector<Record> candidates;
            for (Node* next : current->Target->IncidentNodes())
            {
                // The start is not tested either, as it is put into open directly.
                if (checkWalkable && next != end && !next->IsFree)
                {
                    continue;
                }
                candidates.push_back({next,
                                      current->PathLengthFromStart
                                          + AstarAlgorithm::GetHeuristicPathLength(*current->Target, *next),
                                      current, AstarAlgorithm::GetHeuristicPathLength(*next, *end)});
            }
            for (const Record& candidate : candidates)
            {
                const auto same = [&candidate](const Record* r) { return r->Target == candidate.Target; };
                // A closed node is final: it is not opened again, even by a shorter way.
                if (std::any_of(closed.begin(), closed.end(), same))
                {
                    continue;
                }
                const auto known = std::find_if(open.begin(), open.end(), same);
                if (known == open.end())
                {
                    records.push_back(candidate);
                    open.push_back(&records.back());
                }
                else if ((*known)->PathLengthFromStart > candidate.PathLengthFromStart)
                {
                    (*known)->CameFrom = current;
                    (*known)->PathLengthFromStart = candidate.PathLengthFromStart;
                    // The record keeps its place in open, so in a later tie it still counts from
                    // when it first entered. Its remaining estimate depends only on the node and
                    // stays valid.
                    ++Repoints;
                }
            }
        }
        return std::nullopt;
    }
};

// Plain pointers, for comparison with the reference's result; the graph keeps the nodes alive.
std::vector<Node*> Raw(const NodePath& path)
{
    std::vector<Node*> nodes;
    for (const NodePtr& node : path)
    {
        nodes.push_back(node.get());
    }
    return nodes;
}

// Adds up the edges along the path with the search's own measure. A path of one node has length 0.
float Length(const NodePath& path)
{
    float length = 0.0F;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        length += AstarAlgorithm::GetHeuristicPathLength(*path[i - 1], *path[i]);
    }
    return length;
}

// The search of the level, around occupied nodes when `walkable`.
std::optional<NodePath>
OurPath(const clearway_test::RoadGraph& road, std::size_t from, std::size_t to, bool walkable)
{
    // `from` and `to` are indices into the graph's nodes and must be below their number.
    const NodePtr& start = road.Nodes[from];
    const NodePtr& end = road.Nodes[to];
    return walkable ? AstarAlgorithm::CalculatePath(road.Graph, start, end)
                    : AstarAlgorithm::CalculatePathWithoutBlock(road.Graph, start, end);
}

struct RoadCase
{
    std::string Name;
    clearway_test::RoadGraphShape Shape;
};

std::string RoadCaseName(const testing::TestParamInfo<RoadCase>& testCase)
{
    return testCase.param.Name;
}

// Both suites below use this list, so a case added here is checked against the reference and
// against Boost.
const auto ROAD_CASES = testing::Values(RoadCase{"Tiny", {16, 3, 0.9, 0.2, 0.1, false}},
                                        RoadCase{"SparseStreets", {120, 5, 0.6, 0.05, 0.0, false}},
                                        RoadCase{"Occupied", {200, 7, 0.85, 0.1, 0.2, false}},
                                        RoadCase{"ExactGridWithTies", {144, 11, 0.9, 0.3, 0.1, true}},
                                        RoadCase{"ExactGridDense", {400, 13, 1.0, 0.5, 0.0, true}},
                                        RoadCase{"Town", {900, 17, 0.8, 0.1, 0.05, false}});

// Query pairs spread over the graph, the same every run.
std::vector<std::pair<std::size_t, std::size_t>> Queries(std::size_t nodeCount, std::uint32_t seed, int count)
{
    // The sequence depends on the seed alone. `nodeCount` must be above zero, as it is the
    // divisor, and both ends of a pair may turn out to be the same node.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed) * 7919U);
    std::vector<std::pair<std::size_t, std::size_t>> queries;
    for (int i = 0; i < count; ++i)
    {
        queries.emplace_back(random() % nodeCount, random() % nodeCount);
    }
    return queries;
}

class AstarReferenceTest : public testing::TestWithParam<RoadCase>
{
};

// Same path node for node as the literal rules, ties and re-pointing included.
TEST_P(AstarReferenceTest, MatchesTheLiteralRulesNodeForNode)
{
    const clearway_test::RoadGraph road = clearway_test::MakeRoadGraph(GetParam().Shape);
    // One object serves all queries of the case, so `Repoints` adds up over them.
    Reference reference;
    for (const auto& [from, to] : Queries(road.Nodes.size(), GetParam().Shape.Seed, 60))
    {
        SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
        for (const bool walkable : {true, false})
        {
            const auto ours = OurPath(road, from, to, walkable);
            const auto expected = reference.Search(road.Nodes[from].get(), road.Nodes[to].get(), walkable);
            // Asserted so that `*expected` below is read only when it holds a path.
            ASSERT_EQ(ours.has_value(), expected.has_value());
            if (ours)
            {
                EXPECT_EQ(Raw(*ours), *expected);
            }
        }
    }
    if (GetParam().Shape.Exact)
    {
        EXPECT_GT(reference.Repoints, 0) << "the case no longer exercises re-pointing";
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, AstarReferenceTest, ROAD_CASES, RoadCaseName);

using BoostGraph = boost::adjacency_list<boost::vecS,
                                         boost::vecS,
                                         boost::undirectedS,
                                         boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;

// Carries no data; thrown to leave Boost's search, which offers no other way to stop early.
struct FoundGoal
{
};

// Boost takes visitors by value, so this holds just the goal's index and is cheap to copy.
class StopAtGoal : public boost::default_astar_visitor
{
public:
    explicit StopAtGoal(std::size_t goal)
        : m_goal(goal)
    {
    }

    // Called when a vertex is taken from the queue, not when it is first seen. At that moment the
    // goal's distance is settled, given an estimate that is never too long.
    void examine_vertex(std::size_t vertex, const BoostGraph&) const
    {
        if (vertex == m_goal)
        {
            throw FoundGoal();
        }
    }

private:
    std::size_t m_goal;
};

// Uses the same estimate as the search under test. It holds a pointer to the graph, which must
// outlive the Boost search.
class DistanceTo : public boost::astar_heuristic<BoostGraph, float>
{
public:
    DistanceTo(const clearway_test::RoadGraph& road, std::size_t goal)
        : m_road(&road)
        , m_goal(goal)
    {
    }

    float operator()(std::size_t vertex) const
    {
        return AstarAlgorithm::GetHeuristicPathLength(*m_road->Nodes[vertex], *m_road->Nodes[m_goal]);
    }

private:
    const clearway_test::RoadGraph* m_road;
    std::size_t m_goal;
};

// Boost's distance to the goal over the edges the search may use; none when unreachable.
std::optional<float>
BoostDistance(const clearway_test::RoadGraph& road, std::size_t start, std::size_t goal, bool walkable)
{
    // The start is exempt as well as the goal: an occupied start may be left, so its edges must be
    // kept.
    const auto passable = [&](std::size_t v)
    { return !walkable || road.Nodes[v]->IsFree || v == start || v == goal; };
    BoostGraph graph(road.Nodes.size());
    for (const auto& [a, b] : road.Edges)
    {
        // An edge is left out if either end is closed, which removes an occupied node from the
        // graph while vertex numbers still match the road's indices.
        if (passable(a) && passable(b))
        {
            boost::add_edge(a, b, AstarAlgorithm::GetHeuristicPathLength(*road.Nodes[a], *road.Nodes[b]),
                            graph);
        }
    }
    // Boost writes through these raw pointers by vertex number, so both need one entry per node.
    std::vector<std::size_t> predecessors(road.Nodes.size());
    std::vector<float> distances(road.Nodes.size());
    try
    {
        boost::astar_search(graph, start, DistanceTo(road, goal),
                            boost::predecessor_map(predecessors.data())
                                .distance_map(distances.data())
                                .visitor(StopAtGoal(goal)));
    }
    catch (const FoundGoal&)
    {
        // `distances` was filled during the search and lives outside the `try`, so it can still be
        // read after the throw.
        return distances[goal];
    }
    // The search ended by itself, so the goal was not reached.
    return std::nullopt;
}

class AstarBoostTest : public testing::TestWithParam<RoadCase>
{
};

// Compares lengths, not nodes, because Boost may choose another of several equally short paths.
TEST_P(AstarBoostTest, AgreesWithBoostOnCostAndReachability)
{
    const clearway_test::RoadGraph road = clearway_test::MakeRoadGraph(GetParam().Shape);
    int reached = 0;
    // The seed is moved by one, so these pairs are drawn from another sequence than in the
    // reference test.
    for (const auto& [from, to] : Queries(road.Nodes.size(), GetParam().Shape.Seed + 1, 60))
    {
        for (const bool walkable : {true, false})
        {
            SCOPED_TRACE(testing::Message()
                         << "from " << from << " to " << to << (walkable ? " walkable" : ""));
            const auto ours = OurPath(road, from, to, walkable);
            const auto expected = BoostDistance(road, from, to, walkable);
            ASSERT_EQ(ours.has_value(), expected.has_value());
            if (ours)
            {
                ++reached;
                // The tolerance grows with the length, since rounding errors add up: 0.005 for a
                // length of 50, but never less than 0.0001 for short paths.
                EXPECT_NEAR(Length(*ours), *expected, 1e-4F * std::max(1.0F, *expected));
                // An equal length alone would not show that the path joins the right nodes.
                EXPECT_EQ(ours->front(), road.Nodes[from]);
                EXPECT_EQ(ours->back(), road.Nodes[to]);
            }
        }
    }
    // If no query found a path, the comparisons above would pass without testing any cost.
    EXPECT_GT(reached, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, AstarBoostTest, ROAD_CASES, RoadCaseName);

}  // namespace
