#include "engine/serial/nrbf/NrbfReader.h"

#include "engine/serial/nrbf/NrbfRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine::nrbf
{

namespace
{

using detail::RecordType;

// Values are copied straight from the little-endian stream.
static_assert(std::endian::native == std::endian::little);

struct ReadError
{
    std::size_t Offset;
    std::string Message;
};

// A declared type as the stream gives it: libraries by id, resolved at the end.
struct RawType
{
    BinaryType Kind = BinaryType::Object;
    PrimitiveType Primitive = PrimitiveType::Int32;
    std::string ClassName;
    std::int32_t LibraryId = 0;
};

struct Metadata
{
    std::string Name;
    bool System = true;
    std::int32_t LibraryId = 0;
    std::vector<std::string> MemberNames;
    std::vector<RawType> Types;
};

struct Ref
{
    std::int32_t Id = 0;
};

// A member or element as read: a primitive (or null), or an object by id.
using Slot = std::variant<Value, Ref>;

struct RawString
{
    std::string Text;
};

struct RawClass
{
    std::shared_ptr<const Metadata> Meta;
    std::vector<Slot> Slots;
    bool Inline = false;
};

struct RawArray
{
    ArrayShape Shape = ArrayShape::Single;
    std::vector<std::int32_t> Lengths;
    std::vector<std::int32_t> LowerBounds;
    RawType Element;
    std::vector<Slot> Items;
};

struct RawObject
{
    std::variant<RawString, RawClass, RawArray> Body;
    std::size_t Offset = 0;
};

std::string_view KindName(BinaryType kind)
{
    switch (kind)
    {
        case BinaryType::Primitive:
            return "primitive";
        case BinaryType::String:
            return "string";
        case BinaryType::Object:
            return "object";
        case BinaryType::SystemClass:
            return "runtime class";
        case BinaryType::Class:
            return "class";
        case BinaryType::ObjectArray:
            return "object array";
        case BinaryType::StringArray:
            return "string array";
        case BinaryType::PrimitiveArray:
            return "primitive array";
    }
    return "unknown";
}

class StreamReader
{
public:
    StreamReader(std::string_view bytes, const ReadOptions& options)
        : m_bytes(bytes)
        , m_options(options)
    {
    }

    Document ReadDocument()
    {
        if (m_bytes.size() > m_options.Bounds.MaxBytes)
        {
            Fail(fmt::format("the stream is {} bytes, more than the {} allowed", m_bytes.size(),
                             m_options.Bounds.MaxBytes));
        }
        const std::int32_t rootId = ReadHeader();
        while (true)
        {
            const std::size_t recordStart = m_pos;
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd)
            {
                break;
            }
            if (type == RecordType::BinaryLibrary)
            {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type))
            {
                m_pos = recordStart;
                Fail(fmt::format("record type {} is not allowed here", static_cast<int>(type)));
            }
            ReadObject(type, 0, false);
        }
        Document document;
        document.EndOffset = m_pos;
        document.TrailingBytes = m_bytes.size() - m_pos;
        document.Root = ResolveAll(rootId);
        return document;
    }

private:
    // ---- Bytes

    [[noreturn]] void Fail(std::string message) const
    {
        throw ReadError{m_pos, std::move(message)};
    }

    [[nodiscard]] std::size_t Remaining() const
    {
        return m_bytes.size() - m_pos;
    }

    const char* Take(std::size_t count)
    {
        if (count > Remaining())
        {
            Fail(fmt::format("the stream ends early: {} more bytes needed, {} left", count, Remaining()));
        }
        const char* start = m_bytes.data() + m_pos;
        m_pos += count;
        return start;
    }

    template <typename T>
    T Fixed()
    {
        T value;
        std::memcpy(&value, Take(sizeof(T)), sizeof(T));
        return value;
    }

    std::uint8_t U8()
    {
        return Fixed<std::uint8_t>();
    }

    std::int32_t I32()
    {
        return Fixed<std::int32_t>();
    }

    // A count or length: never negative, never more than `perItem` bytes each beyond the end.
    std::int32_t Count(std::string_view what, std::size_t minBytesEach)
    {
        const std::int32_t count = I32();
        if (count < 0)
        {
            Fail(fmt::format("negative {} {}", what, count));
        }
        if (minBytesEach > 0 && static_cast<std::size_t>(count) > Remaining() / minBytesEach)
        {
            Fail(fmt::format("{} {} is more than the {} bytes left can hold", what, count, Remaining()));
        }
        return count;
    }

    std::int32_t Id(std::string_view what)
    {
        const std::int32_t id = I32();
        if (id == 0)
        {
            Fail(fmt::format("{} id 0", what));
        }
        return id;
    }

    std::string Text()
    {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            const std::uint8_t byte = U8();
            if (shift == 28 && byte > 0x07)
            {
                Fail("text length does not fit 31 bits");
            }
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
            {
                break;
            }
        }
        const char* start = Take(length);
        if (!detail::IsValidUtf8(reinterpret_cast<const unsigned char*>(start), length))
        {
            m_pos -= length;
            Fail("text is not valid UTF-8");
        }
        return std::string(start, length);
    }

    void ChargeSlots(std::size_t count)
    {
        if (count > m_options.Bounds.MaxSlots - m_slots)
        {
            Fail(fmt::format("more than {} members and elements in all", m_options.Bounds.MaxSlots));
        }
        m_slots += count;
    }

    // ---- Records

    static bool IsObjectRecord(RecordType type)
    {
        switch (type)
        {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    static bool IsArrayRecord(RecordType type)
    {
        return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive
               || type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
    }

    std::int32_t ReadHeader()
    {
        if (static_cast<RecordType>(U8()) != RecordType::SerializedStreamHeader)
        {
            m_pos = 0;
            Fail("not a serialization stream (no header record)");
        }
        const std::int32_t rootId = I32();
        (void)I32();  // header id: only remoting uses it
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0)
        {
            Fail(fmt::format("format version {}.{} (only 1.0 exists)", major, minor));
        }
        if (rootId == 0)
        {
            Fail("the header names no root object");
        }
        return rootId;
    }

    void ReadLibrary()
    {
        const std::int32_t id = Id("library");
        std::string name = Text();
        if (name.empty())
        {
            Fail("library without a name");
        }
        if (!m_libraries.emplace(id, std::move(name)).second)
        {
            Fail(fmt::format("library id {} defined twice", id));
        }
    }

    void Register(std::int32_t id, RawObject object)
    {
        if (!m_objects.emplace(id, std::move(object)).second)
        {
            Fail(fmt::format("object id {} defined twice", id));
        }
    }

    std::int32_t ReadObject(RecordType type, int depth, bool inlined)
    {
        if (depth > m_options.Bounds.MaxDepth)
        {
            Fail(fmt::format("records nested more than {} deep", m_options.Bounds.MaxDepth));
        }
        const std::size_t start = m_pos - 1;
        switch (type)
        {
            case RecordType::ClassWithId:
                return ReadClassWithId(start, depth, inlined);
            case RecordType::SystemClassWithMembersAndTypes:
                return ReadClassRecord(start, true, depth, inlined);
            case RecordType::ClassWithMembersAndTypes:
                return ReadClassRecord(start, false, depth, inlined);
            case RecordType::BinaryObjectString:
            {
                const std::int32_t id = Id("string");
                Register(id, RawObject{RawString{Text()}, start});
                return id;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(start, depth);
            case RecordType::ArraySinglePrimitive:
                return ReadSinglePrimitiveArray(start);
            case RecordType::ArraySingleObject:
                return ReadSingleArray(start, BinaryType::Object, depth);
            case RecordType::ArraySingleString:
                return ReadSingleArray(start, BinaryType::String, depth);
            default:
                Fail(fmt::format("record type {} is not allowed here", static_cast<int>(type)));
        }
    }

    RawType ReadAdditionalInfo(BinaryType kind)
    {
        RawType type;
        type.Kind = kind;
        switch (kind)
        {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.Primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.ClassName = Text();
                break;
            case BinaryType::Class:
                type.ClassName = Text();
                type.LibraryId = Id("library");
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
        return type;
    }

    BinaryType ReadBinaryType()
    {
        const std::uint8_t code = U8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        {
            --m_pos;
            Fail(fmt::format("unknown binary type {}", code));
        }
        return static_cast<BinaryType>(code);
    }

    PrimitiveType ReadPrimitiveType()
    {
        const auto type = static_cast<PrimitiveType>(U8());
        if (!IsKnownPrimitive(type))
        {
            --m_pos;
            Fail(fmt::format("unknown primitive type {}", static_cast<int>(type)));
        }
        return type;
    }

    std::int32_t ReadClassRecord(std::size_t start, bool system, int depth, bool inlined)
    {
        const std::int32_t id = Id("object");
        auto meta = std::make_shared<Metadata>();
        meta->System = system;
        meta->Name = Text();
        const std::int32_t memberCount = Count("member count", 2);
        if (memberCount > m_options.Bounds.MaxMembers)
        {
            Fail(fmt::format("{} members, more than the {} allowed", memberCount, m_options.Bounds.MaxMembers));
        }
        ChargeSlots(static_cast<std::size_t>(memberCount));
        meta->MemberNames.reserve(static_cast<std::size_t>(memberCount));
        for (std::int32_t i = 0; i < memberCount; ++i)
        {
            meta->MemberNames.push_back(Text());
        }
        std::vector<BinaryType> kinds;
        kinds.reserve(static_cast<std::size_t>(memberCount));
        for (std::int32_t i = 0; i < memberCount; ++i)
        {
            kinds.push_back(ReadBinaryType());
        }
        meta->Types.reserve(kinds.size());
        for (const BinaryType kind : kinds)
        {
            meta->Types.push_back(ReadAdditionalInfo(kind));
        }
        if (!system)
        {
            meta->LibraryId = Id("library");
        }
        return ReadMembers(start, id, std::move(meta), depth, inlined);
    }

    std::int32_t ReadClassWithId(std::size_t start, int depth, bool inlined)
    {
        const std::int32_t id = Id("object");
        const std::int32_t metadataId = Id("metadata");
        const auto found = m_metadata.find(metadataId);
        if (found == m_metadata.end())
        {
            Fail(fmt::format("object {} reuses the layout of {}, which no earlier class record has", id,
                             metadataId));
        }
        ChargeSlots(found->second->MemberNames.size());
        return ReadMembers(start, id, found->second, depth, inlined);
    }

    std::int32_t ReadMembers(std::size_t start,
                             std::int32_t id,
                             std::shared_ptr<const Metadata> meta,
                             int depth,
                             bool inlined)
    {
        m_metadata.emplace(id, meta);
        // Registered before its members are read, so a duplicate id is caught at its own record.
        Register(id, RawObject{RawClass{meta, {}, inlined}, start});
        std::vector<Slot> slots;
        slots.reserve(meta->Types.size());
        for (const RawType& type : meta->Types)
        {
            if (type.Kind == BinaryType::Primitive)
            {
                slots.emplace_back(ReadPrimitive(type.Primitive));
                continue;
            }
            const RecordType record = NextValueRecord();
            if (record == RecordType::ObjectNullMultiple || record == RecordType::ObjectNullMultiple256)
            {
                Fail("a run of nulls outside an array");
            }
            slots.push_back(ReadValueRecord(record, type, depth));
        }
        std::get<RawClass>(m_objects.at(id).Body).Slots = std::move(slots);
        return id;
    }

    // The next record that stands for a value; library records in between are taken in.
    RecordType NextValueRecord()
    {
        while (true)
        {
            const auto type = static_cast<RecordType>(U8());
            if (type != RecordType::BinaryLibrary)
            {
                return type;
            }
            ReadLibrary();
        }
    }

    Slot ReadValueRecord(RecordType record, const RawType& declared, int depth)
    {
        const BinaryType kind = declared.Kind;
        const bool anyObject = kind == BinaryType::Object;
        const bool classLike = anyObject || kind == BinaryType::SystemClass || kind == BinaryType::Class;
        switch (record)
        {
            case RecordType::ObjectNull:
                return Value{Null{}};
            case RecordType::MemberReference:
                return Ref{Id("reference")};
            case RecordType::MemberPrimitiveTyped:
                if (anyObject)
                {
                    return ReadPrimitive(ReadPrimitiveType());
                }
                break;
            case RecordType::BinaryObjectString:
                if (anyObject || kind == BinaryType::String)
                {
                    return Ref{ReadObject(record, depth + 1, true)};
                }
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                if (classLike)
                {
                    return Ref{ReadObject(record, depth + 1, true)};
                }
                break;
            default:
                if (IsArrayRecord(record) && kind != BinaryType::String)
                {
                    return Ref{ReadObject(record, depth + 1, true)};
                }
                break;
        }
        --m_pos;
        Fail(fmt::format("record type {} cannot stand for a {} value", static_cast<int>(record), KindName(kind)));
    }

    Value ReadPrimitive(PrimitiveType type)
    {
        switch (type)
        {
            case PrimitiveType::Boolean:
                return U8() != 0;
            case PrimitiveType::Byte:
                return Fixed<std::uint8_t>();
            case PrimitiveType::SByte:
                return Fixed<std::int8_t>();
            case PrimitiveType::Char:
                return ReadChar();
            case PrimitiveType::Decimal:
            {
                std::string text = Text();
                if (!detail::IsDecimalText(text.data(), text.size()))
                {
                    Fail(fmt::format("\"{}\" is not a decimal number", text));
                }
                return Decimal{std::move(text)};
            }
            case PrimitiveType::Double:
                return Fixed<double>();
            case PrimitiveType::Int16:
                return Fixed<std::int16_t>();
            case PrimitiveType::Int32:
                return Fixed<std::int32_t>();
            case PrimitiveType::Int64:
                return Fixed<std::int64_t>();
            case PrimitiveType::Single:
                return Fixed<float>();
            case PrimitiveType::TimeSpan:
                return TimeSpan{Fixed<std::int64_t>()};
            case PrimitiveType::DateTime:
            {
                const DateTime value{Fixed<std::uint64_t>()};
                if (value.Ticks() > DateTime::MAX_TICKS)
                {
                    Fail("date beyond the year 9999");
                }
                return value;
            }
            case PrimitiveType::UInt16:
                return Fixed<std::uint16_t>();
            case PrimitiveType::UInt32:
                return Fixed<std::uint32_t>();
            case PrimitiveType::UInt64:
                return Fixed<std::uint64_t>();
        }
        Fail("unknown primitive type");
    }

    // One UTF-16 unit stored as UTF-8: one to three bytes, never a surrogate.
    Char ReadChar()
    {
        const std::uint8_t lead = U8();
        std::size_t extra = 0;
        if (lead >= 0xE0 && lead < 0xF0)
        {
            extra = 2;
        }
        else if (lead >= 0xC0 && lead < 0xE0)
        {
            extra = 1;
        }
        else if (lead >= 0x80)
        {
            Fail("a character that is not one UTF-16 unit");
        }
        --m_pos;
        const auto* bytes = reinterpret_cast<const unsigned char*>(Take(extra + 1));
        if (!detail::IsValidUtf8(bytes, extra + 1))
        {
            Fail("a character that is not valid UTF-8");
        }
        std::uint32_t code = extra == 0 ? bytes[0] : extra == 1 ? bytes[0] & 0x1F : bytes[0] & 0x0F;
        for (std::size_t k = 1; k <= extra; ++k)
        {
            code = (code << 6) | (bytes[k] & 0x3F);
        }
        return Char{static_cast<char16_t>(code)};
    }

    // ---- Arrays

    std::int32_t ReadBinaryArray(std::size_t start, int depth)
    {
        const std::int32_t id = Id("array");
        const std::uint8_t shapeCode = U8();
        if (shapeCode > static_cast<std::uint8_t>(ArrayShape::RectangularOffset))
        {
            Fail(fmt::format("unknown array shape {}", shapeCode));
        }
        RawArray array;
        array.Shape = static_cast<ArrayShape>(shapeCode);
        const std::int32_t rank = I32();
        const bool rectangular =
            array.Shape == ArrayShape::Rectangular || array.Shape == ArrayShape::RectangularOffset;
        if (rank < 1 || rank > detail::MAX_ARRAY_RANK || (!rectangular && rank != 1))
        {
            Fail(fmt::format("array rank {} does not fit its shape", rank));
        }
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i)
        {
            const std::int32_t length = Count("array length", 0);
            array.Lengths.push_back(length);
            total *= static_cast<std::uint64_t>(length);
            if (total > m_options.Bounds.MaxSlots)
            {
                Fail(fmt::format("an array of more than {} elements", m_options.Bounds.MaxSlots));
            }
        }
        const bool offset = array.Shape == ArrayShape::SingleOffset || array.Shape == ArrayShape::JaggedOffset
                            || array.Shape == ArrayShape::RectangularOffset;
        if (offset)
        {
            for (std::int32_t i = 0; i < rank; ++i)
            {
                const std::int32_t bound = I32();
                if (static_cast<std::int64_t>(bound) + array.Lengths[static_cast<std::size_t>(i)] - 1
                    > std::numeric_limits<std::int32_t>::max())
                {
                    Fail("array bounds beyond the 32-bit range");
                }
                array.LowerBounds.push_back(bound);
            }
        }
        array.Element = ReadAdditionalInfo(ReadBinaryType());
        ReadElements(array, total, depth);
        Register(id, RawObject{std::move(array), start});
        return id;
    }

    std::int32_t ReadSinglePrimitiveArray(std::size_t start)
    {
        const std::int32_t id = Id("array");
        const std::int32_t length = Count("array length", 1);
        RawArray array;
        array.Lengths.push_back(length);
        array.Element.Kind = BinaryType::Primitive;
        array.Element.Primitive = ReadPrimitiveType();
        ReadElements(array, static_cast<std::uint64_t>(length), 0);
        Register(id, RawObject{std::move(array), start});
        return id;
    }

    std::int32_t ReadSingleArray(std::size_t start, BinaryType elementKind, int depth)
    {
        const std::int32_t id = Id("array");
        const std::int32_t length = Count("array length", 0);
        RawArray array;
        array.Lengths.push_back(length);
        array.Element.Kind = elementKind;
        ReadElements(array, static_cast<std::uint64_t>(length), depth);
        Register(id, RawObject{std::move(array), start});
        return id;
    }

    void ReadElements(RawArray& array, std::uint64_t total, int depth)
    {
        if (array.Element.Kind == BinaryType::Primitive && total > Remaining())
        {
            Fail(fmt::format("{} elements are more than the {} bytes left can hold", total, Remaining()));
        }
        ChargeSlots(static_cast<std::size_t>(total));
        array.Items.reserve(static_cast<std::size_t>(total));
        while (array.Items.size() < total)
        {
            if (array.Element.Kind == BinaryType::Primitive)
            {
                array.Items.emplace_back(ReadPrimitive(array.Element.Primitive));
                continue;
            }
            const RecordType record = NextValueRecord();
            if (record == RecordType::ObjectNullMultiple || record == RecordType::ObjectNullMultiple256)
            {
                const std::int64_t nulls = record == RecordType::ObjectNullMultiple ? I32() : U8();
                if (nulls < 1 || static_cast<std::uint64_t>(nulls) > total - array.Items.size())
                {
                    Fail(fmt::format("a run of {} nulls where {} elements are left", nulls,
                                     total - array.Items.size()));
                }
                array.Items.insert(array.Items.end(), static_cast<std::size_t>(nulls), Slot{Value{Null{}}});
                continue;
            }
            array.Items.push_back(ReadValueRecord(record, array.Element, depth));
        }
    }

    // ---- Resolution: objects by id into values, references checked, cycles refused

    [[noreturn]] void FailAt(const RawObject& object, std::string message) const
    {
        throw ReadError{object.Offset, std::move(message)};
    }

    const std::string& LibraryName(std::int32_t id, const RawObject& where) const
    {
        const auto found = m_libraries.find(id);
        if (found == m_libraries.end())
        {
            FailAt(where, fmt::format("library {} is never defined", id));
        }
        return found->second;
    }

    TypeInfo ToTypeInfo(const RawType& raw, const RawObject& where) const
    {
        TypeInfo info;
        info.Kind = raw.Kind;
        info.Primitive = raw.Primitive;
        info.ClassName = raw.ClassName;
        if (raw.Kind == BinaryType::Class)
        {
            info.Library = LibraryName(raw.LibraryId, where);
        }
        return info;
    }

    Value ResolveAll(std::int32_t rootId)
    {
        if (m_objects.find(rootId) == m_objects.end())
        {
            Fail(fmt::format("the root object {} is never defined", rootId));
        }
        Value root = Resolve(rootId, 0);
        std::vector<std::int32_t> ids;
        ids.reserve(m_objects.size());
        for (const auto& [id, object] : m_objects)
        {
            if (!std::holds_alternative<RawString>(object.Body))
            {
                ids.push_back(id);
            }
        }
        std::sort(ids.begin(), ids.end());
        // Objects the root does not reach are still checked: a dangling reference is damage too.
        for (const std::int32_t id : ids)
        {
            (void)Resolve(id, 0);
        }
        return root;
    }

    Value Resolve(std::int32_t id, int depth)
    {
        if (const auto done = m_resolved.find(id); done != m_resolved.end())
        {
            return done->second;
        }
        const auto found = m_objects.find(id);
        if (found == m_objects.end())
        {
            Fail(fmt::format("a reference to object {}, which is never defined", id));
        }
        const RawObject& object = found->second;
        if (depth > m_options.Bounds.MaxDepth)
        {
            FailAt(object, fmt::format("objects nested more than {} deep", m_options.Bounds.MaxDepth));
        }
        if (!m_inProgress.insert(id).second)
        {
            FailAt(object, fmt::format("a reference cycle through object {}", id));
        }
        Value value;
        if (const auto* text = std::get_if<RawString>(&object.Body))
        {
            if (text->Text.size() > m_options.Bounds.MaxBytes - m_textBytes)
            {
                FailAt(object, "shared text repeated beyond the size limit");
            }
            m_textBytes += text->Text.size();
            value = text->Text;
        }
        else if (const auto* raw = std::get_if<RawClass>(&object.Body))
        {
            value = ResolveClass(*raw, object, depth);
        }
        else
        {
            value = ResolveArray(std::get<RawArray>(object.Body), object, depth);
        }
        m_inProgress.erase(id);
        if (!std::holds_alternative<std::string>(value))
        {
            m_resolved.emplace(id, value);
        }
        return value;
    }

    ClassPtr ResolveClass(const RawClass& raw, const RawObject& object, int depth)
    {
        auto result = std::make_shared<Class>();
        result->Name = raw.Meta->Name;
        if (!raw.Meta->System)
        {
            result->Library = LibraryName(raw.Meta->LibraryId, object);
        }
        if (m_options.AcceptClass && !m_options.AcceptClass(result->Name, result->Library))
        {
            FailAt(object, fmt::format("class \"{}\" is not one this reader accepts", result->Name));
        }
        result->IsValueType = raw.Inline;
        result->Members.reserve(raw.Slots.size());
        for (std::size_t i = 0; i < raw.Slots.size(); ++i)
        {
            Member member;
            member.Name = raw.Meta->MemberNames[i];
            member.Type = ToTypeInfo(raw.Meta->Types[i], object);
            member.Data = ResolveSlot(raw.Slots[i], member.Type, object, depth);
            result->Members.push_back(std::move(member));
        }
        return result;
    }

    ArrayPtr ResolveArray(const RawArray& raw, const RawObject& object, int depth)
    {
        auto result = std::make_shared<Array>();
        result->Shape = raw.Shape;
        result->Lengths = raw.Lengths;
        result->LowerBounds = raw.LowerBounds;
        result->Element = ToTypeInfo(raw.Element, object);
        result->Items.reserve(raw.Items.size());
        for (const Slot& slot : raw.Items)
        {
            result->Items.push_back(ResolveSlot(slot, result->Element, object, depth));
        }
        return result;
    }

    Value ResolveSlot(const Slot& slot, const TypeInfo& declared, const RawObject& holder, int depth)
    {
        if (const auto* direct = std::get_if<Value>(&slot))
        {
            return *direct;
        }
        Value value = Resolve(std::get<Ref>(slot).Id, depth + 1);
        if (!Fits(value, declared))
        {
            FailAt(holder, fmt::format("object {} is not a {} value", std::get<Ref>(slot).Id, KindName(declared.Kind)));
        }
        return value;
    }

    static bool Fits(const Value& value, const TypeInfo& declared)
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
                return std::holds_alternative<ClassPtr>(value) || array != nullptr;
            case BinaryType::StringArray:
                return array != nullptr && (*array)->Element.Kind == BinaryType::String;
            case BinaryType::ObjectArray:
                return array != nullptr && (*array)->Element.Kind == BinaryType::Object;
            case BinaryType::PrimitiveArray:
                return array != nullptr && (*array)->Element.Kind == BinaryType::Primitive
                       && (*array)->Element.Primitive == declared.Primitive;
            case BinaryType::Primitive:
                return false;
        }
        return false;
    }

    std::string_view m_bytes;
    const ReadOptions& m_options;
    std::size_t m_pos = 0;
    std::size_t m_slots = 0;
    std::size_t m_textBytes = 0;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::unordered_map<std::int32_t, std::shared_ptr<const Metadata>> m_metadata;
    std::unordered_map<std::int32_t, RawObject> m_objects;
    std::unordered_map<std::int32_t, Value> m_resolved;
    std::unordered_set<std::int32_t> m_inProgress;
};

}  // namespace

Result<Document> Read(std::string_view bytes, const ReadOptions& options)
{
    try
    {
        StreamReader reader(bytes, options);
        return Result<Document>::Success(reader.ReadDocument());
    }
    catch (const ReadError& error)
    {
        return Result<Document>::Failure(fmt::format("byte {}: {}", error.Offset, error.Message));
    }
    catch (const std::bad_alloc&)
    {
        return Result<Document>::Failure("out of memory while reading");
    }
}

}  // namespace engine::nrbf
