// Any bytes in place of a picture: the size read from the header is positive, and a picture the
// size check lets through to the decoder is within the bound on both sides.
#include "engine/render/PictureInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto picture = engine::ReadPictureSize(bytes);
    const bool fits = engine::CheckPictureSize(bytes).Ok();
    if (picture && (picture->Width <= 0 || picture->Height <= 0))
    {
        std::abort();
    }
    if (picture && fits
        && (picture->Width > engine::MAX_PICTURE_SIDE || picture->Height > engine::MAX_PICTURE_SIDE))
    {
        std::abort();
    }
    if (picture && !fits && picture->Width <= engine::MAX_PICTURE_SIDE
        && picture->Height <= engine::MAX_PICTURE_SIDE)
    {
        std::abort();
    }
    return 0;
}
