#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine
{

// A component that plays one clip through the world's audio device, with its own volume, pitch
// and loop flag; changes reach a playing voice at once. Disabling or destroying it stops it.
// Without a device (or a clip) it plays nothing and reports not playing.
class AudioSource final : public Component
{
public:
    // Starts the clip when the source is enabled.
    bool PlayOnAwake = true;

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip();
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Looks the name up through the world's clip provider when first needed.
    void SetClipName(std::string name);

    [[nodiscard]] float Volume() const { return m_volume; }

    // Clamped to 0..1.
    void SetVolume(float volume);

    [[nodiscard]] float Pitch() const { return m_pitch; }

    void SetPitch(float pitch);

    [[nodiscard]] bool Loop() const { return m_loop; }

    void SetLoop(bool loop);

    // Starts from the beginning; resumes instead when paused.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    [[nodiscard]] bool IsPlaying() const;

    [[nodiscard]] bool IsPaused() const { return m_paused; }

    // Seconds into the clip; 0 when not started or over.
    [[nodiscard]] float Time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] AudioDevice* Device() const;

    std::shared_ptr<AudioClip> m_clip;
    std::string m_clipName;
    bool m_needsLookup = false;
    float m_volume = 1.0F;
    float m_pitch = 1.0F;
    bool m_loop = false;
    bool m_paused = false;
    VoiceId m_voice = 0;
};

}  // namespace engine
