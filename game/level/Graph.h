#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace game::level
{

class Edge;
class Graph;
class Node;

using NodePtr = std::shared_ptr<Node>;
using EdgePtr = std::shared_ptr<Edge>;

// An undirected link; the one edge object sits in the edge lists of both its ends. Its ends stay
// valid while the graph that joined them lives.
class Edge
{
public:
    Edge(Node* from, Node* to)
        : From(from)
        , To(to)
    {
    }

    Node* From;
    Node* To;

    // `To` for `From`, `From` for `To`, null for any other node.
    [[nodiscard]] Node* OtherNode(const Node* node) const
    {
        if (node == From)
        {
            return To;
        }
        return node == To ? From : nullptr;
    }

    [[nodiscard]] bool IsIncident(const Node* node) const { return node == From || node == To; }

    // "((x, y) - (x, y))".
    [[nodiscard]] std::string ToString() const;
};

// A point of the path network, or the spot a map object or an item stands on. Made through
// std::make_shared: paths hand out shared references to their nodes.
class Node : public std::enable_shared_from_this<Node>
{
public:
    explicit Node(engine::Vec2 position)
        : Position(position)
    {
    }

    engine::Vec2 Position;
    // False while a map object or an item stands here; the ordinary search enters it only as the goal.
    bool IsFree = true;

    // The edges touching this node, in the order they were joined.
    [[nodiscard]] const std::vector<EdgePtr>& Edges() const { return m_edges; }

    [[nodiscard]] std::span<const EdgePtr> IncidentEdges() const { return m_edges; }

    // The other end of each edge, in edge order.
    [[nodiscard]] std::span<Node* const> IncidentNodes() const { return m_neighbours; }

    [[nodiscard]] bool IncidentNodesExist() const;

    // The position's text form.
    [[nodiscard]] std::string ToString() const;

    // Joins two nodes whose positions are both keys of the graph (std::invalid_argument otherwise).
    // Each list takes the new edge unless it already holds one between the same two nodes; the
    // new edge is returned either way.
    static EdgePtr Connect(const NodePtr& node1, const NodePtr& node2, Graph& graph);

    // Takes the edge out of both ends' lists.
    static void Disconnect(const EdgePtr& edge);

    // Counts every change to any node's links in this run, so a copy of the graph's shape can
    // tell it is still current.
    [[nodiscard]] static std::uint64_t LinkEdits() { return s_linkEdits; }

private:
    friend class AstarAlgorithm;
    friend class Graph;

    // Takes the edge unless an edge between the same two nodes is listed already.
    void AddEdge(const EdgePtr& edge);
    void RemoveEdge(const Edge* edge);
    void ClearEdges();

    // What a search reads of a node sits together right after the position, so a search needs no
    // lookup table and touches one cache line per node (main thread only).
    std::uint32_t m_searchRecord = 0;
    std::uint64_t m_searchMark = 0;
    // The other end of each edge of m_edges, in the same order: what the searches walk.
    std::vector<Node*> m_neighbours;
    std::vector<EdgePtr> m_edges;
    std::uint64_t m_graphId = 0;

    // Main thread only, like the searches.
    static inline std::uint64_t s_linkEdits = 0;
};

// Exact float equality of both coordinates, as the position keys of a graph compare.
struct PositionHash
{
    [[nodiscard]] std::size_t operator()(engine::Vec2 position) const;
};

// The run-time path graph of a level: nodes by exact position (several nodes may share one, the
// first added is the one listed). It keeps every node it joined alive and unlinks them all when
// it goes, so no edge outlives the nodes it points at.
class Graph
{
public:
    using NodeMap = std::unordered_map<engine::Vec2, NodePtr, PositionHash>;

    Graph();
    ~Graph();
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    [[nodiscard]] const NodeMap& Nodes() const { return m_nodes; }

    // The node listed at exactly that position, or null.
    [[nodiscard]] NodePtr NodeAt(engine::Vec2 position) const;

    // Lists the node under its position; std::runtime_error "node with such position already
    // exist" when the position is taken.
    void AddNode(const NodePtr& node);

    // Lists each node whose position is not yet taken, then joins them. What every builder uses.
    void AddNode(const NodePtr& from, const NodePtr& to);

    // Unlinks the node from all its neighbours and drops every listing of it.
    void RemoveNode(const NodePtr& node);

private:
    friend class Node;

    void Keep(const NodePtr& node);
    void UnlinkAll();

    NodeMap m_nodes;
    std::vector<NodePtr> m_kept;
    std::uint64_t m_id;
};

}  // namespace game::level
