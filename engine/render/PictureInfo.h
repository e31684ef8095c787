#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <string_view>

namespace engine
{

struct PictureSize
{
    int Width = 0;
    int Height = 0;
};

// The widest and tallest picture decoded: 8192 x 8192 RGBA is 256 MiB already.
inline constexpr int MAX_PICTURE_SIDE = 8192;

// Reads the pixel size from the header of a PNG, JPEG or SVG picture without decoding it (the
// null renderer's "decode"); nothing when the bytes are not a well-formed header of any.
[[nodiscard]] std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

// Whether a picture may be decoded, from its header alone: the reason when a side exceeds
// MAX_PICTURE_SIDE. A header that cannot be read is left to the decoder to refuse.
[[nodiscard]] Result<void> CheckPictureSize(std::string_view bytes);

}  // namespace engine
