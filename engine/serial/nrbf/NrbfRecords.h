#pragma once

#include "engine/serial/nrbf/NrbfValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Record type codes shared by the reader and the writer (not part of the public model).
namespace engine::nrbf::detail
{

enum class RecordType : std::uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17
};

inline constexpr std::int64_t MAX_ARRAY_RANK = 32;

// The element count of an array with these dimensions; above `cap` it answers cap + 1, so the
// product of up to 32 lengths never overflows. Any empty dimension makes the array empty.
[[nodiscard]] inline std::uint64_t ElementCount(const std::vector<std::int32_t>& lengths, std::uint64_t cap)
{
    for (const std::int32_t length : lengths)
    {
        if (length <= 0)
        {
            return 0;
        }
    }
    std::uint64_t total = 1;
    for (const std::int32_t length : lengths)
    {
        total *= static_cast<std::uint64_t>(length);
        if (total > cap)
        {
            return cap + 1;
        }
    }
    return total;
}

// The bytes of names a class value holds, charged against Limits::MaxValueBytes.
[[nodiscard]] inline std::size_t NameBytes(const Class& c)
{
    std::size_t bytes = c.Name.size() + c.Library.size();
    for (const Member& member : c.Members)
    {
        bytes += member.Name.size() + member.Type.ClassName.size() + member.Type.Library.size();
    }
    return bytes;
}

[[nodiscard]] inline std::size_t NameBytes(const Array& a)
{
    return a.Element.ClassName.size() + a.Element.Library.size();
}

// Whether a decimal's text has the form the runtime writes: -?digits(.digits)?
[[nodiscard]] inline bool IsDecimalText(const char* text, std::size_t size)
{
    std::size_t i = 0;
    if (i < size && text[i] == '-')
    {
        ++i;
    }
    const std::size_t intStart = i;
    while (i < size && text[i] >= '0' && text[i] <= '9')
    {
        ++i;
    }
    if (i == intStart)
    {
        return false;
    }
    if (i < size && text[i] == '.')
    {
        ++i;
        const std::size_t fracStart = i;
        while (i < size && text[i] >= '0' && text[i] <= '9')
        {
            ++i;
        }
        if (i == fracStart)
        {
            return false;
        }
    }
    return i == size;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
[[nodiscard]] inline bool IsValidUtf8(const unsigned char* text, std::size_t size)
{
    std::size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = text[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            return false;
        }
        if (size - i <= extra)
        {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k)
        {
            if ((text[i + k] & 0xC0) != 0x80)
            {
                return false;
            }
            code = (code << 6) | (text[i + k] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace engine::nrbf::detail
