/*
 * Works out a clip's length in seconds from its file bytes without decoding the sound.
 * ReadClipLength picks the format from the leading signature, then a WAV divides its data size by
 * its byte rate and an Ogg Vorbis file divides its last sample position by its sample rate. Input
 * that is unknown, too short or lacks a rate gives no value.
 */
#include "engine/audio/ClipInfo.h"

#include <cstdint>

namespace engine
{
namespace
{
// Reads from the highest byte down, shifting the value up each time: 44 AC 00 00 in hex gives
// 0xAC44, or 44100. The caller must have checked that the range lies inside the bytes. The
// unsigned cast stops bytes above 127 from spreading their sign.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
    {
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::optional<float> WavLength(std::string_view bytes)
{
    std::uint64_t byteRate = 0;
    // Chunks start after the 12-byte RIFF and WAVE header; each has a 4-byte id and a 4-byte size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ")
        {
            if (size < 16 || body + 16 > bytes.size())
            {
                return std::nullopt;
            }
            byteRate = LittleEndian(bytes, body + 8, 4);
        }
        else if (id == "data")
        {
            // The format chunk has to come before the data, as its rate is the divisor. With
            // 176400 bytes per second, 352800 data bytes last 2 seconds.
            if (byteRate == 0)
            {
                return std::nullopt;
            }
            // A truncated file plays what it holds.
            const std::uint64_t available = bytes.size() - body;
            const std::uint64_t data = size < available ? size : available;
            return static_cast<float>(static_cast<double>(data) / static_cast<double>(byteRate));
        }
        // Chunks are padded to an even size.
        at = body + static_cast<std::size_t>(size) + (size & 1U);
    }
    return std::nullopt;
}

std::optional<float> VorbisLength(std::string_view bytes)
{
    // The identification header follows the first page's segment table: "\x01vorbis", version,
    // channels, then the sample rate.
    if (bytes.size() < 28)
    {
        return std::nullopt;
    }
    const std::size_t segments = static_cast<std::uint8_t>(bytes[26]);
    // A page header is 27 bytes plus one byte per segment, so with one segment the packet starts
    // at 28 and its sample rate at 40.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > bytes.size() || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7))
    {
        return std::nullopt;
    }
    const std::uint64_t rate = LittleEndian(bytes, packet + 12, 4);
    if (rate == 0)
    {
        return std::nullopt;
    }
    // The last page's granule position is the sample count.
    const std::size_t last = bytes.rfind("OggS");
    // The position takes 8 bytes from offset 6 of the page, so 14 bytes must be present.
    if (last == std::string_view::npos || last + 14 > bytes.size())
    {
        return std::nullopt;
    }
    const std::uint64_t samples = LittleEndian(bytes, last + 6, 8);
    // All bits set marks a page on which no packet ends, so it carries no sample count.
    if (samples == ~std::uint64_t{0})
    {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}
}  // namespace

std::optional<float> ReadClipLength(std::string_view bytes)
{
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    {
        return WavLength(bytes);
    }
    if (bytes.starts_with("OggS"))
    {
        return VorbisLength(bytes);
    }
    return std::nullopt;
}

}  // namespace engine
