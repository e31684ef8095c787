#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfValue.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The runtime's collection classes in the shapes its serializer gives them: the generic map of
// text to values, the generic list, arrays of text, and enumeration values.
namespace engine::nrbf
{

using MapEntries = std::vector<std::pair<std::string, Value>>;

// Type names as the runtime writes them.
[[nodiscard]] std::string StringObjectMapTypeName();
[[nodiscard]] std::string StringObjectPairTypeName();
[[nodiscard]] std::string StringComparerTypeName();
// "System.Collections.Generic.List`1[[<element>, <library>]]".
[[nodiscard]] std::string ListTypeName(const TypeInfo& element);

// The runtime classes a reader of these collections meets: the map, its pairs and text comparers.
[[nodiscard]] std::vector<std::string> CollectionClassNames();

// A filter accepting exactly the classes whose names match one of `expected` (TypeNameMatches).
[[nodiscard]] ClassFilter AcceptClasses(std::vector<std::string> expected);

// A map of text to any value (the runtime's Dictionary<string, object>), entries in the given
// order. An empty map has no pairs member at all, as the runtime writes it.
[[nodiscard]] ClassPtr MakeStringObjectMap(MapEntries entries);

// The entries of any Dictionary<string, T> record, in stream order. Fails on another class, a
// missing or null key, a repeated key, or a pair array that does not match the recorded size.
[[nodiscard]] Result<MapEntries> ReadStringMap(const Value& value);

// The bucket count a map grown from empty to `count` entries has, as the runtime records it.
[[nodiscard]] std::int32_t MapHashSize(std::size_t count);

// A List<T> of `element` values: item array exactly as long as the list, change count 0.
[[nodiscard]] ClassPtr MakeList(const TypeInfo& element, std::vector<Value> items);

// The items of a List<T> record (its first `_size` array elements).
[[nodiscard]] Result<std::vector<Value>> ReadList(const Value& value);

[[nodiscard]] ArrayPtr MakeStringArray(const std::vector<std::string>& items);

// A one-dimensional array of text; null elements stay empty optionals.
[[nodiscard]] Result<std::vector<std::optional<std::string>>> ReadStringArray(const Value& value);

// An enumeration value with a 32-bit base (a value type with the one member "value__").
[[nodiscard]] ClassPtr MakeEnum(std::string typeName, std::string library, std::int32_t value);
[[nodiscard]] Result<std::int32_t> ReadEnum(const Value& value);

}  // namespace engine::nrbf
