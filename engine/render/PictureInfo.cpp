/*
 * Finds a picture's pixel size by parsing only the front of its bytes. ReadPictureSize picks a
 * parser from what the data opens with: the PNG signature, the JPEG start bytes, or an "<svg" tag
 * near the beginning. The parsers share no state, test lengths before they read at an offset, and
 * return nothing for input they cannot follow. CheckPictureSize builds on that answer and fails
 * only for a size that was read and is too large.
 */
#include "engine/render/PictureInfo.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine
{
namespace
{
constexpr std::string_view PNG_SIGNATURE{"\x89PNG\r\n\x1a\n", 8};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t PNG_HEADER_BYTES = 24;

// The caller must make sure that four bytes exist at `at`; nothing is checked here.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The cast to an unsigned byte stops values from 0x80 up being sign-extended over the
        // higher bits where char is signed. Bytes 00 00 05 00 give 0x500, which is 1280.
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) << 8U)
           | static_cast<std::uint8_t>(bytes[at + 1]);
}

std::optional<PictureSize> PngSize(std::string_view bytes)
{
    // Eight signature bytes and four length bytes put the chunk type at offset 12, width at 16 and
    // height at 20. The size test must come first, since substr throws when its start lies past
    // the end.
    if (bytes.size() < PNG_HEADER_BYTES || bytes.substr(12, 4) != "IHDR")
    {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7fffffffU || height > 0x7fffffffU)
    {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(std::uint8_t marker)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> JpegSize(std::string_view bytes)
{
    // Skips the two-byte start marker that ReadPictureSize has already matched.
    std::size_t at = 2;
    while (at + 4 <= bytes.size())
    {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF)
        {
            return std::nullopt;
        }
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xFF)
        {
            // Moving one byte lets the next FF open the marker, so FF FF C0 is read as FF C0.
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
        {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
        {
            return std::nullopt;  // end of image or scan data before any frame header
        }
        const std::uint32_t length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes but not the marker. A value below 2 is malformed,
        // and the whole segment must be present, which the frame header reads below rely on.
        if (length < 2 || at + 2 + length > bytes.size())
        {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker))
        {
            // Length (2), precision (1), height (2) and width (2) take 7 bytes, so height sits 5
            // and width 7 bytes after the marker's start. Height comes first, unlike in PNG.
            if (length < 7)
            {
                return std::nullopt;
            }
            const std::uint32_t height = BigEndian16(bytes, at + 5);
            const std::uint32_t width = BigEndian16(bytes, at + 7);
            if (width == 0 || height == 0)
            {
                return std::nullopt;
            }
            return PictureSize{static_cast<int>(width), static_cast<int>(height)};
        }
        // A segment at offset 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// A length attribute of the root element: a number with an optional "px".
std::optional<float> SvgLength(std::string_view tag, std::string_view name)
{
    // The leading space keeps "width" from matching the end of a longer name such as
    // "stroke-width".
    const std::string key = std::string(" ") + std::string(name) + "=";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos || at + key.size() >= tag.size())
    {
        return std::nullopt;
    }
    const char quote = tag[at + key.size()];
    const std::size_t begin = at + key.size() + 1;
    const std::size_t end = tag.find(quote, begin);
    if ((quote != '"' && quote != '\'') || end == std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string_view value = tag.substr(begin, end - begin);
    if (value.ends_with("px"))
    {
        value.remove_suffix(2);
    }
    float number = 0.0F;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a positive number. "120px" has lost its suffix and gives 120, while
    // "100%" leaves a character unread and gives nothing, which sends SvgSize to the view box.
    if (error != std::errc() || rest != value.data() + value.size() || number <= 0.0F)
    {
        return std::nullopt;
    }
    return number;
}

// The size an SVG picture is drawn at: its width and height, else its view box.
std::optional<PictureSize> SvgSize(std::string_view bytes)
{
    const std::size_t open = bytes.find("<svg");
    // Passing npos along lets one test cover both a missing tag and an unclosed one.
    const std::size_t close = open == std::string_view::npos ? open : bytes.find('>', open);
    if (close == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::string_view tag = bytes.substr(open, close - open);
    auto width = SvgLength(tag, "width");
    auto height = SvgLength(tag, "height");
    // One unusable side is enough to take both from the view box, so the two always come from the
    // same source.
    if (!width || !height)
    {
        const std::size_t box = tag.find("viewBox=\"");
        if (box == std::string_view::npos)
        {
            return std::nullopt;
        }
        float values[4] = {};
        const char* p = tag.data() + box + 9;
        const char* last = tag.data() + tag.size();
        // from_chars does not skip separators, so they are stepped over by hand. "0 0 24 16" holds
        // the origin first, then width 24 and height 16.
        for (float& v : values)
        {
            while (p < last && (*p == ' ' || *p == ','))
            {
                ++p;
            }
            const auto [rest, error] = std::from_chars(p, last, v);
            if (error != std::errc())
            {
                return std::nullopt;
            }
            p = rest;
        }
        width = values[2];
        height = values[3];
    }
    // Checked before the conversion so a huge or non-finite length cannot overflow an int.
    constexpr float MAX_SIDE = 1.0e9F;
    // Negated range tests also reject NaN, for which every comparison is false.
    if (!(*width > 0.0F && *width <= MAX_SIDE) || !(*height > 0.0F && *height <= MAX_SIDE))
    {
        return std::nullopt;
    }
    // Rounding up turns 24.2 into 25 and keeps a side below one pixel at 1 instead of 0.
    return PictureSize{static_cast<int>(std::ceil(*width)), static_cast<int>(std::ceil(*height))};
}
}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes)
{
    if (bytes.starts_with(PNG_SIGNATURE))
    {
        return PngSize(bytes);
    }
    if (bytes.size() >= 3 && static_cast<std::uint8_t>(bytes[0]) == 0xFF
        && static_cast<std::uint8_t>(bytes[1]) == 0xD8)
    {
        return JpegSize(bytes);
    }
    // SVG text opens with its root element, perhaps after an XML prolog or comments.
    if (bytes.substr(0, 4096).find("<svg") != std::string_view::npos)
    {
        // The parser sees the same 4096 bytes as the search, so a root tag that is still open
        // there gives nothing.
        return SvgSize(bytes.substr(0, 4096));
    }
    return std::nullopt;
}

Result<void> CheckPictureSize(std::string_view bytes)
{
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    if (size && (size->Width > MAX_PICTURE_SIDE || size->Height > MAX_PICTURE_SIDE))
    {
        return Result<void>::Failure(fmt::format("{} x {} pixels, more than the {} x {} allowed", size->Width,
                                                 size->Height, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE));
    }
    return Result<void>::Success();
}

}  // namespace engine
