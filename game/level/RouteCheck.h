#pragma once

#include "game/level/AstarAlgorithm.h"
#include "game/level/Graph.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game::level
{

// Whether a map object's characters have a clear way to it. At the object's first check it notes
// the graph around the characters' start and which nodes held another map object then; a later
// check asks whether some route from the start to the object passes only such nodes that are free
// now. It answers exactly what the list of every simple route with its object nodes answers
// (`BlockedPathsByEnumeration`), with one search per check instead of a count of routes that grows
// with the graph's cycles.
class RouteCheck
{
public:
    using IsObjectFn = std::function<bool(const Node&)>;

    RouteCheck() = default;

    // Notes the graph as it stands: the nodes reachable from `start` and those that hold an object
    // (`isObject`), `start` and `goal` left out. A missing start or goal notes no route.
    [[nodiscard]] static RouteCheck
    Take(const NodePtr& start, const NodePtr& goal, const IsObjectFn& isObject);

    // True when no route existed at the first check, or when one route has every object node it
    // passed then free now.
    [[nodiscard]] bool AnyRouteClear() const;

    // Some route from the start to the object existed at the first check.
    [[nodiscard]] bool RouteExists() const { return m_routeExists; }

private:
    // The neighbours of node i (indices over the nodes reachable from the start, which is 0) are
    // m_neighbours[m_firstNeighbour[i] .. m_firstNeighbour[i + 1]).
    std::vector<std::uint32_t> m_firstNeighbour;
    std::vector<std::uint32_t> m_neighbours;
    // Per index: the node when it held an object at the first check (its `IsFree` is read later).
    std::vector<NodePtr> m_objectNodes;
    std::uint32_t m_goal = 0;
    bool m_routeExists = false;
};

// The routes as a list: every simple path from `start` to `goal` (`CalculateAllPaths`), each kept
// as its nodes that hold an object, `start` and `goal` removed, running from the goal to the start.
// Empty when `start` or `goal` is missing. Grows with the graph's cycles; the reference that
// RouteCheck is measured against.
[[nodiscard]] std::vector<NodePath>
BlockedPathsByEnumeration(const NodePtr& start, const NodePtr& goal, const RouteCheck::IsObjectFn& isObject);

// The clear-route rule over such a list: no route at all, a route with no object node, or a route
// whose object nodes are all free now.
[[nodiscard]] bool AnyBlockedPathClear(const std::vector<NodePath>& blockedPaths);

}  // namespace game::level
