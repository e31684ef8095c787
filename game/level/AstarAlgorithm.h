#pragma once

#include "game/level/Graph.h"

#include <optional>
#include <span>
#include <vector>

namespace game::level
{

// A walk through the graph, start and goal included.
using NodePath = std::vector<NodePtr>;

// Shortest paths over a level's path graph. Costs and the estimate towards the goal are straight
// single-precision distances. Of equally good open records the one that entered first is expanded
// first, so equal-length routes always resolve the same way. A search follows the nodes' edge
// lists only: the graph argument is not consulted, and a node no edge reaches is found only as the
// start. Main thread only.
class AstarAlgorithm
{
public:
    // The shortest path that enters no occupied node other than `end`; none when there is none.
    // The start is taken even when occupied.
    [[nodiscard]] static std::optional<NodePath>
    CalculatePath(const Graph& graph, const NodePtr& start, const NodePtr& end);

    // The same search with occupied nodes passable; no node of `visited` is ever entered.
    [[nodiscard]] static std::optional<NodePath> CalculatePathWithoutBlock(
        const Graph& graph, const NodePtr& start, const NodePtr& end, std::span<const NodePtr> visited = {});

    // Whether CalculatePath finds a path.
    [[nodiscard]] static bool PathIsFree(const Graph& graph, const NodePtr& start, const NodePtr& end);

    // Every simple path from `start` to `end`, occupied nodes included, depth first in edge order.
    // The count grows with the cycles between the two nodes; there is no bound.
    [[nodiscard]] static std::vector<NodePath> CalculateAllPaths(const NodePtr& start, const NodePtr& end);

    // The straight distance between two nodes.
    [[nodiscard]] static float GetHeuristicPathLength(const Node& from, const Node& to);

private:
    [[nodiscard]] static std::optional<NodePath>
    Search(Node* start, Node* end, std::span<const NodePtr> visited, bool checkWalkable);
};

}  // namespace game::level
