/*
 * Answers whether characters still have a way to a map object without listing the routes.
 * RouteSnapshot::Take walks the graph once and keeps the links as indices, along with the nodes
 * that held an object. RouteCheck::Take ties a goal's index to such a copy, and AnyRouteClear
 * searches the stored links, reading only IsFree from the live nodes. The last two functions apply
 * the same rule to a full list of paths.
 */
#include "game/level/RouteCheck.h"

#include <algorithm>

namespace game::level
{

// Breadth-first walk in which `nodes` is both the queue and the index order. It grows while it is
// walked, so the loop goes by index and asks for the size on each turn.
std::shared_ptr<const RouteSnapshot> RouteSnapshot::Take(const NodePtr& start, const IsObjectFn& isObject)
{
    auto snapshot = std::make_shared<RouteSnapshot>();
    if (start == nullptr)
    {
        return snapshot;
    }
    snapshot->m_start = start;
    std::vector<Node*> nodes{start.get()};
    snapshot->m_index.emplace(start.get(), 0);
    for (std::size_t at = 0; at < nodes.size(); ++at)
    {
        // Where this node's links begin. A start linked to A and B, which each link only back,
        // gives m_neighbours {1, 2, 0, 0} and m_firstNeighbour {0, 2, 3, 4}.
        snapshot->m_firstNeighbour.push_back(static_cast<std::uint32_t>(snapshot->m_neighbours.size()));
        for (Node* next : nodes[at]->IncidentNodes())
        {
            if (next == nullptr)
            {
                continue;
            }
            // nodes.size() is the index a new node is about to get; a known node keeps its old
            // one, and the link is recorded either way.
            const auto [it, added] =
                snapshot->m_index.emplace(next, static_cast<std::uint32_t>(nodes.size()));
            if (added)
            {
                nodes.push_back(next);
            }
            snapshot->m_neighbours.push_back(it->second);
        }
    }
    // Closing entry: the search reads at + 1 for the last node too.
    snapshot->m_firstNeighbour.push_back(static_cast<std::uint32_t>(snapshot->m_neighbours.size()));
    snapshot->m_objectNodes.resize(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i)
    {
        if (isObject(*nodes[i]))
        {
            // The shared pointer keeps the node alive for the later reads of IsFree.
            snapshot->m_objectNodes[i] = nodes[i]->shared_from_this();
        }
    }
    return snapshot;
}

std::optional<std::uint32_t> RouteSnapshot::IndexOf(const Node* node) const
{
    const auto it = m_index.find(node);
    if (it == m_index.end())
    {
        return std::nullopt;
    }
    return it->second;
}

// Needs a copy taken from a real start, since index 0 must exist. RouteCheck ensures this by
// keeping a snapshot only when the goal was found in it.
bool RouteSnapshot::AnyRouteClear(std::uint32_t goal) const
{
    // Any walk that avoids the occupied object nodes holds a simple route that does.
    std::vector<bool> seen(m_objectNodes.size(), false);
    std::vector<std::uint32_t> open{0};
    seen[0] = true;
    while (!open.empty())
    {
        const std::uint32_t at = open.back();
        open.pop_back();
        if (at == goal)
        {
            return true;
        }
        for (std::uint32_t i = m_firstNeighbour[at]; i < m_firstNeighbour[at + 1]; ++i)
        {
            const std::uint32_t next = m_neighbours[i];
            if (seen[next])
            {
                continue;
            }
            // Marked even when the node turns out blocked, so each node is judged once per search.
            seen[next] = true;
            const NodePtr& object = m_objectNodes[next];
            if (next == goal || object == nullptr || object->IsFree)
            {
                open.push_back(next);
            }
        }
    }
    return false;
}

RouteCheck RouteCheck::Take(const NodePtr& start, const NodePtr& goal, const IsObjectFn& isObject)
{
    if (start == nullptr || goal == nullptr)
    {
        return {};
    }
    return Take(RouteSnapshot::Take(start, isObject), goal);
}

RouteCheck RouteCheck::Take(std::shared_ptr<const RouteSnapshot> snapshot, const NodePtr& goal)
{
    RouteCheck check;
    if (snapshot == nullptr || goal == nullptr)
    {
        return check;
    }
    // An unreachable goal leaves the check without a snapshot, which AnyRouteClear answers with
    // true.
    if (const std::optional<std::uint32_t> index = snapshot->IndexOf(goal.get()))
    {
        check.m_goal = *index;
        check.m_snapshot = std::move(snapshot);
    }
    return check;
}

bool RouteCheck::AnyRouteClear() const
{
    return m_snapshot == nullptr || m_snapshot->AnyRouteClear(m_goal);
}

std::vector<NodePath>
BlockedPathsByEnumeration(const NodePtr& start, const NodePtr& goal, const RouteCheck::IsObjectFn& isObject)
{
    if (start == nullptr || goal == nullptr)
    {
        return {};
    }
    std::vector<NodePath> paths = AstarAlgorithm::CalculateAllPaths(start, goal);
    for (NodePath& path : paths)
    {
        // A path that loses all its nodes stays in the list as an empty one, and all_of over it is
        // true, so it counts as clear.
        std::erase_if(path,
                      [&](const NodePtr& node) { return !isObject(*node) || node == start || node == goal; });
        std::reverse(path.begin(), path.end());
    }
    return paths;
}

bool AnyBlockedPathClear(const std::vector<NodePath>& blockedPaths)
{
    if (blockedPaths.empty())
    {
        return true;
    }
    return std::any_of(
        blockedPaths.begin(), blockedPaths.end(),
        [](const NodePath& path)
        { return std::all_of(path.begin(), path.end(), [](const NodePtr& node) { return node->IsFree; }); });
}

}  // namespace game::level
