/*
 * Implements the value model that describes a stream's content: building declared types, mapping
 * values to primitive codes, checking an object against a declaration, and comparing or printing
 * whole object graphs. The graph functions each create a helper for one call, Comparer or
 * Describer, which recurses through class members and array items and carries the state that makes
 * it stop on shared or cyclic objects. The mapping and the fit check look at one value without
 * following its members or items.
 */
#include "engine/serial/nrbf/NrbfValue.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <set>
#include <utility>

namespace engine::nrbf
{

// Like the other factories here, sets just the fields its kind uses. The rest keep their defaults,
// which matters because TypeInfo's equality compares every field, used or not.
TypeInfo TypeInfo::Of(PrimitiveType type)
{
    TypeInfo info;
    info.Kind = BinaryType::Primitive;
    info.Primitive = type;
    return info;
}

TypeInfo TypeInfo::String()
{
    TypeInfo info;
    info.Kind = BinaryType::String;
    return info;
}

TypeInfo TypeInfo::Object()
{
    return TypeInfo{};
}

TypeInfo TypeInfo::SystemClass(std::string name)
{
    TypeInfo info;
    info.Kind = BinaryType::SystemClass;
    info.ClassName = std::move(name);
    return info;
}

TypeInfo TypeInfo::Class(std::string name, std::string library)
{
    TypeInfo info;
    info.Kind = BinaryType::Class;
    info.ClassName = std::move(name);
    info.Library = std::move(library);
    return info;
}

TypeInfo TypeInfo::StringArray()
{
    TypeInfo info;
    info.Kind = BinaryType::StringArray;
    return info;
}

TypeInfo TypeInfo::ObjectArray()
{
    TypeInfo info;
    info.Kind = BinaryType::ObjectArray;
    return info;
}

TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type)
{
    TypeInfo info;
    info.Kind = BinaryType::PrimitiveArray;
    info.Primitive = type;
    return info;
}

// A linear search, so with duplicate names the earliest wins. The pointer leads into Members and
// becomes invalid when that vector reallocates.
const Member* Class::Find(std::string_view name) const
{
    for (const Member& member : Members)
    {
        if (member.Name == name)
        {
            return &member;
        }
    }
    return nullptr;
}

// The codes run from 1 to 16 with a gap at 4, which has no enumerator.
bool IsKnownPrimitive(PrimitiveType type)
{
    const auto code = static_cast<int>(type);
    return code >= 1 && code <= 16 && code != 4;
}

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value)
{
    // Indexed like the Value alternatives; 0 marks the ones that are not primitives.
    static constexpr std::uint8_t CODES[] = {0, 1, 2, 10, 7, 14, 8, 15, 9, 16, 11, 6, 3, 5, 13, 12, 0, 0, 0};
    // Checks the number of entries but not their order, so reordering the Value alternatives means
    // reordering CODES as well. For example, std::int8_t is alternative 3 and CODES[3] is 10, the
    // code of SByte.
    static_assert(std::size(CODES) == std::variant_size_v<Value>);
    const std::uint8_t code = CODES[value.index()];
    if (code == 0)
    {
        return std::nullopt;
    }
    return static_cast<PrimitiveType>(code);
}

