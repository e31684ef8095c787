#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

// A sound started on a device. Ids are never reused within a run; 0 is none.
using VoiceId = std::uint32_t;

struct PlayOptions
{
    float Volume = 1.0F;
    float Pitch = 1.0F;
    bool Loop = false;
};

// Plays clips. SDL2_mixer in the window; a recording device headless, so tests can assert what
// played. The listener's volume scales every voice; its pause holds every voice where it is. Only
// loading is required of an implementation: without the rest it plays nothing (test doubles of
// the loaders stay this small).
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Loads a clip file; null (after one logged warning) when missing or undecodable.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                                              std::string name) = 0;

    // Starts a clip from its beginning; 0 when it cannot play.
    [[nodiscard]] virtual VoiceId Play(const std::shared_ptr<const AudioClip>& /*clip*/,
                                       const PlayOptions& /*options*/)
    {
        return 0;
    }

    virtual void Stop(VoiceId /*voice*/) {}

    virtual void SetPaused(VoiceId /*voice*/, bool /*paused*/) {}

    virtual void SetVolume(VoiceId /*voice*/, float /*volume*/) {}

    virtual void SetPitch(VoiceId /*voice*/, float /*pitch*/) {}

    virtual void SetLoop(VoiceId /*voice*/, bool /*loop*/) {}

    // Started, and neither stopped, paused nor played to its end (a listener pause does not count).
    [[nodiscard]] virtual bool IsPlaying(VoiceId /*voice*/) const { return false; }

    // Seconds into the clip; 0 once the voice is over.
    [[nodiscard]] virtual float Position(VoiceId /*voice*/) const { return 0.0F; }

    virtual void SetMasterVolume(float volume) { m_masterVolume = volume; }

    [[nodiscard]] float MasterVolume() const { return m_masterVolume; }

    virtual void SetListenerPaused(bool paused) { m_listenerPaused = paused; }

    [[nodiscard]] bool ListenerPaused() const { return m_listenerPaused; }

    // Once a frame, with the frame's real time: advances play positions and retires ended voices.
    virtual void Update(float /*seconds*/) {}

private:
    float m_masterVolume = 1.0F;
    bool m_listenerPaused = false;
};

}  // namespace engine
