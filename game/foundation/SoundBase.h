#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ComponentLink.h"

#include <string>

namespace game::foundation
{

// A sound placed on a scene object: plays its own audio source at `Volume` and reports the end
// of each pass and the end of the whole sound. Looping is done here, not by the source, so the
// end of every pass is seen.
class SoundBase : public engine::Component
{
public:
    // Raised each time the sound has played to its end.
    engine::Event<> OnFinishStep;
    // Raised when the sound is stopped or has ended without looping.
    engine::Event<> OnFinishAll;

    [[nodiscard]] virtual const std::string& Name() const { return m_name; }

    virtual void SetName(std::string name) { m_name = std::move(name); }

    [[nodiscard]] virtual float Volume() const { return m_volume; }

    // Clamped to 0..1; the source takes it at once.
    virtual void SetVolume(float volume);

    [[nodiscard]] virtual const std::string& GroupName() const { return m_groupName; }

    virtual void SetGroupName(std::string name) { m_groupName = std::move(name); }

    [[nodiscard]] virtual engine::AudioSource* AudioSource() { return m_audioSource.Get(*this); }

    virtual void SetAudioSource(engine::AudioSource* source) { m_audioSource.Set(source); }

    [[nodiscard]] virtual bool DoLoop() const { return m_doLoop; }

    virtual void SetDoLoop(bool loop) { m_doLoop = loop; }

    [[nodiscard]] virtual bool IsPlaying();

    // Ends a fade-out under way and plays from the start at `Volume`.
    virtual bool Play();
    // False when not playing; with `time` above 0 fades out over that many seconds of game time.
    virtual bool Stop(float time);
    // False (and nothing done) while the listener is paused.
    virtual bool Pause();
    virtual bool Restart();

    // Fields set in the scene.
    void SetSourcePath(std::string path) { m_audioSource.SetPath(std::move(path)); }

protected:
    void Awake() override;
    // Checks the source and hands its looping over to this component; false without one.
    virtual bool SetUp();
    [[nodiscard]] virtual engine::Routine SoundFadeOut(float timeDelay);
    [[nodiscard]] virtual engine::Routine CallFinishEvents();

private:
    [[nodiscard]] bool ListenerPaused() const;

    std::string m_name;
    std::string m_groupName;
    bool m_doLoop = false;
    float m_volume = 1.0F;
    engine::ComponentLink<engine::AudioSource> m_audioSource;
    engine::RoutineHandle m_finishWatch;
    engine::RoutineHandle m_fadeOut;
};

// The sound component scenes place.
class Sound final : public SoundBase
{
};

}  // namespace game::foundation
