#pragma once

#include <optional>
#include <string_view>

namespace engine
{

struct PictureSize
{
    int Width = 0;
    int Height = 0;
};

// Reads the pixel size from the header of a PNG, JPEG or SVG picture without decoding it (the
// null renderer's "decode"); nothing when the bytes are not a well-formed header of any.
[[nodiscard]] std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace engine
