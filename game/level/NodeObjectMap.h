#pragma once

#include "engine/core/Ref.h"
#include "game/level/Graph.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace game::level
{

class BaseInObject;

// Map objects by the node they stand on, enumerated in the order each node was first registered;
// registering on a node that has an entry replaces its object in place.
class NodeObjectMap
{
public:
    struct Entry
    {
        NodePtr Node;
        engine::Ref<BaseInObject> Object;
    };

    void Set(const NodePtr& node, engine::Ref<BaseInObject> object)
    {
        const auto [it, added] = m_index.emplace(node.get(), m_entries.size());
        if (added)
        {
            ++s_nodeEdits;
            m_entries.push_back({node, std::move(object)});
        }
        else
        {
            m_entries[it->second].Object = std::move(object);
        }
    }

    [[nodiscard]] const Entry* Find(const game::level::Node& node) const
    {
        const auto it = m_index.find(&node);
        return it == m_index.end() ? nullptr : &m_entries[it->second];
    }

    [[nodiscard]] bool Contains(const game::level::Node& node) const { return m_index.contains(&node); }

    // Counts every node newly listed in any map of this run: `Contains` can only have changed
    // when it moved.
    [[nodiscard]] static std::uint64_t NodeEdits() { return s_nodeEdits; }

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    [[nodiscard]] auto begin() const { return m_entries.begin(); }

    [[nodiscard]] auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    // Lookup only: the order of enumeration is the order of m_entries, never of this table.
    std::unordered_map<const game::level::Node*, std::size_t> m_index;
    // Main thread only.
    static inline std::uint64_t s_nodeEdits = 0;
};

}  // namespace game::level
