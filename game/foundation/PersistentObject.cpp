/*
 * Stores values in a vector that keeps insertion order, with a hash index from each key to its
 * position there. SetValue is where the two are kept in step, and ValuesMember walks the vector,
 * so entries are written in that order.
 */
#include "game/foundation/PersistentObject.h"

#include "engine/serial/nrbf/NrbfCollections.h"
#include "game/foundation/ProfileFormat.h"

namespace game::foundation
{

// Visiting picks one overload per alternative, and there is no catch-all.
std::string_view StoredTypeName(const StoredValue& value)
{
    struct Namer
    {
        std::string_view operator()(std::monostate) const { return "none"; }

        std::string_view operator()(bool) const { return "a bool"; }

        std::string_view operator()(std::int32_t) const { return "an integer"; }

        std::string_view operator()(float) const { return "a float"; }

        std::string_view operator()(const std::string&) const { return "text"; }

        std::string_view operator()(const std::vector<std::string>&) const { return "an array of text"; }

        std::string_view operator()(const std::shared_ptr<GameBonusList>&) const
        {
            return "a list of bonuses";
        }

        std::string_view operator()(const std::shared_ptr<PrizeRandomBlock>&) const { return "a prize bag"; }

        std::string_view operator()(const std::shared_ptr<ChestRandomBlock>&) const { return "a chest bag"; }
    };

    return std::visit(Namer{}, value);
}

// Going through SetValue builds the index and merges repeated keys: a=1, b=2, a=3 ends as a=3,
// b=2.
PersistentObject::PersistentObject(Entries values)
{
    m_values.reserve(values.size());
    for (auto& entry : values)
    {
        SetValue(entry.first, std::move(entry.second));
    }
}

// The pointer refers into the vector, so adding a new key may invalidate it. The transparent hash
// allows the lookup without building a string.
const StoredValue* PersistentObject::GetValue(std::string_view key) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_values[found->second].second;
}

void PersistentObject::SetValue(std::string_view key, StoredValue value)
{
    const auto found = m_index.find(key);
    if (found != m_index.end())
    {
        m_values[found->second].second = std::move(value);
        return;
    }
    std::string text(key);
    // The size before the append is the position the new entry will get, so the index must be
    // filled first.
    m_index.emplace(text, m_values.size());
    m_values.emplace_back(std::move(text), std::move(value));
}

engine::nrbf::Member PersistentObject::ValuesMember() const
{
    engine::nrbf::MapEntries entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
    {
        entries.emplace_back(key, profile_format::EncodeValue(value));
    }
    auto map = engine::nrbf::MakeStringObjectMap(std::move(entries));
    return {"values", engine::nrbf::TypeInfo::SystemClass(map->Name), map};
}

}  // namespace game::foundation
