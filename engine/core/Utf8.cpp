#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine
{
namespace
{
constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t MAX_CODEPOINT = 0x10FFFF;

bool IsContinuation(std::uint8_t byte)
{
    return (byte & 0xC0U) == 0x80U;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int extra = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80U)
        {
            out.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0U) == 0xC0U)
        {
            extra = 1;
            value = lead & 0x1FU;
            minimum = 0x80;
        }
        else if ((lead & 0xF0U) == 0xE0U)
        {
            extra = 2;
            value = lead & 0x0FU;
            minimum = 0x800;
        }
        else if ((lead & 0xF8U) == 0xF0U)
        {
            extra = 3;
            value = lead & 0x07U;
            minimum = 0x10000;
        }
        else
        {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++next)
        {
            if (next >= text.size() || !IsContinuation(static_cast<std::uint8_t>(text[next])))
            {
                valid = false;
                break;
            }
            value = (value << 6U) | (static_cast<std::uint8_t>(text[next]) & 0x3FU);
        }
        if (!valid || value < minimum || value > MAX_CODEPOINT || (value >= 0xD800 && value <= 0xDFFF))
        {
            // The bytes read so far become one replacement; a byte that broke the sequence starts
            // the next one.
            out.push_back(REPLACEMENT);
            i = next;
            continue;
        }
        out.push_back(value);
        i = next;
    }
    return out;
}

std::string EncodeUtf8(char32_t codepoint)
{
    std::string out;
    if (codepoint < 0x80)
    {
        out.push_back(static_cast<char>(codepoint));
    }
    else if (codepoint < 0x800)
    {
        out.push_back(static_cast<char>(0xC0U | (codepoint >> 6U)));
        out.push_back(static_cast<char>(0x80U | (codepoint & 0x3FU)));
    }
    else if (codepoint < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0U | (codepoint >> 12U)));
        out.push_back(static_cast<char>(0x80U | ((codepoint >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (codepoint & 0x3FU)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0U | (codepoint >> 18U)));
        out.push_back(static_cast<char>(0x80U | ((codepoint >> 12U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | ((codepoint >> 6U) & 0x3FU)));
        out.push_back(static_cast<char>(0x80U | (codepoint & 0x3FU)));
    }
    return out;
}

}  // namespace engine
