#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine
{

// The audio device over SDL2_mixer. Every clip is decoded into memory; pitch is applied by
// resampling when a voice starts (a change while it plays takes effect at the next start), and
// so is the loop flag. Play positions follow the time the device is given each frame. Without a
// sound card it stays silent and keeps the same bookkeeping.
class SdlAudioDevice final : public AudioDevice
{
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the sound card; false (after one line) when there is none.
    bool Open();
    [[nodiscard]] bool IsOpen() const;

    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                                      std::string name) override;
    [[nodiscard]] VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                               const PlayOptions& options) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    [[nodiscard]] float Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetListenerPaused(bool paused) override;
    void Update(float seconds) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace engine
