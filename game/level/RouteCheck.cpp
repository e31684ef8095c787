#include "game/level/RouteCheck.h"

#include <algorithm>
#include <unordered_map>

namespace game::level
{

RouteCheck RouteCheck::Take(const NodePtr& start, const NodePtr& goal, const IsObjectFn& isObject)
{
    RouteCheck check;
    if (start == nullptr || goal == nullptr)
    {
        return check;
    }
    // Indices by node for this walk only; the order of the lists comes from the walk itself.
    std::unordered_map<const Node*, std::uint32_t> index;
    std::vector<Node*> nodes{start.get()};
    index.emplace(start.get(), 0);
    for (std::size_t at = 0; at < nodes.size(); ++at)
    {
        check.m_firstNeighbour.push_back(static_cast<std::uint32_t>(check.m_neighbours.size()));
        for (Node* next : nodes[at]->IncidentNodes())
        {
            if (next == nullptr)
            {
                continue;
            }
            const auto [it, added] = index.emplace(next, static_cast<std::uint32_t>(nodes.size()));
            if (added)
            {
                nodes.push_back(next);
            }
            check.m_neighbours.push_back(it->second);
        }
    }
    check.m_firstNeighbour.push_back(static_cast<std::uint32_t>(check.m_neighbours.size()));
    check.m_objectNodes.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        Node* node = nodes[i];
        if (node != start.get() && node != goal.get() && isObject(*node))
        {
            check.m_objectNodes[i] = node->shared_from_this();
        }
    }
    const auto goalIndex = index.find(goal.get());
    check.m_routeExists = goalIndex != index.end();
    check.m_goal = check.m_routeExists ? goalIndex->second : 0;
    return check;
}

bool RouteCheck::AnyRouteClear() const
{
    if (!m_routeExists)
    {
        return true;
    }
    // Any walk that avoids the occupied object nodes holds a simple route that does.
    std::vector<bool> seen(m_objectNodes.size(), false);
    std::vector<std::uint32_t> open{0};
    seen[0] = true;
    while (!open.empty())
    {
        const std::uint32_t at = open.back();
        open.pop_back();
        if (at == m_goal)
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
            seen[next] = true;
            const NodePtr& object = m_objectNodes[next];
            if (object == nullptr || object->IsFree)
            {
                open.push_back(next);
            }
        }
    }
    return false;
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