// The array cases dereference the pointer, so a null ArrayPtr must be sorted out before the call,
// as the writer does with IsNull. Array shapes are not looked at, just the element type.
bool FitsDeclaredType(const Value& value, const TypeInfo& declared)
{
    const auto* array = std::get_if<ArrayPtr>(&value);
    switch (declared.Kind)
    {
        case BinaryType::Object:
            return true;
        case BinaryType::String:
            return std::holds_alternative<std::string>(value);
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // The declared class name is not compared with the object's own name; being a class or
            // an array is enough.
            return std::holds_alternative<ClassPtr>(value) || array != nullptr;
        case BinaryType::StringArray:
            return array != nullptr && (*array)->Element.Kind == BinaryType::String;
        case BinaryType::ObjectArray:
            return array != nullptr && (*array)->Element.Kind == BinaryType::Object;
        case BinaryType::PrimitiveArray:
            return array != nullptr && (*array)->Element.Kind == BinaryType::Primitive
                   && (*array)->Element.Primitive == declared.Primitive;
        // No object stands where a primitive is declared: the writer puts such values in place
        // without a record of their own.
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

namespace
{

// Compares object graphs; pairs already compared are remembered, so shared objects cost once.
class Comparer
{
public:
    bool Equal(const Value& a, const Value& b)
    {
        // Once the alternatives agree, the std::get calls on b below cannot throw. It also means
        // that Null and a null ClassPtr count as different.
        if (a.index() != b.index())
        {
            return false;
        }
        if (const auto* fa = std::get_if<float>(&a))
        {
            return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
        }
        if (const auto* da = std::get_if<double>(&a))
        {
            return std::bit_cast<std::uint64_t>(*da) == std::bit_cast<std::uint64_t>(std::get<double>(b));
        }
        if (const auto* ca = std::get_if<ClassPtr>(&a))
        {
            return EqualClass(ca->get(), std::get<ClassPtr>(b).get());
        }
        if (const auto* aa = std::get_if<ArrayPtr>(&a))
        {
            return EqualArray(aa->get(), std::get<ArrayPtr>(b).get());
        }
        // What remains are plain values. Pointers must not get here, since the variant would
        // compare their addresses instead of their content.
        return a == b;
    }

private:
    // Records the pair before its content is compared, so a cycle comes back to a known pair and
    // ends. Answering "equal" for it is sound because a difference found anywhere makes the whole
    // comparison false at once. Pairs are kept, not single objects, since one object on the left
    // may meet several on the right.
    bool Seen(const void* a, const void* b) { return !m_seen.insert({a, b}).second; }

    bool EqualClass(const Class* a, const Class* b)
    {
        if (a == nullptr || b == nullptr)
        {
            return a == b;
        }
        if (Seen(a, b))
        {
            return true;
        }
        if (a->Name != b->Name || a->Library != b->Library || a->IsValueType != b->IsValueType
            || a->Members.size() != b->Members.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < a->Members.size(); ++i)
        {
            const Member& ma = a->Members[i];
            const Member& mb = b->Members[i];
            if (ma.Name != mb.Name || !(ma.Type == mb.Type) || !Equal(ma.Data, mb.Data))
            {
                return false;
            }
        }
        return true;
    }

    bool EqualArray(const Array* a, const Array* b)
    {
        if (a == nullptr || b == nullptr)
        {
            return a == b;
        }
        if (Seen(a, b))
        {
            return true;
        }
        if (a->Shape != b->Shape || a->Lengths != b->Lengths || a->LowerBounds != b->LowerBounds
            || !(a->Element == b->Element) || a->Items.size() != b->Items.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < a->Items.size(); ++i)
        {
            if (!Equal(a->Items[i], b->Items[i]))
            {
                return false;
            }
        }
        return true;
    }

    std::set<std::pair<const void*, const void*>> m_seen;
};

// Appends text until it is longer than m_max, then stops descending. That also ends a cycle,
// because each class or array adds at least its opening bracket before going deeper. Apart from
// std::int32_t, numbers carry a mark of their type, so 5 and Int64(5) can be told apart.
class Describer
{
public:
    explicit Describer(std::size_t maxChars)
        : m_max(maxChars)
    {
    }

    void Add(const Value& value)
    {
        if (Full())
        {
            return;
        }
        std::visit([this](const auto& v) { AddOne(v); }, value);
    }

    std::string Take()
    {
        // The text may pass the limit before it is cut, since one item is appended whole. With
        // m_max 40 the result has at most 43 characters, dots included; a text of exactly 40 is
        // left as it is.
        if (m_text.size() > m_max)
        {
            m_text.resize(m_max);
            m_text += "...";
        }
        // Moves the text out, so a Describer is good for one Take().
        return std::move(m_text);
    }

private:
    [[nodiscard]] bool Full() const { return m_text.size() > m_max; }

    void AddOne(const Null&) { m_text += "null"; }

    void AddOne(bool v) { m_text += v ? "true" : "false"; }

    void AddOne(std::uint8_t v) { m_text += fmt::format("Byte({})", v); }

    void AddOne(std::int8_t v) { m_text += fmt::format("SByte({})", v); }

    void AddOne(std::int16_t v) { m_text += fmt::format("Int16({})", v); }

    void AddOne(std::uint16_t v) { m_text += fmt::format("UInt16({})", v); }

    void AddOne(std::int32_t v) { m_text += fmt::format("{}", v); }

    void AddOne(std::uint32_t v) { m_text += fmt::format("UInt32({})", v); }

    void AddOne(std::int64_t v) { m_text += fmt::format("Int64({})", v); }

    void AddOne(std::uint64_t v) { m_text += fmt::format("UInt64({})", v); }

    void AddOne(float v) { m_text += fmt::format("{}f", v); }

    void AddOne(double v) { m_text += fmt::format("Double({})", v); }

    void AddOne(const Char& v) { m_text += fmt::format("Char(U+{:04X})", static_cast<unsigned>(v.Unit)); }

    void AddOne(const Decimal& v) { m_text += fmt::format("Decimal({})", v.Text); }

    void AddOne(const DateTime& v)
    {
        m_text += fmt::format("DateTime({}, kind {})", v.Ticks(), static_cast<int>(v.Kind()));
    }

    void AddOne(const TimeSpan& v) { m_text += fmt::format("TimeSpan({})", v.Ticks); }

    void AddOne(const std::string& v)
    {
        m_text += '"';
        m_text += v;
        m_text += '"';
    }

    void AddOne(const ClassPtr& v)
    {
        if (!v)
        {
            m_text += "null";
            return;
        }
        m_text += v->Name;
        m_text += '{';
        for (std::size_t i = 0; i < v->Members.size() && !Full(); ++i)
        {
            if (i > 0)
            {
                m_text += ", ";
            }
            m_text += v->Members[i].Name;
            m_text += '=';
            Add(v->Members[i].Data);
        }
        m_text += '}';
    }

    void AddOne(const ArrayPtr& v)
    {
        if (!v)
        {
            m_text += "null";
            return;
        }
        m_text += '[';
        for (std::size_t i = 0; i < v->Items.size() && !Full(); ++i)
        {
            if (i > 0)
            {
                m_text += ", ";
            }
            Add(v->Items[i]);
        }
        m_text += ']';
    }

    std::size_t m_max;
    std::string m_text;
};

}  // namespace

bool DeepEqual(const Value& a, const Value& b)
{
    Comparer comparer;
    return comparer.Equal(a, b);
}

std::string Describe(const Value& value, std::size_t maxChars)
{
    Describer describer(maxChars);
    describer.Add(value);
    return describer.Take();
}

}  // namespace engine::nrbf
