/*
 * Converts between plain C++ containers and the Class, Array and Value records that stand for the
 * runtime's maps, lists, text arrays and enumeration values. The Make functions build a record and
 * have no way to report failure; the Read functions test a record's shape step by step and return
 * a Result holding either the data or a reason. Both sides depend on the same type names and
 * member names, so a name changed in a Make function must change in its Read partner too. No state
 * is kept between calls.
 */
#include "engine/serial/nrbf/NrbfCollections.h"

#include "engine/serial/nrbf/NrbfTypeName.h"

#include <fmt/format.h>

#include <limits>
#include <unordered_set>

namespace engine::nrbf
{

namespace
{

// Open type names, without arguments; the number after the backquote says how many arguments
// follow in brackets. The Make side appends full arguments, while the Read side compares only a
// prefix.
constexpr std::string_view MAP_TYPE = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view PAIR_TYPE = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view LIST_TYPE = "System.Collections.Generic.List`1";

std::string Runtime(std::string_view name)
{
    return QualifiedTypeArgument(name, RUNTIME_LIBRARY);
}

// Gives "[[System.String, <library>],[System.Object, <library>]]": the outer brackets hold the
// list, and each argument brings its own pair.
std::string StringObjectArguments()
{
    return "[" + Runtime("System.String") + "," + Runtime("System.Object") + "]";
}

// The result points into `value` and must not outlive it. Null comes back both for another kind of
// value and for an empty ClassPtr, so one test lets callers write (*c)->Name.
const ClassPtr* AsClass(const Value& value)
{
    const auto* c = std::get_if<ClassPtr>(&value);
    return c != nullptr && *c ? c : nullptr;
}

template <typename T>
Result<T> Failure(std::string reason)
{
    return Result<T>::Failure(std::move(reason));
}

// The bucket counts the runtime's maps grow through (its prime table), then primes it computes.
constexpr std::int32_t PRIMES[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Finds the first table prime not below `min`, such as 17 for 14. Past the table it tries odd
// numbers by division up to their square root, passing over primes that are one more than a
// multiple of 101, as the runtime does.
std::int64_t GetPrime(std::int64_t min)
{
    for (const std::int32_t prime : PRIMES)
    {
        if (prime >= min)
        {
            return prime;
        }
    }
    for (std::int64_t candidate = min | 1;; candidate += 2)
    {
        bool prime = true;
        for (std::int64_t divisor = 3; prime && divisor * divisor <= candidate; divisor += 2)
        {
            prime = candidate % divisor != 0;
        }
        if (prime && (candidate - 1) % 101 != 0)
        {
            return candidate;
        }
    }
}

}  // namespace

std::string StringObjectMapTypeName()
{
    return std::string(MAP_TYPE) + StringObjectArguments();
}

std::string StringObjectPairTypeName()
{
    return std::string(PAIR_TYPE) + StringObjectArguments();
}

std::string StringComparerTypeName()
{
    return "System.Collections.Generic.GenericEqualityComparer`1[" + Runtime("System.String") + "]";
}

// The argument must agree with the `_items` type MakeList picks for the same element. Only a Class
// element brings its own library; kinds without a case, such as arrays, are named as
// System.Object.
std::string ListTypeName(const TypeInfo& element)
{
    std::string argument;
    switch (element.Kind)
    {
        case BinaryType::Primitive:
            argument = Runtime(RuntimeTypeName(element.Primitive));
            break;
        case BinaryType::String:
            argument = Runtime("System.String");
            break;
        case BinaryType::Object:
            argument = Runtime("System.Object");
            break;
        case BinaryType::SystemClass:
            argument = Runtime(element.ClassName);
            break;
        case BinaryType::Class:
            argument = QualifiedTypeArgument(element.ClassName, element.Library);
            break;
        default:
            argument = Runtime("System.Object");
            break;
    }
    return std::string(LIST_TYPE) + "[" + argument + "]";
}

// No list type is included, so a caller that expects lists must add their names before calling
// AcceptClasses.
std::vector<std::string> CollectionClassNames()
{
    return {StringObjectMapTypeName(), StringObjectPairTypeName(), StringComparerTypeName(),
            "System.Collections.Generic.NonRandomizedStringEqualityComparer"};
}

// The filter owns its names, so it can outlive the caller's vector. It ignores the library
// argument, and an empty vector gives a filter that refuses every class.
ClassFilter AcceptClasses(std::vector<std::string> expected)
{
    return [expected = std::move(expected)](std::string_view name, std::string_view)
    {
        for (const std::string& pattern : expected)
        {
            if (TypeNameMatches(name, pattern))
            {
                return true;
            }
        }
        return false;
    };
}

std::int32_t MapHashSize(std::size_t count)
{
    if (count == 0)
    {
        return 0;
    }
    // A full map doubles (to the next table prime) when one more entry is added.
    std::int64_t size = 3;
    // For 10 entries the size goes 3, 7 (first prime from 6), 17 (from 14) and stops; for 3
    // entries it stays 3. The arithmetic is 64-bit so that doubling cannot overflow.
    while (static_cast<std::size_t>(size) < count && size < std::numeric_limits<std::int32_t>::max() / 2)
    {
        size = GetPrime(size * 2);
    }
    return static_cast<std::int32_t>(size);
}

// Repeated keys are not looked for here, but ReadStringMap refuses them, so callers must pass
// distinct keys.
ClassPtr MakeStringObjectMap(MapEntries entries)
{
    auto comparer = std::make_shared<Class>();
    comparer->Name = StringComparerTypeName();

    auto map = std::make_shared<Class>();
    map->Name = StringObjectMapTypeName();
    const auto count = static_cast<std::int32_t>(entries.size());
    // A map filled by `count` insertions has seen `count` changes.
    map->Members.push_back({"Version", TypeInfo::Of(PrimitiveType::Int32), count});
    map->Members.push_back({"Comparer", TypeInfo::SystemClass(comparer->Name), comparer});
    map->Members.push_back({"HashSize", TypeInfo::Of(PrimitiveType::Int32), MapHashSize(entries.size())});
    // Stopping here leaves HashSize 0 and no KeyValuePairs member, a combination ReadStringMap
    // takes as an empty map.
    if (entries.empty())
    {
        return map;
    }
    auto pairs = std::make_shared<Array>();
    pairs->Lengths = {count};
    pairs->Element = TypeInfo::SystemClass(StringObjectPairTypeName());
    pairs->Items.reserve(entries.size());
    for (auto& [key, value] : entries)
    {
        auto pair = std::make_shared<Class>();
        pair->Name = StringObjectPairTypeName();
        // The runtime's KeyValuePair is a struct, so the record is marked as a value type.
        pair->IsValueType = true;
        pair->Members.push_back({"key", TypeInfo::String(), std::move(key)});
        pair->Members.push_back({"value", TypeInfo::Object(), std::move(value)});
        pairs->Items.emplace_back(std::move(pair));
    }
    map->Members.push_back(
        {"KeyValuePairs", TypeInfo::SystemClass(StringObjectPairTypeName() + "[]"), pairs});
    return map;
}

Result<MapEntries> ReadStringMap(const Value& value)
{
    // Any value type is accepted: only the map class and its key type are checked.
    const ClassPtr* map = AsClass(value);
    // The comma ends the key's type name, so a longer name that merely starts with "System.String"
    // does not pass.
    if (map == nullptr || (*map)->Name.rfind(std::string(MAP_TYPE) + "[[System.String,", 0) != 0)
    {
        return Failure<MapEntries>("not a map of text to values");
    }
    const Member* hashSize = (*map)->Find("HashSize");
    const Member* pairsMember = (*map)->Find("KeyValuePairs");
    if (hashSize == nullptr || !std::holds_alternative<std::int32_t>(hashSize->Data))
    {
        return Failure<MapEntries>("map without a HashSize");
    }
    MapEntries entries;
    // A missing pairs member and a null one count alike, and both are valid only with HashSize 0.
    if (pairsMember == nullptr || std::holds_alternative<Null>(pairsMember->Data))
    {
        if (std::get<std::int32_t>(hashSize->Data) != 0)
        {
            return Failure<MapEntries>("map with buckets but no pairs");
        }
        return Result<MapEntries>::Success(std::move(entries));
    }
    const auto* pairs = std::get_if<ArrayPtr>(&pairsMember->Data);
    // One length and no lower bounds mean a single dimension counted from zero, so Items can be
    // walked as a simple sequence.
    if (pairs == nullptr || !*pairs || (*pairs)->Lengths.size() != 1 || !(*pairs)->LowerBounds.empty())
    {
        return Failure<MapEntries>("map pairs that are not a plain array");
    }
    std::unordered_set<std::string> keys;
    for (const Value& item : (*pairs)->Items)
    {
        const ClassPtr* pair = AsClass(item);
        if (pair == nullptr || (*pair)->Name.rfind(std::string(PAIR_TYPE) + "[[System.String,", 0) != 0)
        {
            return Failure<MapEntries>("a map entry that is not a key-value pair");
        }
        const Member* key = (*pair)->Find("key");
        const Member* entry = (*pair)->Find("value");
        if (key == nullptr || entry == nullptr || !std::holds_alternative<std::string>(key->Data))
        {
            return Failure<MapEntries>("a map entry without a text key");
        }
        const std::string& text = std::get<std::string>(key->Data);
        // The first repeated key fails the whole read, rather than letting one of the two values
        // win.
        if (!keys.insert(text).second)
        {
            return Failure<MapEntries>(fmt::format("map key \"{}\" appears twice", text));
        }
        // The value is copied, but a class or array in it is held by pointer and so stays shared
        // with the record.
        entries.emplace_back(text, entry->Data);
    }
    return Result<MapEntries>::Success(std::move(entries));
}

ClassPtr MakeList(const TypeInfo& element, std::vector<Value> items)
{
    auto array = std::make_shared<Array>();
    array->Lengths = {static_cast<std::int32_t>(items.size())};
    array->Element = element;
    array->Items = std::move(items);

    TypeInfo itemsType;
    // The declared type of `_items` follows the element kind: primitives, text and objects have
    // array kinds of their own, while arrays of classes are declared as a class named with "[]" at
    // the end.
    switch (element.Kind)
    {
        case BinaryType::Primitive:
            itemsType = TypeInfo::PrimitiveArray(element.Primitive);
            break;
        case BinaryType::String:
            itemsType = TypeInfo::StringArray();
            break;
        case BinaryType::Class:
            itemsType = TypeInfo::Class(element.ClassName + "[]", element.Library);
            break;
        case BinaryType::SystemClass:
            itemsType = TypeInfo::SystemClass(element.ClassName + "[]");
            break;
        default:
            itemsType = TypeInfo::ObjectArray();
            break;
    }
    auto list = std::make_shared<Class>();
    list->Name = ListTypeName(element);
    // Taken from the array because `items` has been moved from and its size can no longer be
    // relied on.
    const auto size = array->Lengths[0];
    list->Members.push_back({"_items", itemsType, array});
    list->Members.push_back({"_size", TypeInfo::Of(PrimitiveType::Int32), size});
    list->Members.push_back({"_version", TypeInfo::Of(PrimitiveType::Int32), std::int32_t{0}});
    return list;
}

Result<std::vector<Value>> ReadList(const Value& value)
{
    const ClassPtr* list = AsClass(value);
    if (list == nullptr || (*list)->Name.rfind(std::string(LIST_TYPE) + "[", 0) != 0)
    {
        return Failure<std::vector<Value>>("not a list");
    }
    const Member* items = (*list)->Find("_items");
    const Member* size = (*list)->Find("_size");
    if (items == nullptr || size == nullptr || !std::holds_alternative<std::int32_t>(size->Data))
    {
        return Failure<std::vector<Value>>("a list without _items or _size");
    }
    const std::int32_t count = std::get<std::int32_t>(size->Data);
    // Only a size of 0 excuses a null array; with another size the array test below fails.
    if (std::holds_alternative<Null>(items->Data) && count == 0)
    {
        return Result<std::vector<Value>>::Success({});
    }
    const auto* array = std::get_if<ArrayPtr>(&items->Data);
    if (array == nullptr || !*array || (*array)->Lengths.size() != 1 || !(*array)->LowerBounds.empty())
    {
        return Failure<std::vector<Value>>("list items that are not a plain array");
    }
    // The array may be longer than the list, since the runtime keeps spare capacity: `_size` 3
    // over 4 elements gives the first 3, while `_size` 5 fails. This also keeps begin() + count
    // inside the array.
    if (count < 0 || static_cast<std::size_t>(count) > (*array)->Items.size())
    {
        return Failure<std::vector<Value>>(
            fmt::format("a list of {} items in an array of {}", count, (*array)->Items.size()));
    }
    return Result<std::vector<Value>>::Success(
        std::vector<Value>((*array)->Items.begin(), (*array)->Items.begin() + count));
}

ArrayPtr MakeStringArray(const std::vector<std::string>& items)
{
    auto array = std::make_shared<Array>();
    array->Lengths = {static_cast<std::int32_t>(items.size())};
    array->Element = TypeInfo::String();
    array->Items.assign(items.begin(), items.end());
    return array;
}

// Unlike ReadList, this checks the declared element kind, so an object array that happens to hold
// only text is refused.
Result<std::vector<std::optional<std::string>>> ReadStringArray(const Value& value)
{
    using Items = std::vector<std::optional<std::string>>;
    const auto* array = std::get_if<ArrayPtr>(&value);
    if (array == nullptr || !*array || (*array)->Element.Kind != BinaryType::String
        || (*array)->Lengths.size() != 1 || !(*array)->LowerBounds.empty())
    {
        return Failure<Items>("not an array of text");
    }
    Items items;
    items.reserve((*array)->Items.size());
    for (const Value& item : (*array)->Items)
    {
        if (const auto* text = std::get_if<std::string>(&item))
        {
            items.emplace_back(*text);
        }
        else
        {
            // An empty optional keeps the place, so indexes in the result match those in the
            // array.
            items.emplace_back(std::nullopt);
        }
    }
    return Result<Items>::Success(std::move(items));
}

ClassPtr MakeEnum(std::string typeName, std::string library, std::int32_t value)
{
    auto result = std::make_shared<Class>();
    result->Name = std::move(typeName);
    result->Library = std::move(library);
    result->IsValueType = true;
    result->Members.push_back({"value__", TypeInfo::Of(PrimitiveType::Int32), value});
    return result;
}

// Recognises an enumeration by shape alone: exactly one member, named "value__", holding a 32-bit
// integer. The type name is not compared, so a caller that needs one particular enumeration must
// check it.
Result<std::int32_t> ReadEnum(const Value& value)
{
    const ClassPtr* c = AsClass(value);
    if (c == nullptr || (*c)->Members.size() != 1 || (*c)->Members[0].Name != "value__"
        || !std::holds_alternative<std::int32_t>((*c)->Members[0].Data))
    {
        return Failure<std::int32_t>("not an enumeration value");
    }
    return Result<std::int32_t>::Success(std::get<std::int32_t>((*c)->Members[0].Data));
}

}  // namespace engine::nrbf
