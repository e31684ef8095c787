/*
 * Converts the values of settings and profile files between the game's types and MS-NRBF records.
 * On the way out, EncodeValue picks an encoder by the kind of value, and bonus lists and draw bags
 * are built from their entries. On the way in, FileReadOptions supplies the reader's class filter,
 * then DecodeRootValues checks the root and passes each map entry to DecodeValue, which goes by
 * kind and class name. Decoding is all or nothing: the first bad part becomes an error that
 * travels up to the caller. Both directions share the class name helpers, so they must agree.
 */
#include "game/foundation/ProfileFormat.h"

#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfTypeName.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>

namespace game::foundation::profile_format
{

namespace n = engine::nrbf;

namespace
{

using BonusTypes = GameBonus::GameBonusTypes;

template <typename T>
engine::Result<T> Failure(std::string reason)
{
    return engine::Result<T>::Failure(std::move(reason));
}

std::string Library()
{
    return std::string(GAME_LIBRARY);
}

n::TypeInfo BonusElement()
{
    return n::TypeInfo::Class(std::string(BONUS_CLASS), Library());
}

n::TypeInfo BonusTypeElement()
{
    return n::TypeInfo::Class(std::string(BONUS_TYPE_CLASS), Library());
}

n::TypeInfo BoolElement()
{
    return n::TypeInfo::Of(n::PrimitiveType::Boolean);
}

std::string PrizeBagClass()
{
    // The argument in brackets carries its own library, so the full name says which type the bag
    // draws. That is all that tells a prize bag from a chest bag when DecodeClass chooses between
    // them.
    return "RandomBlock`1[" + n::QualifiedTypeArgument(BONUS_TYPE_CLASS, GAME_LIBRARY) + "]";
}

std::string ChestBagClass()
{
    return "RandomBlock`1[" + n::QualifiedTypeArgument("System.Boolean", n::RUNTIME_LIBRARY) + "]";
}

// The names this writer uses compare equal; names from other writers (a namespace, other
// libraries inside generic arguments) go through the full match.
bool IsClass(std::string_view actual, std::string_view expected)
{
    return actual == expected || n::TypeNameMatches(actual, expected);
}

// Gives null both for another kind of value and for a class pointer that is itself null, so
// callers may dereference a result twice without a further check. The result points into `value`
// and must not outlive it.
const n::ClassPtr* AsClass(const n::Value& value)
{
    const auto* c = std::get_if<n::ClassPtr>(&value);
    return c != nullptr && *c ? c : nullptr;
}

// The member must hold exactly T, as nothing is converted: asking for an Int32 where the file
// holds a float is an error. The value is copied out, so the result does not depend on the record.
template <typename T>
engine::Result<T> MemberOf(const n::Class& record, std::string_view name)
{
    const n::Member* member = record.Find(name);
    if (member == nullptr)
    {
        return Failure<T>(fmt::format("{} without {}", record.Name, name));
    }
    if (const T* value = std::get_if<T>(&member->Data))
    {
        return engine::Result<T>::Success(*value);
    }
    return Failure<T>(fmt::format("{}.{} of another type", record.Name, name));
}

n::ClassPtr EncodeBonus(const GameBonus& bonus)
{
    auto record = std::make_shared<n::Class>();
    record->Name = std::string(BONUS_CLASS);
    record->Library = Library();
    record->Members.push_back(
        {"BonusType", BonusTypeElement(),
         n::MakeEnum(std::string(BONUS_TYPE_CLASS), Library(), static_cast<std::int32_t>(bonus.BonusType))});
    // The time is carried as its raw bits. DecodeBonus takes the same bits back, so a time passes
    // through a save and a load unchanged.
    record->Members.push_back(
        {"UsedTime", n::TypeInfo::Of(n::PrimitiveType::DateTime), n::DateTime{bonus.UsedTime}});
    record->Members.push_back({"TimeDown", n::TypeInfo::Of(n::PrimitiveType::Int32), bonus.TimeDown});
    record->Members.push_back({"Duration", n::TypeInfo::Of(n::PrimitiveType::Int32), bonus.Duration});
    return record;
}

engine::Result<GameBonus> DecodeBonus(const n::Value& value)
{
    const n::ClassPtr* record = AsClass(value);
    if (record == nullptr || !IsClass((*record)->Name, BONUS_CLASS))
    {
        return Failure<GameBonus>("a bonus list entry that is not a GameBonus");
    }
    const n::Member* type = (*record)->Find("BonusType");
    const auto typeValue =
        type != nullptr ? n::ReadEnum(type->Data) : engine::Result<std::int32_t>::Failure("missing");
    const auto usedTime = MemberOf<n::DateTime>(**record, "UsedTime");
    const auto timeDown = MemberOf<std::int32_t>(**record, "TimeDown");
    const auto duration = MemberOf<std::int32_t>(**record, "Duration");
    if (!typeValue.Ok())
    {
        return Failure<GameBonus>("a GameBonus without a BonusType");
    }
    // An empty error text stands for success here. All three results are checked before the first
    // Get() on them, and when several members are bad the first in this order is the one reported.
    for (const std::string* error : {&usedTime.Error(), &timeDown.Error(), &duration.Error()})
    {
        if (!error->empty())
        {
            return Failure<GameBonus>(*error);
        }
    }
    GameBonus bonus;
    bonus.BonusType = static_cast<BonusTypes>(typeValue.Get());
    bonus.UsedTime = usedTime.Get().Bits;
    bonus.TimeDown = timeDown.Get();
    bonus.Duration = duration.Get();
    return engine::Result<GameBonus>::Success(bonus);
}

n::ClassPtr EncodeBonusList(const GameBonusList& bonuses)
{
    std::vector<n::Value> items;
    items.reserve(bonuses.size());
    for (const GameBonus& bonus : bonuses)
    {
        items.emplace_back(EncodeBonus(bonus));
    }
    return n::MakeList(BonusElement(), std::move(items));
}

// One bad entry fails the whole list, and through DecodeRootValues the whole file, rather than
// loading with a bonus silently dropped.
engine::Result<StoredValue> DecodeBonusList(const n::Value& value)
{
    const auto items = n::ReadList(value);
    if (!items.Ok())
    {
        return Failure<StoredValue>(items.Error());
    }
    auto bonuses = std::make_shared<GameBonusList>();
    bonuses->reserve(items.Get().size());
    for (const n::Value& item : items.Get())
    {
        auto bonus = DecodeBonus(item);
        if (!bonus.Ok())
        {
            return Failure<StoredValue>(bonus.Error());
        }
        bonuses->push_back(bonus.Get());
    }
    return engine::Result<StoredValue>::Success(std::move(bonuses));
}

// EncodeBag calls EncodeItem for both kinds of bag and the overload follows from the item type: a
// bonus type becomes an enum record with class and library, a bool stays a bare primitive.
n::Value EncodeItem(BonusTypes type)
{
    return n::MakeEnum(std::string(BONUS_TYPE_CLASS), Library(), static_cast<std::int32_t>(type));
}

n::Value EncodeItem(bool flag)
{
    return flag;
}

// Overloads cannot differ by return type alone, so the unused pointer selects one. DecodeBagList
// passes a null `const T*`, which is never dereferenced.
engine::Result<BonusTypes> DecodeItem(const n::Value& value, const BonusTypes* /*kind*/)
{
    // The class is checked before the number is read, so an enum of some other class is refused
    // instead of being taken as a bonus type by its number.
    const n::ClassPtr* record = AsClass(value);
    if (record == nullptr || !IsClass((*record)->Name, BONUS_TYPE_CLASS))
    {
        return Failure<BonusTypes>("a bag entry that is not a bonus type");
    }
    const auto number = n::ReadEnum(value);
    if (!number.Ok())
    {
        return Failure<BonusTypes>(number.Error());
    }
    return engine::Result<BonusTypes>::Success(static_cast<BonusTypes>(number.Get()));
}

engine::Result<bool> DecodeItem(const n::Value& value, const bool* /*kind*/)
{
    if (const bool* flag = std::get_if<bool>(&value))
    {
        return engine::Result<bool>::Success(*flag);
    }
    return Failure<bool>("a bag entry that is not a bool");
}

// The element type is passed in rather than taken from the items, because an empty bag has no
// items but its lists still need their type. `element` and `className` must describe the same T,
// as nothing here checks that.
template <typename T>
n::ClassPtr EncodeBag(const RandomBlock<T>& bag, const n::TypeInfo& element, std::string className)
{
    const auto list = [&element](const std::vector<T>& values)
    {
        std::vector<n::Value> items;
        items.reserve(values.size());
        // Items are taken by value because T may be bool, and std::vector<bool> packs its flags
        // and holds no bool objects to refer to.
        for (const T value : values)
        {
            items.push_back(EncodeItem(value));
        }
        return n::MakeList(element, std::move(items));
    };
    auto templateItems = list(bag.TemplateItems);
    auto items = list(bag.Items);
    auto record = std::make_shared<n::Class>();
    record->Name = std::move(className);
    record->Library = Library();
    // The declared type is taken from the name of the list just made, so the member's type and its
    // content cannot disagree. DecodeBag finds these members by name, so the spellings here and
    // there must match.
    record->Members.push_back(
        {"TemplateItems", n::TypeInfo::SystemClass(templateItems->Name), templateItems});
    record->Members.push_back({"Items", n::TypeInfo::SystemClass(items->Name), items});
    record->Members.push_back({"LevelNumber", n::TypeInfo::Of(n::PrimitiveType::Int32), bag.LevelNumber});
    return record;
}

// Reads one of the two lists of a bag. A missing member is an error, while a list that is present
// but empty gives an empty vector.
template <typename T>
engine::Result<std::vector<T>> DecodeBagList(const n::Class& record, std::string_view member)
{
    const n::Member* found = record.Find(member);
    if (found == nullptr)
    {
        return Failure<std::vector<T>>(fmt::format("a draw bag without {}", member));
    }
    const auto items = n::ReadList(found->Data);
    if (!items.Ok())
    {
        return Failure<std::vector<T>>(fmt::format("draw bag {}: {}", member, items.Error()));
    }
    std::vector<T> values;
    values.reserve(items.Get().size());
    for (const n::Value& item : items.Get())
    {
        const auto value = DecodeItem(item, static_cast<const T*>(nullptr));
        if (!value.Ok())
        {
            return Failure<std::vector<T>>(value.Error());
        }
        values.push_back(value.Get());
    }
    return engine::Result<std::vector<T>>::Success(std::move(values));
}

template <typename T>
engine::Result<StoredValue> DecodeBag(const n::Class& record)
{
    auto templateItems = DecodeBagList<T>(record, "TemplateItems");
    auto items = DecodeBagList<T>(record, "Items");
    const auto level = MemberOf<std::int32_t>(record, "LevelNumber");
    // As in DecodeBonus, an empty text means that part was read. The bag is made only after all
    // three parts pass, so a half-filled bag is never returned.
    for (const std::string* error : {&templateItems.Error(), &items.Error(), &level.Error()})
    {
        if (!error->empty())
        {
            return Failure<StoredValue>(*error);
        }
    }
    auto bag = std::make_shared<RandomBlock<T>>();
    bag->TemplateItems = std::move(templateItems.Get());
    bag->Items = std::move(items.Get());
    bag->LevelNumber = level.Get();
    return engine::Result<StoredValue>::Success(std::move(bag));
}

// `record` and `value` are the same object seen two ways: the list reader wants the whole value,
// the bag decoder only the record. The caller must pass a matching pair.
engine::Result<StoredValue> DecodeClass(const n::Class& record, const n::Value& value)
{
    // Only a list of bonuses may stand as a value of its own. Lists of bonus types or bools belong
    // inside bags, so one found here falls through to the error even though the reader's filter
    // lets its class in.
    if (IsClass(record.Name, n::ListTypeName(BonusElement())))
    {
        return DecodeBonusList(value);
    }
    if (IsClass(record.Name, PrizeBagClass()))
    {
        return DecodeBag<BonusTypes>(record);
    }
    if (IsClass(record.Name, ChestBagClass()))
    {
        return DecodeBag<bool>(record);
    }
    return Failure<StoredValue>(fmt::format("a value of class {}", record.Name));
}

engine::Result<StoredValue> DecodeArray(const n::Array& array, const n::Value& value)
{
    // The element kind is tested first so that an array of numbers or objects gets a clear message
    // and never reaches the text reader.
    if (array.Element.Kind != n::BinaryType::String)
    {
        return Failure<StoredValue>("an array that is not an array of text");
    }
    const auto items = n::ReadStringArray(value);
    if (!items.Ok())
    {
        return Failure<StoredValue>(items.Error());
    }
    std::vector<std::string> texts;
    texts.reserve(items.Get().size());
    for (const auto& item : items.Get())
    {
        // A missing element reads as empty text, which no reader of these arrays takes as a name.
        texts.push_back(item.value_or(std::string()));
    }
    return engine::Result<StoredValue>::Success(std::move(texts));
}

}  // namespace

// The names include the lists nested inside bags, not just the classes at the top. A class newly
// written by an encoder must be added here too, or FileReadOptions will build a filter that does
// not know it.
std::vector<std::string> FileClassNames()
{
    std::vector<std::string> names = n::CollectionClassNames();
    names.insert(names.end(), {std::string(PROFILE_CLASS), std::string(SETTINGS_CLASS),
                               std::string(BONUS_CLASS), std::string(BONUS_TYPE_CLASS),
                               n::ListTypeName(BonusElement()), n::ListTypeName(BonusTypeElement()),
                               n::ListTypeName(BoolElement()), PrizeBagClass(), ChestBagClass()});
    return names;
}

const n::ReadOptions& FileReadOptions()
{
    // Files name few classes, many times over: each name is matched once per run of the game,
    // up to a bound, so a file full of made-up names cannot grow the memory.
    constexpr std::size_t MAX_REMEMBERED = 256;
    // The options are built on the first call and kept for the run. The name table sits behind a
    // shared pointer, so copies of the filter share one table, and the filter can add to it
    // although its call operator is const.
    static const n::ReadOptions options = [&]
    {
        n::ReadOptions made;
        made.AcceptClass = [accept = n::AcceptClasses(FileClassNames()),
                            known = std::make_shared<std::unordered_map<std::string, bool>>()](
                               std::string_view name, std::string_view library)
        {
            // The key is the class name without the library, so the first answer for a name holds
            // whatever library comes with it later.
            const std::string key(name);
            if (const auto found = known->find(key); found != known->end())
            {
                return found->second;
            }
            const bool accepted = accept(name, library);
            // A full table only stops growing. With 256 names remembered, a 257th is still matched
            // correctly, but again each time it turns up.
            if (known->size() < MAX_REMEMBERED)
            {
                known->emplace(key, accepted);
            }
            return accepted;
        };
        return made;
    }();
    return options;
}

// The visitor has one overload for each kind of stored value. A null list or bag pointer is
// written as Null, so it comes back from DecodeValue as an empty value and not as a null pointer
// of its old type.
n::Value EncodeValue(const StoredValue& value)
{
    struct Encoder
    {
        n::Value operator()(std::monostate) const { return n::Null{}; }

        n::Value operator()(bool v) const { return v; }

        n::Value operator()(std::int32_t v) const { return v; }

        n::Value operator()(float v) const { return v; }

        n::Value operator()(const std::string& v) const { return v; }

        n::Value operator()(const std::vector<std::string>& v) const { return n::MakeStringArray(v); }

        n::Value operator()(const std::shared_ptr<GameBonusList>& v) const
        {
            return v ? n::Value(EncodeBonusList(*v)) : n::Value(n::Null{});
        }

        n::Value operator()(const std::shared_ptr<PrizeRandomBlock>& v) const
        {
            return v ? n::Value(EncodeBag(*v, BonusTypeElement(), PrizeBagClass())) : n::Value(n::Null{});
        }

        n::Value operator()(const std::shared_ptr<ChestRandomBlock>& v) const
        {
            return v ? n::Value(EncodeBag(*v, BoolElement(), ChestBagClass())) : n::Value(n::Null{});
        }
    };

    return std::visit(Encoder{}, value);
}

// Each test asks for one exact kind, with no conversion between numbers: an Int32 1 comes back as
// an integer, never as a float or a bool. Null class and array pointers match no branch and end in
// the error at the bottom.
engine::Result<StoredValue> DecodeValue(const n::Value& value)
{
    using R = engine::Result<StoredValue>;
    if (std::holds_alternative<n::Null>(value))
    {
        return R::Success(std::monostate{});
    }
    if (const bool* v = std::get_if<bool>(&value))
    {
        return R::Success(*v);
    }
    if (const std::int32_t* v = std::get_if<std::int32_t>(&value))
    {
        return R::Success(*v);
    }
    if (const float* v = std::get_if<float>(&value))
    {
        return R::Success(*v);
    }
    if (const std::string* v = std::get_if<std::string>(&value))
    {
        return R::Success(*v);
    }
    if (const n::ClassPtr* v = AsClass(value))
    {
        return DecodeClass(**v, value);
    }
    if (const auto* v = std::get_if<n::ArrayPtr>(&value); v != nullptr && *v)
    {
        return DecodeArray(**v, value);
    }
    return Failure<StoredValue>(
        fmt::format("a value of a kind the game does not store: {}", n::Describe(value, 80)));
}

// The entries keep the order in which the map reader gives them. If one value fails, those already
// decoded are discarded and the error names its key, so a caller gets the full set or nothing.
engine::Result<PersistentObject::Entries> DecodeRootValues(const n::Value& root, std::string_view className)
{
    using R = engine::Result<PersistentObject::Entries>;
    const n::ClassPtr* record = AsClass(root);
    // The null test must come first, since the name is read through the pointer. The class check
    // keeps a settings file from being loaded as a profile, and the other way round.
    if (record == nullptr || !IsClass((*record)->Name, className))
    {
        return R::Failure(fmt::format("the root is not a {} record", className));
    }
    const n::Member* values = (*record)->Find("values");
    if (values == nullptr)
    {
        return R::Failure(fmt::format("{} without values", className));
    }
    const auto map = n::ReadStringMap(values->Data);
    if (!map.Ok())
    {
        return R::Failure(fmt::format("{} values: {}", className, map.Error()));
    }
    PersistentObject::Entries entries;
    entries.reserve(map.Get().size());
    for (const auto& [key, stored] : map.Get())
    {
        auto decoded = DecodeValue(stored);
        if (!decoded.Ok())
        {
            return R::Failure(fmt::format("value \"{}\": {}", key, decoded.Error()));
        }
        entries.emplace_back(key, std::move(decoded.Get()));
    }
    return R::Success(std::move(entries));
}

}  // namespace game::foundation::profile_format
