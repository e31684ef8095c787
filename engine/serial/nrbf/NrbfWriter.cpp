/*
 * Turns a value graph into the bytes of an NRBF stream, or into an error text. Write first runs
 * GraphCheck over the whole graph, which settles limits and cycles, and then StreamWriter produces
 * the records. The root is given the first id and queued; writing a record queues the objects it
 * refers to, and the loop runs until the queue is empty. Ids for objects, texts and libraries come
 * from one counter. Problems found at any depth are thrown as WriteError through Fail and become a
 * failed Result in Write, so a partly written stream is not handed out.
 */
#include "engine/serial/nrbf/NrbfWriter.h"

#include "engine/serial/nrbf/NrbfRecords.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace engine::nrbf
{

namespace
{

using detail::RecordType;

// Fixed copies numbers straight from memory, and the stream wants the low byte first.
static_assert(std::endian::native == std::endian::little);

// Carries a message from Fail to the catch in Write. Other exceptions, such as a failed
// allocation, are not caught there and go on to the caller.
struct WriteError
{
    std::string Message;
};

[[noreturn]] void Fail(std::string message)
{
    throw WriteError{std::move(message)};
}

bool IsOffsetShape(ArrayShape shape)
{
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset
           || shape == ArrayShape::RectangularOffset;
}

bool IsRectangular(ArrayShape shape)
{
    return shape == ArrayShape::Rectangular || shape == ArrayShape::RectangularOffset;
}

// A null has three spellings in the model: the Null alternative, an empty ClassPtr and an empty
// ArrayPtr. The writer treats them alike, and code that dereferences a pointer relies on this
// check having come first.
bool IsNull(const Value& value)
{
    if (std::holds_alternative<Null>(value))
    {
        return true;
    }
    if (const auto* c = std::get_if<ClassPtr>(&value))
    {
        return *c == nullptr;
    }
    if (const auto* a = std::get_if<ArrayPtr>(&value))
    {
        return *a == nullptr;
    }
    return false;
}

// Runs before a declared type is used, because WriteAdditionalInfo writes its fields without
// looking at them again. A Class type needs a library here, as its id is looked up by that name; a
// runtime type belongs under SystemClass.
void CheckTypeInfo(const TypeInfo& type)
{
    if ((type.Kind == BinaryType::Primitive || type.Kind == BinaryType::PrimitiveArray)
        && !IsKnownPrimitive(type.Primitive))
    {
        Fail(fmt::format("unknown primitive type {}", static_cast<int>(type.Primitive)));
    }
    if ((type.Kind == BinaryType::SystemClass || type.Kind == BinaryType::Class) && type.ClassName.empty())
    {
        Fail("a class type without a name");
    }
    if (type.Kind == BinaryType::Class && type.Library.empty())
    {
        Fail(fmt::format("class type \"{}\" without a library", type.ClassName));
    }
    if (static_cast<std::uint8_t>(type.Kind) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
    {
        Fail("unknown binary type");
    }
}

// The reader resolves objects depth-first from the root, counting member and element slots once
// per record; this walks the model the same way, so what passes here reads back.
class GraphCheck
{
public:
    explicit GraphCheck(const Limits& bounds)
        : m_bounds(bounds)
    {
    }

    void Visit(const Value& value, int depth)
    {
        if (const auto* text = std::get_if<std::string>(&value))
        {
            // Text is held by value and written out again wherever it occurs, so it is charged at
            // each occurrence.
            ChargeText(text->size());
            return;
        }
        const void* key = nullptr;
        bool shared = true;
        if (const auto* c = std::get_if<ClassPtr>(&value); c != nullptr && *c)
        {
            key = c->get();
            // Value types are written in full at every place that holds them, so they are counted
            // again each time; other objects are counted once.
            shared = !(*c)->IsValueType;
        }
        else if (const auto* a = std::get_if<ArrayPtr>(&value); a != nullptr && *a)
        {
            key = a->get();
        }
        else
        {
            // Nulls and primitives cost nothing here, as the record holding them has already been
            // charged for their slots.
            return;
        }
        if (shared && m_done.count(key) > 0)
        {
            return;
        }
        if (depth > m_bounds.MaxDepth)
        {
            Fail(fmt::format("objects nested more than {} deep", m_bounds.MaxDepth));
        }
        // m_inProgress holds the path from the root to the current object, so meeting one of its
        // entries again means that the object contains itself. Objects enter m_done after their
        // content is finished, which is why a cycle is not mistaken for harmless sharing.
        if (!m_inProgress.insert(key).second)
        {
            Fail("a reference cycle");
        }
        if (const auto* c = std::get_if<ClassPtr>(&value))
        {
            if ((*c)->Members.size() > static_cast<std::size_t>(m_bounds.MaxMembers))
            {
                Fail(fmt::format("class \"{}\" has more than {} members", (*c)->Name, m_bounds.MaxMembers));
            }
            // One slot for the object itself and one per member: a class with 3 members costs 4.
            Charge((*c)->Members.size() + 1);
            ChargeText(detail::NameBytes(**c));
            for (const Member& member : (*c)->Members)
            {
                Visit(member.Data, depth + 1);
            }
        }
        else
        {
            const Array& array = *std::get<ArrayPtr>(value);
            Charge(array.Items.size() + 1);
            ChargeText(detail::NameBytes(array));
            for (const Value& item : array.Items)
            {
                Visit(item, depth + 1);
            }
        }
        // Taken off the path so that a value type reached again from a sibling does not look like
        // a cycle.
        m_inProgress.erase(key);
        if (shared)
        {
            m_done.insert(key);
        }
    }

private:
    void Charge(std::size_t count)
    {
        // Written as a subtraction because m_slots + count could overflow. m_slots does not exceed
        // MaxSlots, so the difference cannot wrap: with a limit of 10 and 7 used, 3 more pass and
        // 4 fail. ChargeText works the same way.
        if (count > m_bounds.MaxSlots - m_slots)
        {
            Fail(fmt::format("more than {} objects, members and elements in all", m_bounds.MaxSlots));
        }
        m_slots += count;
    }

    void ChargeText(std::size_t bytes)
    {
        if (bytes > m_bounds.MaxValueBytes - m_valueBytes)
        {
            Fail(fmt::format("more than {} bytes of text and names in all", m_bounds.MaxValueBytes));
        }
        m_valueBytes += bytes;
    }

    const Limits& m_bounds;
    std::size_t m_slots = 0;
    std::size_t m_valueBytes = 0;
    std::unordered_set<const void*> m_done;
    std::unordered_set<const void*> m_inProgress;
};

// Writes one document and is then used up, because WriteDocument moves m_out away and the ids go
// on counting. It does not look for cycles itself: value types that contain each other would
// recurse without end, so GraphCheck must have passed first.
class StreamWriter
{
public:
    std::string WriteDocument(const Value& root)
    {
        const auto* text = std::get_if<std::string>(&root);
        if (IsNull(root)
            || (text == nullptr && !std::holds_alternative<ClassPtr>(root)
                && !std::holds_alternative<ArrayPtr>(root)))
        {
            Fail("the root must be a class, an array or text");
        }
        // The header names the root, so its id must exist before any object is written. A text
        // root takes an id without being queued, since its record is written right below.
        const std::int32_t rootId = text != nullptr ? NextId() : Enqueue(root);
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        if (text != nullptr)
        {
            U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(rootId);
            Text(*text);
        }
        // Writing a record may append to the queue, so objects come out breadth-first. References
        // can therefore point forward to records that follow later.
        while (!m_pending.empty())
        {
            // A copy, not a reference: pop_front destroys the queue's element while the object is
            // still to be written.
            const auto [id, value] = m_pending.front();
            m_pending.pop_front();
            if (const auto* c = std::get_if<ClassPtr>(&value))
            {
                WriteClass(**c, id);
            }
            else
            {
                WriteArray(*std::get<ArrayPtr>(value), id);
            }
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(m_out);
    }

private:
    // The number of bytes follows from T, so the argument must already have exactly the type the
    // stream expects; an implicit widening would shift everything after it.
    template <typename T>
    void Fixed(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_out.append(bytes, sizeof(T));
    }

    void U8(std::uint8_t value) { m_out.push_back(static_cast<char>(value)); }

    void I32(std::int32_t value) { Fixed(value); }

    void Text(std::string_view text)
    {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        {
            Fail("text too long");
        }
        if (!detail::IsValidUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        {
            Fail("text is not valid UTF-8");
        }
        // The length goes out seven bits at a time, lowest first, with the top bit set while more
        // follow. For 300 the bytes are 0xAC (0x2C with the top bit) and 0x02. The loop tests at
        // its end so that an empty text still writes a single 0 byte.
        auto length = static_cast<std::uint32_t>(text.size());
        do
        {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (length != 0);
        m_out.append(text);
    }

    std::int32_t NextId()
    {
        // Stops one short of the largest value, because handing that one out would overflow the
        // counter.
        if (m_nextId == std::numeric_limits<std::int32_t>::max())
        {
            Fail("too many objects");
        }
        return m_nextId++;
    }

    // The id of a class or array written as its own record; queued at first sight.
    std::int32_t Enqueue(const Value& value)
    {
        const void* key = nullptr;
        if (const auto* c = std::get_if<ClassPtr>(&value))
        {
            key = c->get();
        }
        else
        {
            key = std::get<ArrayPtr>(value).get();
        }
        // Identity is the address: two pointers to one object share an id, while two equal objects
        // get two. The id is entered before the object is written, so an object that is waiting or
        // half written can already be referred to.
        const auto found = m_objectIds.find(key);
        if (found != m_objectIds.end())
        {
            return found->second;
        }
        const std::int32_t id = NextId();
        m_objectIds.emplace(key, id);
        m_pending.emplace_back(id, value);
        return id;
    }

    // Writes the library record at once when the name is new. Callers must therefore ask for the
    // libraries they need before starting their own record, or the library record would land in
    // the middle of it.
    std::int32_t Library(const std::string& name)
    {
        const auto found = m_libraryIds.find(name);
        if (found != m_libraryIds.end())
        {
            return found->second;
        }
        const std::int32_t id = NextId();
        m_libraryIds.emplace(name, id);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        Text(name);
        return id;
    }

    // Length-prefixed fields, so no two layouts share a key whatever their names hold.
    static std::string LayoutKey(const Class& c)
    {
        // With the lengths, the names "a", "bc" give "1:a2:bc" and "ab", "c" give "2:ab1:c", where
        // plain joining would give "abc" for both. Kind and Primitive are one byte each and need
        // no length.
        std::string key;
        const auto add = [&key](std::string_view field)
        {
            key += std::to_string(field.size());
            key += ':';
            key += field;
        };
        add(c.Name);
        add(c.Library);
        for (const Member& member : c.Members)
        {
            add(member.Name);
            key += static_cast<char>(member.Type.Kind);
            key += static_cast<char>(member.Type.Primitive);
            add(member.Type.ClassName);
            add(member.Type.Library);
        }
        return key;
    }

    void WriteClass(const Class& c, std::int32_t id)
    {
        if (c.Name.empty())
        {
            Fail("a class without a name");
        }
        // Checked before the layout lookup, so that an invalid type fails before any bytes of this
        // record are written.
        for (const Member& member : c.Members)
        {
            CheckTypeInfo(member.Type);
        }
        std::string key = LayoutKey(c);
        const auto layout = m_layouts.find(key);
        // A class with the same name, library and members was written before, so the record just
        // names that one's id and leaves out the member names and types.
        if (layout != m_layouts.end())
        {
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(layout->second);
        }
        else
        {
            std::int32_t libraryId = 0;
            if (!c.IsSystemClass())
            {
                libraryId = Library(c.Library);
            }
            // The head refers to these libraries by id, so their records have to come first.
            for (const Member& member : c.Members)
            {
                if (member.Type.Kind == BinaryType::Class)
                {
                    (void)Library(member.Type.Library);
                }
            }
            // Registered before the members are written: a value type among them with the same
            // layout can already refer to this head, which is written next.
            m_layouts.emplace(std::move(key), id);
            WriteClassHead(c, id, libraryId);
        }
        // Members follow in the order the head lists them. A declared primitive is stored bare,
        // since the head gives its type; the others start with a record type byte.
        for (const Member& member : c.Members)
        {
            if (member.Type.Kind == BinaryType::Primitive)
            {
                WritePrimitive(member.Type.Primitive, member.Data, member.Name);
            }
            else
            {
                WriteValue(member.Type, member.Data, member.Name);
            }
        }
    }

    void WriteClassHead(const Class& c, std::int32_t id, std::int32_t libraryId)
    {
        U8(static_cast<std::uint8_t>(c.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                                       : RecordType::ClassWithMembersAndTypes));
        I32(id);
        Text(c.Name);
        I32(static_cast<std::int32_t>(c.Members.size()));
        // Three separate passes, since the format wants all names, then all kinds, then the extra
        // information of those kinds that have any. Merging the loops would interleave them.
        for (const Member& member : c.Members)
        {
            Text(member.Name);
        }
        for (const Member& member : c.Members)
        {
            U8(static_cast<std::uint8_t>(member.Type.Kind));
        }
        for (const Member& member : c.Members)
        {
            WriteAdditionalInfo(member.Type);
        }
        if (!c.IsSystemClass())
        {
            I32(libraryId);
        }
    }

    void WriteAdditionalInfo(const TypeInfo& type)
    {
        switch (type.Kind)
        {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.Primitive));
                break;
            case BinaryType::SystemClass:
                Text(type.ClassName);
                break;
            case BinaryType::Class:
                Text(type.ClassName);
                // at() throws something Write does not catch if the name is unknown, so Library()
                // must have been called for this type beforehand, as WriteClass and WriteArray do.
                I32(m_libraryIds.at(type.Library));
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }

    // A member or element that is not a declared primitive.
    void WriteValue(const TypeInfo& declared, const Value& value, std::string_view where)
    {
        if (IsNull(value))
        {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (const auto* text = std::get_if<std::string>(&value))
        {
            if (declared.Kind != BinaryType::String && declared.Kind != BinaryType::Object)
            {
                Fail(fmt::format("\"{}\": text where a {} is declared", where, declared.ClassName));
            }
            U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            // The id is used up without being remembered, so equal texts are written again under
            // new ids and not shared.
            I32(NextId());
            Text(*text);
            return;
        }
        if (const auto type = PrimitiveTypeOf(value))
        {
            // A primitive in a slot declared as Object carries its own type code, because the
            // declaration does not tell the reader how to decode it.
            if (declared.Kind != BinaryType::Object)
            {
                Fail(fmt::format("\"{}\": a primitive where a non-object type is declared", where));
            }
            U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            U8(static_cast<std::uint8_t>(*type));
            WritePrimitive(*type, value, where);
            return;
        }
        if (!FitsDeclaredType(value, declared))
        {
            Fail(fmt::format("\"{}\": an object that does not fit the declared type", where));
        }
        // A value type is written in place, recursing into WriteClass, and its id is the next one
        // negated: 7 gives -7 and 8 follows. It is not entered in m_objectIds, so a second
        // occurrence is written in full again, matching how GraphCheck counts it.
        if (const auto* c = std::get_if<ClassPtr>(&value); c != nullptr && (*c)->IsValueType)
        {
            WriteClass(**c, -NextId());
            return;
        }
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(Enqueue(value));
    }

    void WritePrimitive(PrimitiveType type, const Value& value, std::string_view where)
    {
        // The type must match exactly, with no conversion: an std::int32_t in a member declared
        // Int64 fails. Values that are not primitives fail here too, so the visitor below needs no
        // branch for them.
        const auto actual = PrimitiveTypeOf(value);
        if (!actual || *actual != type)
        {
            Fail(fmt::format("\"{}\": {} where {} is declared", where, Describe(value, 40),
                             static_cast<int>(type)));
        }
        std::visit(
            [this](const auto& v)
            {
                using T = std::decay_t<decltype(v)>;
                // Tested before the arithmetic branch, which would also accept bool.
                if constexpr (std::is_same_v<T, bool>)
                {
                    U8(v ? 1 : 0);
                }
                else if constexpr (std::is_arithmetic_v<T>)
                {
                    Fixed(v);
                }
                else if constexpr (std::is_same_v<T, Char>)
                {
                    WriteChar(v);
                }
                else if constexpr (std::is_same_v<T, Decimal>)
                {
                    if (!detail::IsDecimalText(v.Text.data(), v.Text.size()))
                    {
                        Fail(fmt::format("\"{}\" is not a decimal number", v.Text));
                    }
                    Text(v.Text);
                }
                else if constexpr (std::is_same_v<T, DateTime>)
                {
                    // The 62 bits for ticks can hold more than MAX_TICKS. The check looks at the
                    // ticks without the kind, while Bits is written with both.
                    if (v.Ticks() > DateTime::MAX_TICKS)
                    {
                        Fail("a date beyond the year 9999");
                    }
                    Fixed(v.Bits);
                }
                else if constexpr (std::is_same_v<T, TimeSpan>)
                {
                    Fixed(v.Ticks);
                }
            },
            value);
    }

    // UTF-8 without a length prefix, as the first byte shows how many follow. U+00E9 becomes C3 A9
    // and U+20AC becomes E2 82 AC; one 16-bit unit does not need a fourth byte.
    void WriteChar(Char c)
    {
        const auto code = static_cast<std::uint32_t>(c.Unit);
        if (code >= 0xD800 && code <= 0xDFFF)
        {
            Fail("a character that is half of a surrogate pair");
        }
        if (code < 0x80)
        {
            U8(static_cast<std::uint8_t>(code));
        }
        else if (code < 0x800)
        {
            U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
        else
        {
            U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }

    static void CheckArray(const Array& array)
    {
        CheckTypeInfo(array.Element);
        // Shapes other than the rectangular ones have a single dimension, even when their elements
        // are arrays.
        const std::size_t rank = array.Lengths.size();
        if (rank < 1 || rank > static_cast<std::size_t>(detail::MAX_ARRAY_RANK)
            || (!IsRectangular(array.Shape) && rank != 1))
        {
            Fail(fmt::format("an array of rank {} cannot have its shape", rank));
        }
        if (array.LowerBounds.size() != (IsOffsetShape(array.Shape) ? rank : 0))
        {
            Fail("array lower bounds do not match its shape");
        }
        for (std::size_t i = 0; i < rank; ++i)
        {
            if (array.Lengths[i] < 0)
            {
                Fail("a negative array length");
            }
            // The last index is bound + length - 1, computed in 64 bits so that the sum cannot
            // overflow. A lower bound of 2147483647 passes with length 1 and fails with length 2.
            if (!array.LowerBounds.empty()
                && static_cast<std::int64_t>(array.LowerBounds[i]) + array.Lengths[i] - 1
                       > std::numeric_limits<std::int32_t>::max())
            {
                Fail("array bounds beyond the 32-bit range");
            }
        }
        // Lengths of 2 and 3 need 6 items. WriteArray depends on this agreement, because its short
        // records take their length from Items and not from Lengths.
        const std::uint64_t total = detail::ElementCount(array.Lengths, array.Items.size());
        if (total != array.Items.size())
        {
            Fail(fmt::format("an array whose lengths give {} elements holds {}", total, array.Items.size()));
        }
    }

    void WriteArray(const Array& array, std::int32_t id)
    {
        CheckArray(array);
        const bool single = array.Shape == ArrayShape::Single;
        const auto length = static_cast<std::int32_t>(array.Items.size());
        // Plain arrays of primitives, text or objects have short record types of their own.
        // Everything else, such as an array of byte arrays or one with lower bounds, takes the
        // general BinaryArray record with shape, rank and element type spelled out.
        if (single && array.Element.Kind == BinaryType::Primitive)
        {
            U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(length);
            U8(static_cast<std::uint8_t>(array.Element.Primitive));
        }
        else if (single
                 && (array.Element.Kind == BinaryType::String || array.Element.Kind == BinaryType::Object))
        {
            U8(static_cast<std::uint8_t>(array.Element.Kind == BinaryType::String
                                             ? RecordType::ArraySingleString
                                             : RecordType::ArraySingleObject));
            I32(id);
            I32(length);
        }
        else
        {
            if (array.Element.Kind == BinaryType::Class)
            {
                (void)Library(array.Element.Library);
            }
            U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(static_cast<std::uint8_t>(array.Shape));
            I32(static_cast<std::int32_t>(array.Lengths.size()));
            for (const std::int32_t dimension : array.Lengths)
            {
                I32(dimension);
            }
            // Writes nothing for shapes without offsets, as CheckArray has made sure that their
            // list is empty.
            for (const std::int32_t bound : array.LowerBounds)
            {
                I32(bound);
            }
            U8(static_cast<std::uint8_t>(array.Element.Kind));
            WriteAdditionalInfo(array.Element);
        }
        WriteElements(array);
    }

    void WriteElements(const Array& array)
    {
        // Primitive elements are stored bare, one after another, and cannot be null: a Null among
        // them fails in WritePrimitive.
        if (array.Element.Kind == BinaryType::Primitive)
        {
            for (const Value& item : array.Items)
            {
                WritePrimitive(array.Element.Primitive, item, "array element");
            }
            return;
        }
        std::size_t i = 0;
        while (i < array.Items.size())
        {
            // Counts the nulls starting at i, so that a run becomes one record. Three nulls take
            // two bytes, the record type and the count; 300 do not fit a one-byte count and take
            // five.
            std::size_t nulls = 0;
            while (i + nulls < array.Items.size() && IsNull(array.Items[i + nulls]))
            {
                ++nulls;
            }
            if (nulls == 0)
            {
                WriteValue(array.Element, array.Items[i], "array element");
                ++i;
                continue;
            }
            if (nulls == 1)
            {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            }
            else if (nulls < 256)
            {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
                U8(static_cast<std::uint8_t>(nulls));
            }
            else
            {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
                I32(static_cast<std::int32_t>(nulls));
            }
            i += nulls;
        }
    }

    std::string m_out;
    std::int32_t m_nextId = 1;
    // Holds copies of the values, so the shared pointers keep the waiting objects alive.
    std::deque<std::pair<std::int32_t, Value>> m_pending;
    std::unordered_map<const void*, std::int32_t> m_objectIds;
    std::map<std::string, std::int32_t> m_libraryIds;
    // Maps a layout key to the id of the first record written with it, which later records of that
    // layout name.
    std::map<std::string, std::int32_t> m_layouts;
};

}  // namespace

Result<std::string> Write(const Value& root, const Limits& bounds)
{
    try
    {
        // Comes first because StreamWriter relies on it for nesting, cycles and totals. The byte
        // limit can be tested only afterwards, on the finished stream; a size equal to MaxBytes
        // still passes.
        GraphCheck(bounds).Visit(root, 0);
        std::string bytes = StreamWriter().WriteDocument(root);
        if (bytes.size() > bounds.MaxBytes)
        {
            return Result<std::string>::Failure(fmt::format(
                "the stream would be {} bytes, more than the {} allowed", bytes.size(), bounds.MaxBytes));
        }
        return Result<std::string>::Success(std::move(bytes));
    }
    catch (const WriteError& error)
    {
        return Result<std::string>::Failure(error.Message);
    }
}

}  // namespace engine::nrbf
