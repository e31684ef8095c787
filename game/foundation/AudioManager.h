#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string_view>

namespace game::foundation
{

// The game's sound and music playback. So far the two volumes, which start-up applies from the
// settings; the sources that play at them come with the audio work.
class AudioManager final : public GlobalSingletonBehaviour<AudioManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "AudioManager";

    [[nodiscard]] float VolumeSounds() const { return m_volumeSounds; }

    [[nodiscard]] float VolumeMusic() const { return m_volumeMusic; }

    // Clamped to 0..1.
    void SetVolumeSounds(float value);
    void SetVolumeMusic(float value);

private:
    // Full volume until start-up applies the settings.
    float m_volumeSounds = 1.0F;
    float m_volumeMusic = 1.0F;
};

}  // namespace game::foundation
