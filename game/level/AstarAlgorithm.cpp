#include "game/level/AstarAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::level
{
namespace
{
constexpr std::uint32_t NO_RECORD = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t CLOSED = std::numeric_limits<std::uint32_t>::max();

// One search record. Open records sit in a heap ordered by estimate, then by the order in which
// they entered open: the same pick as a stable sort of the open list taking the first.
struct AstarNode
{
    Node* Target;
    std::uint32_t CameFrom;
    float PathLengthFromStart;
    float HeuristicEstimatePathLength;
    float EstimateFullPathLength;
    std::uint32_t EntryOrder;
    std::uint32_t HeapIndex;
};

// Reused between searches so a search allocates only its result.
struct SearchSpace
{
    std::vector<AstarNode> Records;
    std::vector<std::uint32_t> Heap;
    std::uint64_t Mark = 0;

    [[nodiscard]] bool Before(std::uint32_t a, std::uint32_t b) const
    {
        const AstarNode& x = Records[a];
        const AstarNode& y = Records[b];
        return x.EstimateFullPathLength < y.EstimateFullPathLength
               || (x.EstimateFullPathLength == y.EstimateFullPathLength && x.EntryOrder < y.EntryOrder);
    }

    void Place(std::size_t slot, std::uint32_t record)
    {
        Heap[slot] = record;
        Records[record].HeapIndex = static_cast<std::uint32_t>(slot);
    }

    void SiftUp(std::size_t slot)
    {
        const std::uint32_t record = Heap[slot];
        while (slot > 0)
        {
            const std::size_t parent = (slot - 1) / 2;
            if (!Before(record, Heap[parent]))
            {
                break;
            }
            Place(slot, Heap[parent]);
            slot = parent;
        }
        Place(slot, record);
    }

    void SiftDown(std::size_t slot)
    {
        const std::uint32_t record = Heap[slot];
        const std::size_t count = Heap.size();
        while (true)
        {
            std::size_t child = 2 * slot + 1;
            if (child >= count)
            {
                break;
            }
            if (child + 1 < count && Before(Heap[child + 1], Heap[child]))
            {
                ++child;
            }
            if (!Before(Heap[child], record))
            {
                break;
            }
            Place(slot, Heap[child]);
            slot = child;
        }
        Place(slot, record);
    }

    void Push(std::uint32_t record)
    {
        Heap.push_back(record);
        SiftUp(Heap.size() - 1);
    }

    [[nodiscard]] std::uint32_t Pop()
    {
        const std::uint32_t top = Heap.front();
        const std::uint32_t last = Heap.back();
        Heap.pop_back();
        if (!Heap.empty())
        {
            Place(0, last);
            SiftDown(0);
        }
        Records[top].HeapIndex = CLOSED;
        return top;
    }
};

thread_local SearchSpace t_space;

[[nodiscard]] float Distance(const Node& from, const Node& to)
{
    const float dx = from.Position.X - to.Position.X;
    const float dy = from.Position.Y - to.Position.Y;
    return std::sqrt(dx * dx + dy * dy);
}

[[nodiscard]] NodePath PathTo(const SearchSpace& space, std::uint32_t record)
{
    NodePath path;
    for (std::uint32_t at = record; at != NO_RECORD; at = space.Records[at].CameFrom)
    {
        path.push_back(space.Records[at].Target->shared_from_this());
    }
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

float AstarAlgorithm::GetHeuristicPathLength(const Node& from, const Node& to)
{
    return Distance(from, to);
}

std::optional<NodePath> AstarAlgorithm::CalculatePath(const Graph&, const NodePtr& start, const NodePtr& end)
{
    return Search(start.get(), end.get(), {}, true);
}

std::optional<NodePath> AstarAlgorithm::CalculatePathWithoutBlock(const Graph&,
                                                                  const NodePtr& start,
                                                                  const NodePtr& end,
                                                                  std::span<const NodePtr> visited)
{
    return Search(start.get(), end.get(), visited, false);
}

bool AstarAlgorithm::PathIsFree(const Graph& graph, const NodePtr& start, const NodePtr& end)
{
    return CalculatePath(graph, start, end).has_value();
}

std::optional<NodePath> AstarAlgorithm::Search(Node* start,
                                               Node* end,
                                               std::span<const NodePtr> visited,
                                               bool checkWalkable)
{
    SearchSpace& space = t_space;
    const std::uint64_t mark = ++space.Mark;
    space.Records.clear();
    space.Heap.clear();
    for (const NodePtr& node : visited)
    {
        node->m_blockMark = mark;
    }

    std::uint32_t entries = 0;
    const float startEstimate = Distance(*start, *end);
    space.Records.push_back({start, NO_RECORD, 0.0F, startEstimate, startEstimate, entries++, 0});
    start->m_searchMark = mark;
    start->m_searchRecord = 0;
    space.Push(0);

    while (!space.Heap.empty())
    {
        const std::uint32_t current = space.Pop();
        Node* node = space.Records[current].Target;
        if (node == end)
        {
            return PathTo(space, current);
        }
        const float walked = space.Records[current].PathLengthFromStart;
        for (const EdgePtr& edge : node->m_edges)
        {
            Node* next = edge->OtherNode(node);
            if (next == nullptr || (checkWalkable && next != end && !next->IsFree) || next->m_blockMark == mark)
            {
                continue;
            }
            const float length = walked + Distance(*node, *next);
            if (next->m_searchMark == mark)
            {
                // Closed records are never reopened; an open one is re-pointed in place.
                AstarNode& known = space.Records[next->m_searchRecord];
                if (known.HeapIndex != CLOSED && known.PathLengthFromStart > length)
                {
                    known.CameFrom = current;
                    known.PathLengthFromStart = length;
                    known.EstimateFullPathLength = length + known.HeuristicEstimatePathLength;
                    space.SiftUp(known.HeapIndex);
                }
                continue;
            }
            const float heuristic = Distance(*next, *end);
            const auto record = static_cast<std::uint32_t>(space.Records.size());
            space.Records.push_back({next, current, length, heuristic, length + heuristic, entries++, 0});
            next->m_searchMark = mark;
            next->m_searchRecord = record;
            space.Push(record);
        }
    }
    return std::nullopt;
}

std::vector<NodePath> AstarAlgorithm::CalculateAllPaths(const NodePtr& start, const NodePtr& end)
{
    // Depth first without recursion, so a long chain of nodes cannot exhaust the stack.
    struct Step
    {
        Node* At;
        std::vector<Node*> Neighbours;
        std::size_t Next = 0;
    };

    std::vector<NodePath> paths;
    std::vector<Step> stack;
    SearchSpace& space = t_space;
    const std::uint64_t mark = ++space.Mark;

    const auto enter = [&](Node* node) {
        node->m_searchMark = mark;
        if (node == end.get())
        {
            NodePath path;
            path.reserve(stack.size() + 1);
            for (const Step& step : stack)
            {
                path.push_back(step.At->shared_from_this());
            }
            path.push_back(node->shared_from_this());
            paths.push_back(std::move(path));
            node->m_searchMark = 0;
            return;
        }
        std::vector<Node*> neighbours;
        neighbours.reserve(node->m_edges.size());
        for (Node* next : node->IncidentNodes())
        {
            neighbours.push_back(next);
        }
        stack.push_back({node, std::move(neighbours), 0});
    };

    enter(start.get());
    while (!stack.empty())
    {
        Step& top = stack.back();
        if (top.Next == top.Neighbours.size())
        {
            top.At->m_searchMark = 0;
            stack.pop_back();
            continue;
        }
        Node* next = top.Neighbours[top.Next++];
        if (next != nullptr && next->m_searchMark != mark)
        {
            enter(next);
        }
    }
    return paths;
}

}  // namespace game::level
