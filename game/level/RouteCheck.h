#pragma once

#include "game/level/AstarAlgorithm.h"
#include "game/level/Graph.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace game::level
{

// The graph as it stood at one moment, seen from one start node: the nodes reachable from it, their
// links and which of them held a map object then (the start left out). Every object whose
// characters set off from that node checks its way against the same copy while the graph and the
// registry stay as they were.
class RouteSnapshot
{
public:
    using IsObjectFn = std::function<bool(const Node&)>;

    // A missing start notes nothing: no node is reachable.
    [[nodiscard]] static std::shared_ptr<const RouteSnapshot> Take(const NodePtr& start,
                                                                   const IsObjectFn& isObject);

    // The node's index among the reachable ones (the start is 0), or nothing when it cannot be
    // reached.
    [[nodiscard]] std::optional<std::uint32_t> IndexOf(const Node* node) const;

    // Whether some route from the start to `goal` passes only nodes that held no object at the
    // moment of the copy or are free now; the goal itself never blocks.
    [[nodiscard]] bool AnyRouteClear(std::uint32_t goal) const;

    // The start the copy was taken from.
    [[nodiscard]] const NodePtr& Start() const { return m_start; }

private:
    NodePtr m_start;
    // Lookup only: the indices come from the walk's own order.
    std::unordered_map<const Node*, std::uint32_t> m_index;
    // The neighbours of node i are m_neighbours[m_firstNeighbour[i] .. m_firstNeighbour[i + 1]).
    std::vector<std::uint32_t> m_firstNeighbour;
    std::vector<std::uint32_t> m_neighbours;
    // Per index: the node when it held an object at the copy (its `IsFree` is read later).
    std::vector<NodePtr> m_objectNodes;
};

// Whether a map object's characters have a clear way to it. At the object's first check it notes
// the graph around the characters' start and which nodes held another map object then; a later
// check asks whether some route from the start to the object passes only such nodes that are free
// now. It answers exactly what the list of every simple route with its object nodes answers
// (`BlockedPathsByEnumeration`), with one search per check instead of a count of routes that grows
// with the graph's cycles.
class RouteCheck
{
public:
    using IsObjectFn = RouteSnapshot::IsObjectFn;

    RouteCheck() = default;

    // Notes the graph as it stands: the nodes reachable from `start` and those that hold an object
    // (`isObject`), `start` and `goal` left out. A missing start or goal notes no route.
    [[nodiscard]] static RouteCheck
    Take(const NodePtr& start, const NodePtr& goal, const IsObjectFn& isObject);

    // The same against a copy already taken from the start (shared by every object checked from
    // it); a missing snapshot or goal notes no route.
    [[nodiscard]] static RouteCheck Take(std::shared_ptr<const RouteSnapshot> snapshot, const NodePtr& goal);

    // True when no route existed at the first check, or when one route has every object node it
    // passed then free now.
    [[nodiscard]] bool AnyRouteClear() const;

    // Some route from the start to the object existed at the first check.
    [[nodiscard]] bool RouteExists() const { return m_snapshot != nullptr; }

private:
    // Kept only while a route exists.
    std::shared_ptr<const RouteSnapshot> m_snapshot;
    std::uint32_t m_goal = 0;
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
