/*
 * Builds a reproducible street network from a seed. Nodes are laid row by row on a near-square
 * grid, then each is joined by chance to its right, lower and lower-right neighbours. One
 * generator feeds positions, occupancy and edges in that order, so adding or moving a draw shifts
 * the later ones and changes the network a seed stands for.
 */
#pragma once

#include "game/level/Graph.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace clearway_test
{

// A generated road-like network: a jittered grid of crossings with most street segments present,
// a few diagonal shortcuts, and some crossings occupied. Shared by the tests and the benchmarks.
struct RoadGraph
{
    game::level::Graph Graph;
    std::vector<game::level::NodePtr> Nodes;
    // Each pair holds two indexes into Nodes, in the order the streets were joined.
    std::vector<std::pair<std::size_t, std::size_t>> Edges;
};

struct RoadGraphShape
{
    std::size_t NodeCount = 100;
    std::uint32_t Seed = 1;
    double StreetShare = 0.85;
    double ShortcutShare = 0.1;
    double OccupiedShare = 0.0;
    // Whole-unit positions and unit streets make many routes of exactly equal length.
    bool Exact = false;
};

[[nodiscard]] inline RoadGraph MakeRoadGraph(const RoadGraphShape& shape)
{
    RoadGraph road;
    std::mt19937 random(shape.Seed);
    // The generator yields 0 to 2^32 - 1, so the quotient lies in [0, 1): a share of 0 never
    // passes a "less than" test and a share of 1 always does.
    const auto chance = [&random]() { return static_cast<double>(random()) / 4294967296.0; };
    // Rounded up so the rows hold every node: 30 nodes give a side of 6 and five rows.
    const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(shape.NodeCount))));
    for (std::size_t i = 0; i < shape.NodeCount; ++i)
    {
        const auto x = static_cast<float>(i % side);
        const int row = i / side;
        const auto y = static_cast<float>(row);
        engine::Vec2 position{x, y};
        if (!shape.Exact)
        {
            position = {x * 100.0F + static_cast<float>(chance() * 60.0 - 30.0),
                        y * 100.0F + static_cast<float>(chance() * 60.0 - 30.0)};
        }
        auto node = std::make_shared<game::level::Node>(position);
        node->IsFree = chance() >= shape.OccupiedShare;
        road.Nodes.push_back(std::move(node));
    }
    const auto join = [&road](std::size_t a, std::size_t b)
    {
        road.Graph.AddNode(road.Nodes[a], road.Nodes[b]);
        road.Edges.emplace_back(a, b);
    };
    for (std::size_t i = 0; i < shape.NodeCount; ++i)
    {
        const std::size_t right = i + 1;
        const std::size_t down = i + side;
        // The modulo keeps a row's last node from joining the next row: with side 5, node 4 has
        // right = 5 and is skipped. No number is drawn for a neighbour that does not exist.
        if (right % side != 0 && right < shape.NodeCount && chance() < shape.StreetShare)
        {
            join(i, right);
        }
        if (down < shape.NodeCount && chance() < shape.StreetShare)
        {
            join(i, down);
        }
        if (right % side != 0 && down + 1 < shape.NodeCount && chance() < shape.ShortcutShare)
        {
            join(i, down + 1);
        }
    }
    return road;
}

}  // namespace clearway_test
