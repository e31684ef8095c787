// A* over road-like graphs against Boost.Graph's astar_search on the same graphs and queries.
#include "game/level/AstarAlgorithm.h"
#include "tests/game/level/RoadGraphs.h"

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>

namespace
{
using game::level::AstarAlgorithm;
using BoostGraph = boost::adjacency_list<boost::vecS,
                                         boost::vecS,
                                         boost::undirectedS,
                                         boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;

// Thrown by StopAtGoal and caught around each search. It carries no data, because its arrival
// alone says that the goal was reached.
struct FoundGoal
{
};

// astar_search has no early exit of its own and would go on until its queue is empty, so a throw
// from the visitor ends it at the goal.
class StopAtGoal : public boost::default_astar_visitor
{
public:
    explicit StopAtGoal(std::size_t goal)
        : m_goal(goal)
    {
    }

    // Runs when a vertex is taken off the queue, not when it is first seen, so a goal reached by a
    // longer road does not end the search too soon. A query whose start is its goal throws on the
    // first vertex.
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

// Straight-line distance to the goal. It holds a pointer to the positions, so the vector must
// outlive the search, while the goal's own position is copied once.
class DistanceTo : public boost::astar_heuristic<BoostGraph, float>
{
public:
    DistanceTo(const std::vector<engine::Vec2>& positions, std::size_t goal)
        : m_positions(&positions)
        , m_goal((*m_positions)[goal])
    {
    }

    float operator()(std::size_t vertex) const
    {
        const engine::Vec2 p = (*m_positions)[vertex];
        const float dx = p.X - m_goal.X;
        const float dy = p.Y - m_goal.Y;
        return std::sqrt(dx * dx + dy * dy);
    }

private:
    const std::vector<engine::Vec2>* m_positions;
    engine::Vec2 m_goal;
};

using Clock = std::chrono::steady_clock;

// Both searches answer the same queries in every iteration; the counters give the time per
// query of each and Boost's time over ours (above 1: ours is faster).
void BM_AstarAgainstBoost(benchmark::State& state)
{
    const auto nodeCount = static_cast<std::size_t>(state.range(0));
    const clearway_test::RoadGraph road =
        clearway_test::MakeRoadGraph({nodeCount, 42, 0.85, 0.1, 0.0, false});
    // Index i means the same point in road.Nodes, in positions and as a vertex of the Boost graph,
    // so queries and edges need no translation.
    std::vector<engine::Vec2> positions;
    for (const auto& node : road.Nodes)
    {
        positions.push_back(node->Position);
    }
    BoostGraph graph(nodeCount);
    for (const auto& [a, b] : road.Edges)
    {
        boost::add_edge(a, b, AstarAlgorithm::GetHeuristicPathLength(*road.Nodes[a], *road.Nodes[b]), graph);
    }
    // The fixed seed gives the same 64 queries on every run for a given node count.
    std::mt19937 random(7);
    std::vector<std::pair<std::size_t, std::size_t>> queries;
    for (int i = 0; i < 64; ++i)
    {
        queries.emplace_back(random() % nodeCount, random() % nodeCount);
    }
    // Shared by all Boost queries: astar_search resets every vertex's entry at its start, so
    // nothing carries over, and that reset counts in Boost's time.
    std::vector<std::size_t> predecessors(nodeCount);
    std::vector<float> distances(nodeCount);

    Clock::duration ours{};
    Clock::duration theirs{};
    std::size_t agreed = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (const auto& [from, to] : queries)
        {
            auto path = AstarAlgorithm::CalculatePath(road.Graph, road.Nodes[from], road.Nodes[to]);
            agreed += path ? 1U : 0U;
            benchmark::DoNotOptimize(path);
        }
        const auto middle = Clock::now();
        for (const auto& [from, to] : queries)
        {
            try
            {
                boost::astar_search(graph, from, DistanceTo(positions, to),
                                    boost::predecessor_map(predecessors.data())
                                        .distance_map(distances.data())
                                        .visitor(StopAtGoal(to)));
            }
            catch (const FoundGoal&)
            {
                // Takes back one path counted above. An unreachable goal throws nothing and leaves
                // the count alone.
                --agreed;
            }
            benchmark::DoNotOptimize(distances.data());
        }
        // The one reading in the middle closes our span and opens Boost's.
        theirs += Clock::now() - middle;
        ours += middle - start;
    }
    const auto perQuery = [&state, &queries](Clock::duration total)
    {
        // For example, 128 ms over 1000 iterations of 64 queries is 128000 / 64000 = 2
        // microseconds per query.
        return std::chrono::duration<double, std::micro>(total).count()
               / (static_cast<double>(state.iterations()) * static_cast<double>(queries.size()));
    };
    state.counters["ours_us"] = perQuery(ours);
    state.counters["boost_us"] = perQuery(theirs);
    state.counters["boost/ours"] = perQuery(theirs) / perQuery(ours);
    // Both found the same goals: the count of ours minus Boost's is zero.
    state.counters["found_mismatch"] = static_cast<double>(agreed);
}

BENCHMARK(BM_AstarAgainstBoost)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
