#include "game/level/AstarAlgorithm.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace game::level
{
namespace
{
constexpr std::uint32_t NO_RECORD = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t CLOSED = std::numeric_limits<std::uint32_t>::max();

// One search record.
struct AstarNode
{
    Node* Target;
    std::uint32_t CameFrom;
    std::uint32_t HeapIndex;
    float PathLengthFromStart;
    float HeuristicEstimatePathLength;
};

// An open record in the heap. The key orders by estimate, then by the order in which the record
// entered open: the pick of a stable sort of the open list taking the first. Estimates are never
// negative, so their bit patterns sort as the numbers do.
struct OpenEntry
{
    std::uint64_t Key;
    std::uint32_t Record;
};

[[nodiscard]] std::uint64_t Key(float estimate, std::uint32_t entryOrder)
{
    return (std::uint64_t{std::bit_cast<std::uint32_t>(estimate)} << 32U) | entryOrder;
}

// Reused between searches so a search allocates only its result. A four-way heap: shallower than
// a binary one, and a node's children share a cache line.
struct SearchSpace
{
    static constexpr std::size_t ARITY = 4;

    std::vector<AstarNode> Records;
    std::vector<OpenEntry> Heap;
    std::uint64_t Mark = 0;

    void Place(std::size_t slot, const OpenEntry& entry)
    {
        Heap[slot] = entry;
        Records[entry.Record].HeapIndex = static_cast<std::uint32_t>(slot);
    }

    void SiftUp(std::size_t slot)
    {
        const OpenEntry entry = Heap[slot];
        while (slot > 0)
        {
            const std::size_t parent = (slot - 1) / ARITY;
            if (Heap[parent].Key <= entry.Key)
            {
                break;
            }
            Place(slot, Heap[parent]);
            slot = parent;
        }
        Place(slot, entry);
    }

    void SiftDown(std::size_t slot)
    {
        const OpenEntry entry = Heap[slot];
        const std::size_t count = Heap.size();
        while (true)
        {
            const std::size_t first = ARITY * slot + 1;
            if (first >= count)
            {
                break;
            }
            std::size_t child = first;
            const std::size_t last = std::min(first + ARITY, count);
            for (std::size_t other = first + 1; other < last; ++other)
            {
                if (Heap[other].Key < Heap[child].Key)
                {
                    child = other;
                }
            }
            if (entry.Key <= Heap[child].Key)
            {
                break;
            }
            Place(slot, Heap[child]);
            slot = child;
        }
        Place(slot, entry);
    }

    void Push(std::uint64_t key, std::uint32_t record)
    {
        Heap.push_back({key, record});
        SiftUp(Heap.size() - 1);
    }

    [[nodiscard]] std::uint32_t Pop()
    {
        const std::uint32_t top = Heap.front().Record;
        const OpenEntry last = Heap.back();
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

std::optional<NodePath>
AstarAlgorithm::Search(Node* start, Node* end, std::span<const NodePtr> visited, bool checkWalkable)
{
    SearchSpace& space = t_space;
    const std::uint64_t mark = ++space.Mark;
    space.Records.clear();
    space.Heap.clear();
    // Visited nodes stand as closed records: never entered, never re-pointed. The start, even when
    // listed, gets its own open record below.
    space.Records.push_back({nullptr, NO_RECORD, CLOSED, 0.0F, 0.0F});
    for (const NodePtr& node : visited)
    {
        node->m_searchMark = mark;
        node->m_searchRecord = 0;
    }

    std::uint32_t entries = 0;
    const float startEstimate = Distance(*start, *end);
    space.Records.push_back({start, NO_RECORD, 0, 0.0F, startEstimate});
    start->m_searchMark = mark;
    start->m_searchRecord = 1;
    space.Push(Key(startEstimate, entries++), 1);

    while (!space.Heap.empty())
    {
        const std::uint32_t current = space.Pop();
        Node* node = space.Records[current].Target;
        if (node == end)
        {
            return PathTo(space, current);
        }
        const float walked = space.Records[current].PathLengthFromStart;
        // The neighbours' nodes are the misses that dominate on large graphs; ask for them all first.
        for (const Node* next : node->m_neighbours)
        {
            __builtin_prefetch(next);
        }
        for (Node* next : node->m_neighbours)
        {
            if (checkWalkable && next != end && !next->IsFree)
            {
                continue;
            }
            const float length = walked + Distance(*node, *next);
            if (next->m_searchMark == mark)
            {
                // Closed records are never reopened; an open one is re-pointed and keeps its entry
                // order, so its place among equal estimates stays.
                AstarNode& known = space.Records[next->m_searchRecord];
                if (known.HeapIndex != CLOSED && known.PathLengthFromStart > length)
                {
                    known.CameFrom = current;
                    known.PathLengthFromStart = length;
                    OpenEntry& entry = space.Heap[known.HeapIndex];
                    entry.Key = Key(length + known.HeuristicEstimatePathLength,
                                    static_cast<std::uint32_t>(entry.Key & 0xffffffffU));
                    space.SiftUp(known.HeapIndex);
                }
                continue;
            }
            const float heuristic = Distance(*next, *end);
            const auto record = static_cast<std::uint32_t>(space.Records.size());
            space.Records.push_back({next, current, 0, length, heuristic});
            __builtin_prefetch(next->m_neighbours.data());
            next->m_searchMark = mark;
            next->m_searchRecord = record;
            space.Push(Key(length + heuristic, entries++), record);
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

    const auto enter = [&](Node* node)
    {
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
        // A snapshot: the neighbours as they were when the node was entered.
        stack.push_back({node, node->m_neighbours, 0});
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
