#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unicode/utf8.h>

namespace engine
{
namespace
{
constexpr char32_t REPLACEMENT = 0xFFFD;

// The continuation bytes a lead announces by its bit pattern alone, whether or not its form is
// allowed.
constexpr std::size_t AnnouncedContinuations(std::uint8_t lead)
{
    if (lead >= 0xF8U)
    {
        return 0;
    }
    if (lead >= 0xF0U)
    {
        return 3;
    }
    if (lead >= 0xE0U)
    {
        return 2;
    }
    return lead >= 0xC0U ? 1 : 0;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    std::u32string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size)
    {
        const std::size_t start = i;
        UChar32 codepoint = 0;
        U8_NEXT(bytes, i, size, codepoint);
        if (codepoint >= 0)
        {
            out.push_back(static_cast<char32_t>(codepoint));
            continue;
        }
        // ICU stops at the first byte that cannot continue a valid form; one replacement covers
        // the lead and every continuation byte it announced, so an overlong form or a surrogate
        // is one broken character. A byte that broke the sequence starts the next one.
        const std::size_t end = std::min(size, start + 1 + AnnouncedContinuations(bytes[start]));
        i = start + 1;
        while (i < end && U8_IS_TRAIL(bytes[i]))
        {
            ++i;
        }
        out.push_back(REPLACEMENT);
    }
    return out;
}

std::string EncodeUtf8(char32_t codepoint)
{
    std::array<char, U8_MAX_LENGTH> buffer{};
    std::size_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, codepoint);
    return {buffer.data(), length};
}

}  // namespace engine
