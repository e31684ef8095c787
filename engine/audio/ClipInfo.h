#pragma once

#include <optional>
#include <string_view>

namespace engine
{

// The length in seconds of a WAV (PCM) or Ogg Vorbis clip, read from its headers without decoding
// it (the recording device's "decode"); nothing when the bytes are neither.
[[nodiscard]] std::optional<float> ReadClipLength(std::string_view bytes);

}  // namespace engine
