#include "game/foundation/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace game::foundation
{

namespace
{

float Clamped(float value)
{
    // A value that is not a number would stay one through every mix: silence instead.
    return std::isnan(value) ? 0.0F : std::clamp(value, 0.0F, 1.0F);
}

}  // namespace

void AudioManager::SetVolumeSounds(float value)
{
    m_volumeSounds = Clamped(value);
}

void AudioManager::SetVolumeMusic(float value)
{
    m_volumeMusic = Clamped(value);
}

}  // namespace game::foundation
