#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine::nrbf
{

// Bounds that keep a hostile stream from costing more than a save file should. The writer checks
// the same bounds, so whatever it writes can be read back.
struct Limits
{
    std::size_t MaxBytes = std::size_t{16} << 20;
    // Objects plus their member and element slots, all records together.
    std::size_t MaxSlots = std::size_t{1} << 18;
    // Text and names the values hold in all. Names are counted once per object: objects that
    // share one layout in the stream each hold their own copy.
    std::size_t MaxValueBytes = std::size_t{128} << 20;
    // Objects nested inside one another, counting from the root.
    int MaxDepth = 64;
    std::int32_t MaxMembers = 256;
};

// Decides whether a class record is acceptable, by its name and its library's name (empty for a
// runtime class). See TypeNameMatches.
using ClassFilter = std::function<bool(std::string_view name, std::string_view library)>;

struct ReadOptions
{
    Limits Bounds;
    // Empty: every class is accepted (tools, tests of the format itself).
    ClassFilter AcceptClass;
};

struct Document
{
    Value Root;
    // Bytes up to and including MessageEnd; whatever follows is ignored.
    std::size_t EndOffset = 0;
    std::size_t TrailingBytes = 0;
};

// Reads one stream. Closed and defensive: only the record types a serializer of plain data writes
// (no method calls, no records that need type information from outside the stream), every length
// and count checked against the bytes left before anything is allocated, every id defined once,
// every reference resolved, no reference cycles. Anything else is an error naming the byte offset
// and the reason, never a crash.
[[nodiscard]] Result<Document> Read(std::string_view bytes, const ReadOptions& options = {});

}  // namespace engine::nrbf
