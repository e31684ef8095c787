/*
 * Turns a level's path points, joints and objects into one linked graph of nodes. BuildLevelGraph
 * checks the two layers, builds the path network and then hangs a node for each object onto it.
 * The order matters, because joints and objects name points by id and are resolved through the map
 * the first step fills. Bad data ends the build with a LevelError.
 */
#include "game/level/LevelGraph.h"

#include <fmt/format.h>

namespace game::level
{
namespace
{
// Returns a reference into the map, so it holds only as long as that entry does. The owner's kind
// and id serve the error message alone.
[[nodiscard]] const NodePtr& PointNode(const PointNodeMap& pointNodes,
                                       const std::string& pointId,
                                       std::string_view ownerKind,
                                       const std::string& ownerId,
                                       int numLevel)
{
    const auto it = pointNodes.find(pointId);
    if (it == pointNodes.end())
    {
        throw LevelError(fmt::format("Level {}: the {} \"{}\" names the unknown path point \"{}\"", numLevel,
                                     ownerKind, ownerId, pointId));
    }
    return it->second;
}
}  // namespace

void BuildPathNetwork(const PathGraph& paths, Graph& graph, PointNodeMap& pointNodes, int numLevel)
{
    for (const PathPoint& point : paths.Points)
    {
        // emplace refuses an id already present, which is how a repeat is noticed.
        if (!pointNodes.emplace(point.ID, std::make_shared<Node>(point.Position)).second)
        {
            throw LevelError(
                fmt::format("Level {}: the path point id \"{}\" stands twice", numLevel, point.ID));
        }
    }
    // Starts after all points are in, so a joint may name points in any file order.
    for (const PathJoint& joint : paths.Joints)
    {
        const NodePtr& from = PointNode(pointNodes, joint.Point1ID, "joint", joint.ID, numLevel);
        const NodePtr& to = PointNode(pointNodes, joint.Point2ID, "joint", joint.ID, numLevel);
        graph.AddNode(from, to);
    }
}

NodePtr AddObjectNode(const std::string& objectId,
                      const LayerObject& object,
                      Graph& graph,
                      const PointNodeMap& pointNodes,
                      int numLevel)
{
    // An object without point ids still gets its node, but nothing here adds that node to the
    // graph.
    auto node = std::make_shared<Node>(object.Position);
    node->IsFree = false;
    for (const std::string& pointId : object.PointIDs)
    {
        const NodePtr& point = PointNode(pointNodes, pointId, "object", objectId, numLevel);
        graph.AddNode(node, point);
    }
    return node;
}

LevelGraph BuildLevelGraph(const Level& level, int numLevel)
{
    const ObjectLayer* objects = level.GetObjectLayer();
    const PathLayer* paths = level.GetPathLayer();
    // Covers both a wrong or absent layer and a layer without its container, so the dereferences
    // below are valid.
    if (objects == nullptr || !objects->LayerObjectContainer)
    {
        throw LevelError(
            fmt::format("Level {} has no object layer with its objects as its first layer", numLevel));
    }
    if (paths == nullptr || !paths->PathGraph)
    {
        throw LevelError(
            fmt::format("Level {} has no path layer with its path graph as its second layer", numLevel));
    }
    LevelGraph result;
    BuildPathNetwork(*paths->PathGraph, result.Graph, result.PointNodes, numLevel);
    for (const auto& [id, object] : objects->LayerObjectContainer->Objects)
    {
        // Ids stay paired with nodes in file order.
        result.ObjectNodes.emplace_back(id,
                                        AddObjectNode(id, object, result.Graph, result.PointNodes, numLevel));
    }
    return result;
}

}  // namespace game::level
