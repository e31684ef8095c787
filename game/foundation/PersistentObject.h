#pragma once

#include "engine/core/Log.h"
#include "engine/serial/nrbf/NrbfValue.h"
#include "game/foundation/GameBonus.h"
#include "game/foundation/RandomBlock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace game::foundation
{

using PrizeRandomBlock = RandomBlock<GameBonus::GameBonusTypes>;
using ChestRandomBlock = RandomBlock<bool>;

// One stored value, with its exact type. The list and the bags are held by pointer: whoever reads
// one gets the stored object itself, so a change made to it reaches the file at the next save.
using StoredValue = std::variant<std::monostate,
                                 bool,
                                 std::int32_t,
                                 float,
                                 std::string,
                                 std::vector<std::string>,
                                 std::shared_ptr<GameBonusList>,
                                 std::shared_ptr<PrizeRandomBlock>,
                                 std::shared_ptr<ChestRandomBlock>>;

// The readable name of a stored value's type, for log lines.
[[nodiscard]] std::string_view StoredTypeName(const StoredValue& value);

// A record of values by text key that writes itself into an MS-NRBF stream as a class record
// through its own member list. Keys keep the order they were first set in.
class PersistentObject
{
public:
    using Entries = std::vector<std::pair<std::string, StoredValue>>;

    virtual ~PersistentObject() = default;

    // The stored value, or nullptr when the key is absent.
    [[nodiscard]] const StoredValue* GetValue(std::string_view key) const;

    // The stored value if present, else `def`. A stored none reads as the empty text or no object.
    // A stored value of another type is refused: logged as an error naming the key, and nothing
    // is returned.
    template <typename T>
    [[nodiscard]] std::optional<T> GetValue(std::string_view key, T def = T{}) const;

    // Adds the key or replaces its value in place.
    void SetValue(std::string_view key, StoredValue value);

    [[nodiscard]] const Entries& Values() const { return m_values; }

    // The class record this object is written as.
    [[nodiscard]] virtual engine::nrbf::ClassPtr GetObjectData() const = 0;

protected:
    PersistentObject() = default;
    explicit PersistentObject(Entries values);
    PersistentObject(const PersistentObject&) = default;
    PersistentObject& operator=(const PersistentObject&) = default;
    PersistentObject(PersistentObject&&) = default;
    PersistentObject& operator=(PersistentObject&&) = default;

    // The member "values": the runtime's map of text to objects, holding every entry.
    [[nodiscard]] engine::nrbf::Member ValuesMember() const;

private:
    struct KeyHash
    {
        using is_transparent = void;

        [[nodiscard]] std::size_t operator()(std::string_view key) const
        {
            return std::hash<std::string_view>{}(key);
        }
    };

    Entries m_values;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_index;
};

template <typename T>
std::optional<T> PersistentObject::GetValue(std::string_view key, T def) const
{
    const StoredValue* stored = GetValue(key);
    if (stored == nullptr)
    {
        return def;
    }
    if (const T* value = std::get_if<T>(stored))
    {
        return *value;
    }
    constexpr bool NULLABLE =
        std::is_same_v<
            T,
            std::
                string> || std::is_same_v<T, std::shared_ptr<GameBonusList>> || std::is_same_v<T, std::shared_ptr<PrizeRandomBlock>> || std::is_same_v<T, std::shared_ptr<ChestRandomBlock>>;
    if (NULLABLE && std::holds_alternative<std::monostate>(*stored))
    {
        return T{};
    }
    engine::log::Error("Stored value \"{}\" is {}, not {}", key, StoredTypeName(*stored),
                       StoredTypeName(StoredValue(T{})));
    return std::nullopt;
}

}  // namespace game::foundation
