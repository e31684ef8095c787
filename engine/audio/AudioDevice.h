#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

// Plays clips. SDL2_mixer in the window; a recording device headless, so tests can assert what
// played.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Loads a clip file; null (after one logged warning) when missing or undecodable.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name) = 0;
};

}  // namespace engine
