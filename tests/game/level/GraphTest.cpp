/*
 * Checks how nodes are listed by position in a graph and joined by edges. A graph finds nodes by
 * their exact position, while each node keeps its own list of edges, so the tests look at both
 * sides after adding, joining and removing. Nodes are shared pointers and can outlive the graph,
 * but their edges do not.
 */
#include "game/level/Graph.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using game::level::Graph;
using game::level::Node;
using game::level::NodePtr;

// The node belongs to no graph until it is passed to AddNode.
NodePtr At(float x, float y)
{
    return std::make_shared<Node>(engine::Vec2{x, y});
}

TEST(Graph, JoiningTwiceKeepsOneEdgeInEachListAndStillReturnsANewEdge)
{
    Graph graph;
    const NodePtr a = At(0, 0);
    const NodePtr b = At(1, 0);
    graph.AddNode(a, b);
    // The ends are swapped on purpose: a join counts as existing whichever way round it was made.
    const auto again = Node::Connect(b, a, graph);
    ASSERT_EQ(a->Edges().size(), 1U);
    ASSERT_EQ(b->Edges().size(), 1U);
    EXPECT_EQ(a->Edges()[0], b->Edges()[0]);
    // The edge returned by the repeated join is usable but stands in neither node's list, so
    // callers must not take it for the stored one.
    EXPECT_NE(again, a->Edges()[0]);
    EXPECT_EQ(again->From, b.get());
    EXPECT_EQ(again->OtherNode(b.get()), a.get());
}

TEST(Graph, ConnectNeedsBothPositionsListed)
{
    Graph graph;
    const NodePtr a = At(0, 0);
    const NodePtr b = At(1, 0);
    graph.AddNode(a);
    // Only a has been added so far; the position of b is not listed, which is enough to refuse the
    // join.
    EXPECT_THROW(static_cast<void>(Node::Connect(a, b, graph)), std::invalid_argument);
    // Any node at a listed position will do.
    graph.AddNode(At(1, 0));
    EXPECT_NO_THROW(static_cast<void>(Node::Connect(a, b, graph)));
    EXPECT_EQ(a->Edges().size(), 1U);
}

TEST(Graph, AddingATakenPositionFailsAndChangesNothing)
{
    Graph graph;
    const NodePtr first = At(2, 3);
    graph.AddNode(first);
    // A plain try block is used because the message is checked as well as the type.
    try
    {
        graph.AddNode(At(2, 3));
        FAIL() << "a second node at a taken position was accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "node with such position already exist");
    }
    EXPECT_EQ(graph.NodeAt({2, 3}), first);
    EXPECT_EQ(graph.Nodes().size(), 1U);
}

TEST(Graph, PositionsCompareExactly)
{
    Graph graph;
    graph.AddNode(At(0.0F, 1.0F));
    // Negative zero equals zero as a float, so it must find the same node. The next line differs
    // by the smallest step above 1 and must miss, as there is no tolerance.
    EXPECT_NE(graph.NodeAt({-0.0F, 1.0F}), nullptr);
    EXPECT_EQ(graph.NodeAt({0.0F, 1.0000001F}), nullptr);
}

TEST(Graph, SharedPositionListsTheFirstNodeButJoinsBoth)
{
    Graph graph;
    const NodePtr a = At(0, 0);
    const NodePtr b = At(5, 0);
    const NodePtr twin = At(5, 0);
    graph.AddNode(a, b);
    // Unlike the single-node form, the pair form accepts a taken position. The twin gets its edge,
    // but lookups at (5, 0) keep giving b.
    graph.AddNode(a, twin);
    EXPECT_EQ(graph.NodeAt({5, 0}), b);
    EXPECT_EQ(a->Edges().size(), 2U);
    EXPECT_EQ(twin->Edges().size(), 1U);
}

TEST(Graph, RemoveNodeUnlinksItFromItsNeighbours)
{
    Graph graph;
    const NodePtr a = At(0, 0);
    const NodePtr b = At(1, 0);
    const NodePtr c = At(2, 0);
    graph.AddNode(a, b);
    graph.AddNode(b, c);
    graph.RemoveNode(b);
    EXPECT_TRUE(a->Edges().empty());
    EXPECT_TRUE(c->Edges().empty());
    EXPECT_TRUE(b->Edges().empty());
    EXPECT_EQ(graph.NodeAt({1, 0}), nullptr);
    EXPECT_FALSE(a->IncidentNodesExist());
}

TEST(Graph, NodesOutlivingTheGraphKeepNoEdges)
{
    NodePtr kept;
    {
        Graph graph;
        kept = At(0, 0);
        graph.AddNode(kept, At(1, 0));
        ASSERT_TRUE(kept->IncidentNodesExist());
    }
    // The test's pointer keeps the node alive; the end of the graph has emptied its edge list.
    EXPECT_TRUE(kept->Edges().empty());
}

TEST(Graph, IncidentNodesFollowEdgeOrder)
{
    Graph graph;
    const NodePtr hub = At(0, 0);
    const NodePtr east = At(1, 0);
    const NodePtr north = At(0, 1);
    const NodePtr west = At(-1, 0);
    graph.AddNode(hub, east);
    // Here hub is the far end of the edge. It still takes second place in hub's list, and the walk
    // yields north, the node opposite hub.
    graph.AddNode(north, hub);
    graph.AddNode(hub, west);
    std::vector<Node*> order;
    for (Node* node : hub->IncidentNodes())
    {
        order.push_back(node);
    }
    EXPECT_EQ(order, (std::vector<Node*>{east.get(), north.get(), west.get()}));
    EXPECT_EQ(hub->ToString(), "(0, 0)");
    EXPECT_EQ(hub->Edges()[1]->ToString(), "((0, 1) - (0, 0))");
}

}  // namespace
