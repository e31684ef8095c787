#include "engine/render/PictureInfo.h"

#include <cstdint>

namespace engine
{
namespace
{
constexpr std::string_view PNG_SIGNATURE{"\x89PNG\r\n\x1a\n", 8};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t PNG_HEADER_BYTES = 24;

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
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
        if (length < 2 || at + 2 + length > bytes.size())
        {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker))
        {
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
        at += 2 + length;
    }
    return std::nullopt;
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
    return std::nullopt;
}

}  // namespace engine
