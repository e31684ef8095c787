#pragma once

#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// The reader's two passes: records parsed into a table of objects by id, then the table resolved
// into values. Internal to the reader.
namespace engine::nrbf::detail
{

// Thrown inside the reader only; Read() turns it into a failure.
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

// Everything read before MessageEnd.
struct RawStream
{
    std::int32_t RootId = 0;
    std::size_t EndOffset = 0;
    std::unordered_map<std::int32_t, std::string> Libraries;
    std::unordered_map<std::int32_t, RawObject> Objects;
};

[[nodiscard]] std::string_view KindName(BinaryType kind);

// Reads records up to MessageEnd, checking every length against the bytes left and the slot
// budget. Throws ReadError.
[[nodiscard]] RawStream ParseRecords(std::string_view bytes, const Limits& bounds);

// Resolves every object, root first: references, declared types, libraries, the class filter,
// depth and cycles. Throws ReadError.
[[nodiscard]] Value ResolveRecords(const RawStream& stream, const ReadOptions& options);

}  // namespace engine::nrbf::detail
