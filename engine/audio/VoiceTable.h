#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace engine
{

// What a device knows of one playing voice.
struct Voice
{
    VoiceId Id = 0;
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0F;
    float Pitch = 1.0F;
    bool Loop = false;
    bool Paused = false;
    // Seconds into the clip; pitch speeds it up.
    double Position = 0.0;
};

// The voices of a device, advanced on the time the device is given, so play positions follow the
// run's clock rather than the sound card.
class VoiceTable
{
public:
    Voice& Add(std::shared_ptr<const AudioClip> clip, const PlayOptions& options);
    [[nodiscard]] Voice* Find(VoiceId id);
    [[nodiscard]] const Voice* Find(VoiceId id) const;
    void Remove(VoiceId id);

    // Moves unpaused voices on (none while the listener is paused); a voice that does not loop
    // ends at its clip's length when `endAtLength`, else it waits there for the device to end it.
    void Advance(float seconds, bool listenerPaused, bool endAtLength);

    [[nodiscard]] const std::vector<Voice>& All() const { return m_voices; }

private:
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 0;
};

}  // namespace engine
