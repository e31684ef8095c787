/*
 * Builds and takes apart an undirected graph whose edges hold raw node pointers. Connect makes one
 * shared edge and offers it to both nodes, whose edge and neighbour lists change in step. The
 * graph holds nodes in two places: the map finds them by position, and the kept list owns those it
 * listed or joined, so the raw pointers stay valid until UnlinkAll clears the links.
 */
#include "game/level/Graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace game::level
{
namespace
{
// Raised before use, so the first graph gets 1 and 0 is left for a node that no graph keeps.
std::uint64_t g_nextGraphId = 0;

[[nodiscard]] bool Joins(const Edge& edge, const Node* a, const Node* b)
{
    return (edge.From == a && edge.To == b) || (edge.From == b && edge.To == a);
}

[[nodiscard]] std::string PositionText(engine::Vec2 position)
{
    return fmt::format("({}, {})", position.X, position.Y);
}
}  // namespace

std::string Edge::ToString() const
{
    return fmt::format("({} - {})", From != nullptr ? From->ToString() : "none",
                       To != nullptr ? To->ToString() : "none");
}

void Node::AddEdge(const EdgePtr& edge)
{
    // Compares the ends in either direction, so a second edge B-A is refused when A-B is listed.
    const bool joined =
        std::any_of(m_edges.begin(), m_edges.end(),
                    [&edge](const EdgePtr& existing) { return Joins(*existing, edge->From, edge->To); });
    if (!joined)
    {
        ++s_linkEdits;
        m_edges.push_back(edge);
        m_neighbours.push_back(edge->OtherNode(this));
    }
}

void Node::RemoveEdge(const Edge* edge)
{
    // The index stays put after an erase because the next edge has moved into that slot. Both
    // lists erase the same index to stay paired.
    for (std::size_t i = 0; i < m_edges.size();)
    {
        if (m_edges[i].get() == edge)
        {
            ++s_linkEdits;
            m_edges.erase(m_edges.begin() + static_cast<std::ptrdiff_t>(i));
            m_neighbours.erase(m_neighbours.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

void Node::ClearEdges()
{
    if (!m_edges.empty())
    {
        // One step is enough however many edges go, since the counter only has to differ from a
        // remembered value.
        ++s_linkEdits;
    }
    m_edges.clear();
    m_neighbours.clear();
}

bool Node::IncidentNodesExist() const
{
    return std::any_of(m_neighbours.begin(), m_neighbours.end(),
                       [](const Node* other) { return other != nullptr; });
}

std::string Node::ToString() const
{
    return PositionText(Position);
}

EdgePtr Node::Connect(const NodePtr& node1, const NodePtr& node2, Graph& graph)
{
    // Tests positions, not the nodes themselves, so a second node at a listed position can be
    // joined too.
    if (!graph.m_nodes.contains(node1->Position) || !graph.m_nodes.contains(node2->Position))
    {
        throw std::invalid_argument("");
    }
    // Such an unlisted node is owned by no map entry, so it must be kept before edges point at it.
    graph.Keep(node1);
    graph.Keep(node2);
    auto edge = std::make_shared<Edge>(node1.get(), node2.get());
    node1->AddEdge(edge);
    node2->AddEdge(edge);
    return edge;
}

void Node::Disconnect(const EdgePtr& edge)
{
    const Edge* target = edge.get();
    if (edge->From != nullptr)
    {
        edge->From->RemoveEdge(target);
    }
    if (edge->To != nullptr)
    {
        edge->To->RemoveEdge(target);
    }
}

std::size_t PositionHash::operator()(engine::Vec2 position) const
{
    // +0 and -0 are one key.
    const auto x = std::bit_cast<std::uint32_t>(position.X == 0.0F ? 0.0F : position.X);
    // Keys that compare equal must hash equal, yet the two zeros differ in their bits.
    const auto y = std::bit_cast<std::uint32_t>(position.Y == 0.0F ? 0.0F : position.Y);
    return std::hash<std::uint64_t>()((std::uint64_t{x} << 32U) | y);
}

Graph::Graph()
    : m_id(++g_nextGraphId)
{
}

Graph::~Graph()
{
    UnlinkAll();
}

Graph::Graph(Graph&& other) noexcept
    : m_nodes(std::move(other.m_nodes))
    , m_kept(std::move(other.m_kept))
    , m_id(other.m_id)
{
    other.m_nodes.clear();
    other.m_kept.clear();
    // The nodes carry the old id, which moved with them; a fresh one keeps the emptied graph from
    // taking them for its own.
    other.m_id = ++g_nextGraphId;
}

Graph& Graph::operator=(Graph&& other) noexcept
{
    if (this != &other)
    {
        // The old nodes must lose their edges before the list that owns them is replaced.
        UnlinkAll();
        m_nodes = std::move(other.m_nodes);
        m_kept = std::move(other.m_kept);
        m_id = other.m_id;
        other.m_nodes.clear();
        other.m_kept.clear();
        other.m_id = ++g_nextGraphId;
    }
    return *this;
}

void Graph::UnlinkAll()
{
    // Nodes may outlive the graph (a path someone still holds); their edges must not.
    for (const NodePtr& node : m_kept)
    {
        node->ClearEdges();
        node->m_graphId = 0;
    }
    m_kept.clear();
    m_nodes.clear();
}

void Graph::Keep(const NodePtr& node)
{
    // The stamp replaces a search of the kept list, so joining a node many times stores it once.
    if (node->m_graphId != m_id)
    {
        node->m_graphId = m_id;
        m_kept.push_back(node);
    }
}

NodePtr Graph::NodeAt(engine::Vec2 position) const
{
    const auto it = m_nodes.find(position);
    return it == m_nodes.end() ? nullptr : it->second;
}

void Graph::AddNode(const NodePtr& node)
{
    if (m_nodes.contains(node->Position))
    {
        throw std::runtime_error("node with such position already exist");
    }
    m_nodes.emplace(node->Position, node);
    Keep(node);
}

void Graph::AddNode(const NodePtr& from, const NodePtr& to)
{
    // A taken position keeps its first node, but the join below still uses the nodes passed in.
    m_nodes.try_emplace(from->Position, from);
    m_nodes.try_emplace(to->Position, to);
    Node::Connect(from, to, *this);
}

void Graph::RemoveNode(const NodePtr& node)
{
    // Disconnect erases from the node's own list, so the loop walks a copy.
    const std::vector<EdgePtr> edges = node->m_edges;
    for (const EdgePtr& edge : edges)
    {
        if (edge->IsIncident(node.get()))
        {
            Node::Disconnect(edge);
        }
    }
    // The node stays in the kept list, so it lives on, unlinked, until the graph lets go of it.
    std::erase_if(m_nodes, [&node](const auto& entry) { return entry.second == node; });
}

}  // namespace game::level
