#pragma once

#include "game/level/Graph.h"
#include "game/level/Level.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game::level
{

// Path point id to its node.
using PointNodeMap = std::unordered_map<std::string, NodePtr>;

// The run-time graph of a level file: its path network plus one occupied spur node per map object.
struct LevelGraph
{
    game::level::Graph Graph;
    PointNodeMap PointNodes;
    // Each layer object's own node, in file order.
    std::vector<std::pair<std::string, NodePtr>> ObjectNodes;
};

// Makes a free node per path point (file order) and joins the points of every joint. A point no
// joint names gets a node but is not listed in the graph. LevelError for a repeated point id or
// a joint naming an unknown point.
void BuildPathNetwork(const PathGraph& paths, Graph& graph, PointNodeMap& pointNodes, int numLevel);

// The object's occupied node, joined to each of its PointIDs in order (a spur entered only as a
// goal). LevelError for an id naming no point.
[[nodiscard]] NodePtr AddObjectNode(const std::string& objectId,
                                    const LayerObject& object,
                                    Graph& graph,
                                    const PointNodeMap& pointNodes,
                                    int numLevel);

// The whole graph of a level: the network, then every layer object's node. LevelError when the
// level lacks its object or path layer, or names a point that does not exist.
[[nodiscard]] LevelGraph BuildLevelGraph(const Level& level, int numLevel);

}  // namespace game::level
