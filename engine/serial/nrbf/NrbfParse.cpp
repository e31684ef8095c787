/*
 * Turns the bytes of a serialized stream into a RawStream: objects by id, library names by id, the
 * root id and the offset where the stream ended. It works in one forward pass: the header, then
 * records until the end marker, with objects nested in members or elements reached by recursion.
 * References are kept as bare ids and not looked up, so they may point forward. All reads advance
 * one shared position, which makes the order of the calls the format itself. Counts are checked
 * against the limits or the bytes left before memory is reserved for them, and a failed check
 * throws ReadError with the position.
 */
#include "engine/serial/nrbf/NrbfRawRecords.h"
#include "engine/serial/nrbf/NrbfRecords.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace engine::nrbf::detail
{

namespace
{

// Values are copied straight from the little-endian stream.
static_assert(std::endian::native == std::endian::little);

// Holds the position, the slot budget and the class layouts seen so far for one stream. An
// instance serves a single ReadStream call, because the result is moved out and the position is
// not reset. The bytes and the limits are borrowed and must outlive it.
class RecordParser
{
public:
    RecordParser(std::string_view bytes, const Limits& bounds)
        : m_bytes(bytes)
        , m_bounds(bounds)
    {
    }

    RawStream ReadStream()
    {
        const std::int32_t rootId = ReadHeader();
        while (true)
        {
            // Kept so that a refused record is reported at its type byte, not after it.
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
            // Nulls, references and typed primitives have meaning only as a member or element, so
            // they are refused at the top level.
            if (!IsObjectRecord(type))
            {
                m_pos = recordStart;
                Fail(fmt::format("record type {} is not allowed here", static_cast<int>(type)));
            }
            ReadObject(type, 0, false);
        }
        // The root id is passed on without checking that such an object was read. EndOffset is the
        // first byte after the end marker; bytes beyond it stay unread.
        m_stream.RootId = rootId;
        m_stream.EndOffset = m_pos;
        return std::move(m_stream);
    }

private:
    // Reports m_pos as it stands, which is why several callers first step back to the offending
    // byte.
    [[noreturn]] void Fail(std::string message) const { throw ReadError{m_pos, std::move(message)}; }

    // Cannot wrap: only Take moves the position forward, and it never goes past the end.
    [[nodiscard]] std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    // Compares with the bytes left instead of adding to m_pos, so a huge count cannot overflow.
    // The result points into the stream's own bytes.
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

    // Copied with memcpy because a value can start at any offset, aligned or not.
    template <typename T>
    T Fixed()
    {
        T value;
        std::memcpy(&value, Take(sizeof(T)), sizeof(T));
        return value;
    }

    std::uint8_t U8() { return Fixed<std::uint8_t>(); }

    std::int32_t I32() { return Fixed<std::int32_t>(); }

    // A count or length: never negative, and never more items than the bytes left can hold when
    // each item takes at least `minBytesEach` bytes.
    std::int32_t Count(std::string_view what, std::size_t minBytesEach)
    {
        const std::int32_t count = I32();
        if (count < 0)
        {
            Fail(fmt::format("negative {} {}", what, count));
        }
        // Dividing avoids an overflowing product: with 9 bytes left and 2 per item, 4 items pass
        // and 5 fail. Callers pass 0 when items may take less than a byte each, as in a run of
        // nulls.
        if (minBytesEach > 0 && static_cast<std::size_t>(count) > Remaining() / minBytesEach)
        {
            Fail(fmt::format("{} {} is more than the {} bytes left can hold", what, count, Remaining()));
        }
        return count;
    }

    // Only 0 is refused; negative ids are accepted as ordinary keys.
    std::int32_t Id(std::string_view what)
    {
        const std::int32_t id = I32();
        if (id == 0)
        {
            Fail(fmt::format("{} id 0", what));
        }
        return id;
    }

    // The length comes first, seven bits per byte with the lowest first, and a set high bit means
    // another byte follows: 0xAC 0x02 gives 44 + 2 * 128 = 300. It counts bytes, not characters.
    std::string Text()
    {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            const std::uint8_t byte = U8();
            // The fifth byte supplies bits 28 to 30, so 0x07 is its maximum. A set continuation
            // bit is above that too, which ends the loop after five bytes at the latest.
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
            // Back to the first byte of the text, so the error points there.
            m_pos -= length;
            Fail("text is not valid UTF-8");
        }
        return std::string(start, length);
    }

    // Every type has a name; an empty one is damage.
    std::string TypeName()
    {
        std::string name = Text();
        if (name.empty())
        {
            Fail("a class without a name");
        }
        return name;
    }

    // One budget covers the whole stream, so many small arrays cannot together pass a limit that
    // one large array would hit. m_slots never exceeds MaxSlots, which keeps the subtraction from
    // wrapping.
    void ChargeSlots(std::size_t count)
    {
        if (count > m_bounds.MaxSlots - m_slots)
        {
            Fail(fmt::format("more than {} objects, members and elements in all", m_bounds.MaxSlots));
        }
        m_slots += count;
    }

    // True for the records that define an object with an id of its own.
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
        // emplace keeps the first entry and reports the clash, so a second definition is an error
        // even if the name is the same.
        if (!m_stream.Libraries.emplace(id, std::move(name)).second)
        {
            Fail(fmt::format("library id {} defined twice", id));
        }
    }

    void Register(std::int32_t id, RawObject object)
    {
        if (!m_stream.Objects.emplace(id, std::move(object)).second)
        {
            Fail(fmt::format("object id {} defined twice", id));
        }
    }

    // The caller has already consumed the type byte. `inlined` says the record stood in the place
    // of a member or element, and it is stored for class objects only. The returned id is what the
    // caller wraps in a Ref.
    std::int32_t ReadObject(RecordType type, int depth, bool inlined)
    {
        // Bounds the recursion through ReadMembers or ReadElements and ReadValueRecord back to
        // here, so deep nesting ends in a ReadError instead of using up the call stack. Top-level
        // records have depth 0, and depth MaxDepth itself still passes.
        if (depth > m_bounds.MaxDepth)
        {
            Fail(fmt::format("records nested more than {} deep", m_bounds.MaxDepth));
        }
        // The type byte lies just before the position, and an object's offset counts from it.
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

    // Reads what follows a type code: a primitive code, a class name, or a class name and library
    // id. The remaining kinds have nothing more in the stream, so no byte is consumed for them.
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
                type.ClassName = TypeName();
                break;
            case BinaryType::Class:
                type.ClassName = TypeName();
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
        // Relies on PrimitiveArray being the highest code; a kind added after it would need this
        // bound moved.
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
        meta->Name = TypeName();
        // A member takes at least two bytes: the length byte of its name and its type code.
        const std::int32_t memberCount = Count("member count", 2);
        if (memberCount > m_bounds.MaxMembers)
        {
            Fail(fmt::format("{} members, more than the {} allowed", memberCount, m_bounds.MaxMembers));
        }
        // One slot for the object and one per member, charged before the vectors below reserve
        // room.
        ChargeSlots(static_cast<std::size_t>(memberCount) + 1);
        meta->MemberNames.reserve(static_cast<std::size_t>(memberCount));
        for (std::int32_t i = 0; i < memberCount; ++i)
        {
            meta->MemberNames.push_back(Text());
        }
        // The stream holds all names, then all type codes, then all additional information. The
        // codes must therefore be collected before the first ReadAdditionalInfo call.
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
        // The library id comes after the whole layout, and runtime classes have none.
        if (!system)
        {
            meta->LibraryId = Id("library");
        }
        return ReadMembers(start, id, std::move(meta), depth, inlined);
    }

    // The metadata id names an earlier class object whose layout is shared, not copied.
    // ReadMembers files the layout under each object's id, so an object that reused a layout can
    // itself be named by a later record.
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
        // Charged as for a full class record, although the member names are not repeated in the
        // stream.
        ChargeSlots(found->second->MemberNames.size() + 1);
        return ReadMembers(start, id, found->second, depth, inlined);
    }

    std::int32_t ReadMembers(
        std::size_t start, std::int32_t id, std::shared_ptr<const Metadata> meta, int depth, bool inlined)
    {
        // Filed before the members are read, so a nested object of the same class can already
        // reuse the layout of the one around it.
        m_metadata.emplace(id, meta);
        // Registered before its members are read, so a duplicate id is caught at its own record.
        Register(id, RawObject{RawClass{meta, {}, inlined}, start});
        std::vector<Slot> slots;
        slots.reserve(meta->Types.size());
        for (const RawType& type : meta->Types)
        {
            // Primitive members have no record type byte; the value follows directly, and the
            // layout alone tells how to read it.
            if (type.Kind == BinaryType::Primitive)
            {
                slots.emplace_back(ReadPrimitive(type.Primitive));
                continue;
            }
            const RecordType record = NextValueRecord();
            // A run of nulls fills several elements, while a member is a single value.
            if (record == RecordType::ObjectNullMultiple || record == RecordType::ObjectNullMultiple256)
            {
                Fail("a run of nulls outside an array");
            }
            slots.push_back(ReadValueRecord(record, type, depth));
        }
        // The slots are gathered locally and put in place at the end; nested objects have been
        // added to the same table meanwhile, so the entry is looked up by id.
        std::get<RawClass>(m_stream.Objects.at(id).Body).Slots = std::move(slots);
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

    // Decides which records may fill a place of the declared kind. Null and references fit
    // everywhere, and a reference's target is not compared with the declaration here. Primitive
    // kinds do not arrive, because both callers read them directly.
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
                // Only an Object place needs the value to bring its own type code, since its
                // declaration does not say which primitive to expect.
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
                // Arrays may also fill class places, because an array type can be declared by
                // class name, as with the "[]" name MakeStringObjectMap gives KeyValuePairs.
                if (IsArrayRecord(record) && kind != BinaryType::String)
                {
                    return Ref{ReadObject(record, depth + 1, true)};
                }
                break;
        }
        // Back to the type byte, so the error points at the record that does not fit.
        --m_pos;
        Fail(fmt::format("record type {} cannot stand for a {} value", static_cast<int>(record),
                         KindName(kind)));
    }

    // Each primitive takes at least one byte, which the length checks for primitive arrays rely
    // on.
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
                // Decimals are stored as length-prefixed text and kept as text, so no digits are
                // lost to a conversion.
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
        // The lead byte is put back so that Take returns the whole character as one run of bytes
        // for the check.
        --m_pos;
        const auto* bytes = reinterpret_cast<const unsigned char*>(Take(extra + 1));
        if (!detail::IsValidUtf8(bytes, extra + 1))
        {
            Fail("a character that is not valid UTF-8");
        }
        // The lead byte gives its low 5 or 4 bits and each further byte adds 6: 0xE2 0x82 0xAC
        // goes 0x2, 0x82, 0x20AC. Three bytes give at most 16 bits, so the cast to char16_t loses
        // nothing.
        std::uint32_t code = extra == 0 ? bytes[0] : extra == 1 ? bytes[0] & 0x1F : bytes[0] & 0x0F;
        for (std::size_t k = 1; k <= extra; ++k)
        {
            code = (code << 6) | (bytes[k] & 0x3F);
        }
        return Char{static_cast<char16_t>(code)};
    }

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
        // Only the rectangular shapes may have more than one dimension; single and jagged arrays
        // must state rank 1.
        if (rank < 1 || rank > detail::MAX_ARRAY_RANK || (!rectangular && rank != 1))
        {
            Fail(fmt::format("array rank {} does not fit its shape", rank));
        }
        for (std::int32_t i = 0; i < rank; ++i)
        {
            // No minimum size is asked for here, since a short run of nulls can fill many elements
            // and the element type is not yet known. ReadElements makes the check for primitives.
            array.Lengths.push_back(Count("array length", 0));
        }
        const std::uint64_t total = ElementCount(array.Lengths, m_bounds.MaxSlots);
        if (total > m_bounds.MaxSlots)
        {
            Fail(fmt::format("an array of more than {} elements", m_bounds.MaxSlots));
        }
        const bool offset = array.Shape == ArrayShape::SingleOffset || array.Shape == ArrayShape::JaggedOffset
                            || array.Shape == ArrayShape::RectangularOffset;
        if (offset)
        {
            for (std::int32_t i = 0; i < rank; ++i)
            {
                const std::int32_t bound = I32();
                // The last index, bound + length - 1, must fit 32 bits: bound 2147483647 passes
                // with length 1 and fails with length 2. The sum is widened to 64 bits so that it
                // cannot overflow itself.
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
        // Arrays are registered once their elements are read, so a repeated id shows up only then,
        // unlike for class records.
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
        // Depth 0 will do, because primitive elements cannot contain further records.
        ReadElements(array, static_cast<std::uint64_t>(length), 0);
        Register(id, RawObject{std::move(array), start});
        return id;
    }

    // Serves the object and text arrays, whose records carry no element type; the caller supplies
    // it from the record type.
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
        // With at least one byte per element, a larger total cannot be honest, and it is refused
        // before any room is reserved.
        if (array.Element.Kind == BinaryType::Primitive && total > Remaining())
        {
            Fail(fmt::format("{} elements are more than the {} bytes left can hold", total, Remaining()));
        }
        // One slot for the array itself and one per element, so the reserve below stays within the
        // budget.
        ChargeSlots(static_cast<std::size_t>(total) + 1);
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
                // The two records differ only in the width of the count: four bytes or one.
                const std::int64_t nulls = record == RecordType::ObjectNullMultiple ? I32() : U8();
                // With 10 elements in all and 4 read, a run of 6 passes and 7 fails. Refusing runs
                // below 1 keeps a negative count from becoming a huge one in the cast.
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

    std::string_view m_bytes;
    const Limits& m_bounds;
    std::size_t m_pos = 0;
    std::size_t m_slots = 0;
    // Layouts by the id of each class object read so far, shared with the objects that use them.
    std::unordered_map<std::int32_t, std::shared_ptr<const Metadata>> m_metadata;
    RawStream m_stream;
};

}  // namespace

// Names a kind for error messages; a value outside the enumeration gives "unknown".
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

// Each call gets a fresh parser, so nothing carries over between streams. A ReadError passes
// through to the caller, and the partly read stream is dropped.
RawStream ParseRecords(std::string_view bytes, const Limits& bounds)
{
    return RecordParser(bytes, bounds).ReadStream();
}

}  // namespace engine::nrbf::detail
