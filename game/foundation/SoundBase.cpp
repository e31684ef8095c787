/*
 * Plays one audio source and finds the end of a pass by polling it each frame. Play starts the
 * source together with CallFinishEvents, which raises OnFinishStep and then either plays again or
 * raises OnFinishAll. Stop ends the sound at once or starts SoundFadeOut, which finishes through
 * Stop with time 0. The two routine handles let a new call cancel the earlier watch or fade.
 */
#include "game/foundation/SoundBase.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game::foundation
{

void SoundBase::Awake()
{
    SetUp();
}

bool SoundBase::SetUp()
{
    engine::AudioSource* source = AudioSource();
    if (source == nullptr)
    {
        engine::log::Error("Audio Source.");
        return false;
    }
    source->SetLoop(false);
    source->PlayOnAwake = false;
    source->SetVolume(m_volume);
    return true;
}

bool SoundBase::ListenerPaused() const
{
    const engine::AudioDevice* device = world().Service<engine::AudioDevice>();
    return device != nullptr && device->ListenerPaused();
}

void SoundBase::SetVolume(float volume)
{
    m_volume = engine::Clamp01(volume);
    if (engine::AudioSource* source = AudioSource())
    {
        source->SetVolume(m_volume);
    }
}

bool SoundBase::IsPlaying()
{
    const engine::AudioSource* source = AudioSource();
    return source != nullptr && source->IsPlaying();
}

bool SoundBase::Play()
{
    engine::AudioSource* source = AudioSource();
    if (source == nullptr)
    {
        return false;
    }
    StopRoutine(m_fadeOut);
    source->SetVolume(m_volume);
    source->Play();
    StopRoutine(m_finishWatch);
    m_finishWatch = StartRoutine(CallFinishEvents());
    return true;
}

bool SoundBase::Stop(float time)
{
    if (!IsPlaying())
    {
        return false;
    }
    if (time > 0.0F)
    {
        StopRoutine(m_fadeOut);
        m_fadeOut = StartRoutine(SoundFadeOut(time));
        return true;
    }
    // Ended before the source stops, so the watch does not take the stop for a completed pass and
    // raise OnFinishStep.
    StopRoutine(m_finishWatch);
    AudioSource()->Stop();
    OnFinishAll();
    return true;
}

bool SoundBase::Pause()
{
    if (ListenerPaused())
    {
        return false;
    }
    // The watch reads a source that is not playing as finished, so it must end before the pause.
    StopRoutine(m_finishWatch);
    if (engine::AudioSource* source = AudioSource())
    {
        source->Pause();
    }
    return true;
}

bool SoundBase::Restart()
{
    if (engine::AudioSource* source = AudioSource())
    {
        source->Stop();
    }
    return Play();
}

engine::Routine SoundBase::SoundFadeOut(float timeDelay)
{
    const engine::Clock& clock = world().GetClock();
    const double stopTime = clock.Time() + timeDelay;
    // Volume lost per second: 0.8 over 2 seconds gives 0.4, so with 0.5 seconds left the source is
    // at 0.2.
    const double rate = m_volume / timeDelay;
    while (true)
    {
        engine::AudioSource* source = AudioSource();
        if (source == nullptr)
        {
            co_return;
        }
        if (clock.Time() >= stopTime || !source->IsPlaying())
        {
            Stop(0.0F);
            // The fade lowered only the source's own volume; m_volume still holds the set level
            // and is put back.
            if (engine::AudioSource* after = AudioSource())
            {
                after->SetVolume(m_volume);
            }
            co_return;
        }
        source->SetVolume(static_cast<float>(rate * (stopTime - clock.Time())));
        co_await engine::NextFrame();
    }
}

engine::Routine SoundBase::CallFinishEvents()
{
    while (true)
    {
        const engine::AudioSource* source = AudioSource();
        // While the listener is paused, a silent source does not count as finished.
        if (source == nullptr || (!source->IsPlaying() && !ListenerPaused()))
        {
            break;
        }
        co_await engine::NextFrame();
    }
    OnFinishStep();
    if (m_doLoop)
    {
        // Play starts a new watch; this one ends here.
        Play();
        co_return;
    }
    OnFinishAll();
}

}  // namespace game::foundation
