#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AudioDevice;
}  // namespace engine

namespace game::foundation
{

// The game's player of sounds and music: a pool of audio sources on its own object, a record of
// every sound it started, and three volumes: the master volume (the listener's), the effects
// volume of `Sfx` sources and the music volume of `Music` sources. A source keeps the first clip
// it is given and is reused only for that clip; sources it added for a one-shot sound go again
// when the sound ends.
class AudioManager final : public GlobalSingletonBehaviour<AudioManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "AudioManager";

    enum class TypesAudioSource
    {
        Music = 0,
        Sfx = 1
    };

    // One started sound.
    class Data
    {
    public:
        Data(std::string newPath, engine::AudioSource* newsource, bool newFlag, TypesAudioSource newType);

        // Empty for sounds started by clip.
        std::string path;
        engine::Ref<engine::AudioSource> source;
        // Added by the manager itself (removed again when a non-looping sound ends).
        bool additional = false;
        TypesAudioSource type = TypesAudioSource::Sfx;

        // The source takes the volume of its kind.
        void UpdateVolume() const;
    };

    // Master volume: the listener's. Writes are clamped to 0..1.
    [[nodiscard]] float Volume() const { return m_volume; }

    void SetVolume(float value);

    [[nodiscard]] float VolumeSounds() const { return m_volumeSounds; }

    // Clamped, then every tracked source takes the volume of its kind.
    void SetVolumeSounds(float value);

    [[nodiscard]] float VolumeMusic() const { return m_volumeMusic; }

    void SetVolumeMusic(float value);

    // The listener's pause.
    [[nodiscard]] bool IsPaused() const;
    void Play();
    void Pause();

    void DoInit(float volumeMusic, float volumeSounds, bool mute);
    // For sliders and the mute toggle (which leaves the master volume as it is).
    void OnVolumeSoundsChanged(float value);
    void OnVolumeMusicChanged(float value);
    void OnMuteAudioChanged(bool value);

    // Starts a sound; false (logged) without a clip. An idle source that holds the clip plays it
    // again; a clip already playing starts once more on another source.
    bool PlaySound(const std::shared_ptr<engine::AudioClip>& clip, TypesAudioSource type, bool doLoop);
    // The same with the clip read from its packaged asset path.
    bool PlaySound(const std::string& path, TypesAudioSource type, bool doLoop);
    // A one-shot effect with its own volume factor and pitch, the manager moved to `position`.
    bool PlaySound(const std::shared_ptr<engine::AudioClip>& clip,
                   float volume,
                   float pitch,
                   engine::Vec2 position);

    // Stops every playing tracked sound of the clip (or path): at once, or fading out over `time`
    // seconds of game time.
    bool StopSound(const std::shared_ptr<engine::AudioClip>& clip, float time);
    bool StopSound(const std::string& path, float time);

    [[nodiscard]] bool IsPlaying(const std::shared_ptr<engine::AudioClip>& clip) const;
    [[nodiscard]] bool IsPlaying(const std::string& path) const;

    void UpdateVolume();
    [[nodiscard]] static bool HasFinishedPlaying(engine::AudioSource* source);
    void Remove(const std::shared_ptr<Data>& audioData);

    // The tracked sounds, in the order they were started.
    [[nodiscard]] const std::vector<std::shared_ptr<Data>>& Sounds() const { return m_sounds; }

private:
    [[nodiscard]] float KindVolume(TypesAudioSource type) const;
    [[nodiscard]] engine::AudioDevice* Device() const;
    // The first idle tracked source holding the clip (or with the path), or null.
    [[nodiscard]] std::shared_ptr<Data> IdleEntry(const std::shared_ptr<engine::AudioClip>& clip,
                                                  const std::string* path) const;
    // A source of the manager's object without a clip, or a new one; `added` tells which.
    engine::AudioSource& FreeSource(bool& added);
    bool Start(const std::shared_ptr<engine::AudioClip>& clip,
               const std::string& path,
               TypesAudioSource type,
               bool doLoop);
    void StopEntry(const std::shared_ptr<Data>& entry, float time);

    [[nodiscard]] engine::Routine WaitUnilFinished(std::shared_ptr<Data> entry);
    [[nodiscard]] engine::Routine SoundFadeOut(std::shared_ptr<Data> data, float timeDelay);

    std::vector<std::shared_ptr<Data>> m_sounds;
    float m_volume = 1.0F;
    // Full volume until start-up applies the settings.
    float m_volumeSounds = 1.0F;
    float m_volumeMusic = 1.0F;
};

}  // namespace game::foundation
