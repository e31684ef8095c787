/*
 * Assembles serialized test streams piece by piece in one growing byte string. Each call appends
 * and returns the same object, so a record is written as a chain and Str hands out the result. No
 * call checks that the records fit together, which lets tests build damaged streams on purpose.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace clearway::test::nrbf
{

// Builds stream bytes by hand: little-endian integers, length-prefixed text.
class Bytes
{
public:
    Bytes& U8(int value)
    {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }

    Bytes& I32(std::int32_t value)
    {
        char raw[4];
        std::memcpy(raw, &value, 4);
        m_bytes.append(raw, 4);
        return *this;
    }

    Bytes& I64(std::int64_t value)
    {
        char raw[8];
        std::memcpy(raw, &value, 8);
        m_bytes.append(raw, 8);
        return *this;
    }

    Bytes& Text(std::string_view text)
    {
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits go out per byte, lowest first, with the high bit set while more follow:
        // length 300 becomes 0xAC, 0x02. Empty text still writes one zero byte.
        do
        {
            const int low = static_cast<int>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? (low | 0x80) : low);
        } while (length != 0);
        m_bytes.append(text);
        return *this;
    }

    Bytes& Raw(std::string_view raw)
    {
        m_bytes.append(raw);
        return *this;
    }

    // The header record with root 1.
    Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }

    Bytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Text(name); }

    Bytes& End() { return U8(11); }

    [[nodiscard]] const std::string& Str() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace clearway::test::nrbf
