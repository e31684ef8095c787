// The route check of a map object: the list of every simple route against one search per check.
#include "game/level/LevelGraph.h"
#include "game/level/LevelReader.h"
#include "game/level/RouteCheck.h"
#include "tests/game/level/RoadGraphs.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace
{
using game::level::AnyBlockedPathClear;
using game::level::BlockedPathsByEnumeration;
using game::level::Node;
using game::level::NodePtr;
using game::level::RouteCheck;

// A start, the map objects' nodes as goals, and which nodes hold an object.
struct RouteCase
{
    game::level::Graph Graph;
    NodePtr Start;
    std::vector<NodePtr> Goals;
    std::unordered_set<const Node*> Objects;
    // Keeps the level's nodes alive.
    game::level::LevelGraph Level;
};

RouteCase SampleLevel(int number)
{
    const std::string file = fmt::format("{}/data/Levels/Level{:02}/Level.txt", CLEARWAY_SOURCE_DIR, number);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const game::level::Level level = game::level::ReadLevel(text.str(), number);
    RouteCase route;
    route.Level = game::level::BuildLevelGraph(level, number);
    // The first object is the camp.
    route.Start = route.Level.ObjectNodes.front().second;
    for (const auto& [id, node] : route.Level.ObjectNodes)
    {
        route.Objects.insert(node.get());
        route.Goals.push_back(node);
    }
    return route;
}

// A road-like network of `nodes` points from its first corner to the last, an object on every
// fifth point between them.
RouteCase Road(std::size_t nodes)
{
    clearway_test::RoadGraph road = clearway_test::MakeRoadGraph({.NodeCount = nodes, .Seed = 3});
    RouteCase route;
    route.Start = road.Nodes.front();
    route.Goals = {road.Nodes.back()};
    for (std::size_t i = 5; i + 1 < road.Nodes.size(); i += 5)
    {
        route.Objects.insert(road.Nodes[i].get());
        road.Nodes[i]->IsFree = false;
    }
    // The graph keeps its nodes alive.
    route.Graph = std::move(road.Graph);
    return route;
}

// Seconds per checked object.
benchmark::Counter PerCheck(const RouteCase& route)
{
    return {static_cast<double>(route.Goals.size()),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

// The reference form: the list of routes at the first check, then the rule over it.
void Enumerate(benchmark::State& state, const RouteCase& route)
{
    const auto isObject = [&route](const Node& node) { return route.Objects.contains(&node); };
    std::size_t paths = 0;
    for (auto _ : state)
    {
        paths = 0;
        for (const NodePtr& goal : route.Goals)
        {
            const auto blocked = BlockedPathsByEnumeration(route.Start, goal, isObject);
            paths += blocked.size();
            benchmark::DoNotOptimize(AnyBlockedPathClear(blocked));
        }
    }
    state.counters["routes"] = static_cast<double>(paths);
    state.counters["per_check"] = PerCheck(route);
}

// The first check: the graph noted, then asked.
void Search(benchmark::State& state, const RouteCase& route)
{
    const auto isObject = [&route](const Node& node) { return route.Objects.contains(&node); };
    for (auto _ : state)
    {
        for (const NodePtr& goal : route.Goals)
        {
            const RouteCheck check = RouteCheck::Take(route.Start, goal, isObject);
            benchmark::DoNotOptimize(check.AnyRouteClear());
        }
    }
    state.counters["per_check"] = PerCheck(route);
}

// A later check, after another object was removed: the search alone.
void Recheck(benchmark::State& state, const RouteCase& route)
{
    const auto isObject = [&route](const Node& node) { return route.Objects.contains(&node); };
    std::vector<RouteCheck> checks;
    for (const NodePtr& goal : route.Goals)
    {
        checks.push_back(RouteCheck::Take(route.Start, goal, isObject));
    }
    for (auto _ : state)
    {
        for (const RouteCheck& check : checks)
        {
            benchmark::DoNotOptimize(check.AnyRouteClear());
        }
    }
    state.counters["per_check"] = PerCheck(route);
}

// Every map object of a sample level checks its route from the camp once.
void BM_RouteByEnumeration_SampleLevel(benchmark::State& state)
{
    Enumerate(state, SampleLevel(static_cast<int>(state.range(0))));
}

void BM_RouteBySearch_SampleLevel(benchmark::State& state)
{
    Search(state, SampleLevel(static_cast<int>(state.range(0))));
}

// One corner-to-corner check on a road network of range(0) points: the route count grows with
// the network's cycles, so the list is measured only up to sizes it finishes in.
void BM_RouteByEnumeration_Road(benchmark::State& state)
{
    Enumerate(state, Road(static_cast<std::size_t>(state.range(0))));
}

void BM_RouteBySearch_Road(benchmark::State& state)
{
    Search(state, Road(static_cast<std::size_t>(state.range(0))));
}

void BM_RouteRecheck_Road(benchmark::State& state)
{
    Recheck(state, Road(static_cast<std::size_t>(state.range(0))));
}
}  // namespace

BENCHMARK(BM_RouteByEnumeration_SampleLevel)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteBySearch_SampleLevel)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteByEnumeration_Road)->DenseRange(9, 36, 9)->Arg(42)->Arg(49)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteBySearch_Road)->Arg(49)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteRecheck_Road)->Arg(49)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
