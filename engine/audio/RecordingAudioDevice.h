#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceTable.h"

#include <string>
#include <vector>

namespace engine
{

// The headless audio device: plays nothing, records every start and keeps each voice's state on
// the simulated clock it is given, so tests can assert what played, how, and for how long.
class RecordingAudioDevice final : public AudioDevice
{
public:
    struct PlayRecord
    {
        std::string Clip;
        float Volume = 1.0F;
        float Pitch = 1.0F;
        bool Loop = false;
        // The device's clock when the voice started.
        double Time = 0.0;
        VoiceId Voice = 0;
    };

    // Reads WAV and Ogg Vorbis headers for the clip's length.
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                                      std::string name) override;
    // A clip of a given length without a file, for tests.
    [[nodiscard]] static std::shared_ptr<AudioClip> MakeClip(std::string name, float length);

    [[nodiscard]] VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                               const PlayOptions& options) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;

    void Update(float seconds) override;

    [[nodiscard]] const std::vector<PlayRecord>& Played() const { return m_played; }

    // Voices still playing or paused, with their current settings.
    [[nodiscard]] const std::vector<Voice>& Voices() const { return m_voices.All(); }

    [[nodiscard]] const Voice* FindVoice(VoiceId voice) const { return m_voices.Find(voice); }

    [[nodiscard]] double Now() const { return m_now; }

private:
    VoiceTable m_voices;
    std::vector<PlayRecord> m_played;
    double m_now = 0.0;
};

}  // namespace engine
