/*
 * Drives one voice on the world's audio device and keeps the settings that the next start will
 * use. A clip set by name is resolved on first need, then Play hands it to the device and stores
 * the returned voice id, which later calls use to address the sound. The id stays set after a clip
 * ends by itself, so whether it still sounds is asked of the device. Disabling or destroying the
 * component ends the voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/ClipProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine
{

AudioDevice* AudioSource::Device() const
{
    return world().Service<AudioDevice>();
}

const std::shared_ptr<AudioClip>& AudioSource::Clip()
{
    if (m_needsLookup)
    {
        // Cleared before the search, so a failed lookup is neither repeated nor logged again until
        // a new name is set.
        m_needsLookup = false;
        if (ClipProvider* provider = world().Service<ClipProvider>())
        {
            m_clip = provider->FindClip(m_clipName);
        }
        if (m_clip == nullptr)
        {
            log::Warning("Sound \"{}\" not found for the audio source on \"{}\"", m_clipName,
                         gameObject().Name());
        }
    }
    return m_clip;
}

// Dropping the name and the flag keeps an earlier pending name from replacing this clip. A voice
// already started is left alone; the new clip is used from the next start.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    m_clip = std::move(clip);
    m_clipName.clear();
    m_needsLookup = false;
}

void AudioSource::SetClipName(std::string name)
{
    m_clip.reset();
    m_clipName = std::move(name);
    // An empty name means no clip, so no lookup is made and no warning logged.
    m_needsLookup = !m_clipName.empty();
}

void AudioSource::SetVolume(float volume)
{
    // The value is stored even with no voice, since Play passes it on.
    m_volume = Clamp01(volume);
    if (m_voice != 0)
    {
        if (AudioDevice* device = Device())
        {
            device->SetVolume(m_voice, m_volume);
        }
    }
}

void AudioSource::SetPitch(float pitch)
{
    m_pitch = pitch;
    if (m_voice != 0)
    {
        if (AudioDevice* device = Device())
        {
            device->SetPitch(m_voice, m_pitch);
        }
    }
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    if (m_voice != 0)
    {
        if (AudioDevice* device = Device())
        {
            device->SetLoop(m_voice, m_loop);
        }
    }
}

void AudioSource::Play()
{
    AudioDevice* device = Device();
    if (device == nullptr)
    {
        return;
    }
    // A paused voice continues where it was held; otherwise the old voice is stopped first, so a
    // source has at most one.
    if (m_paused && m_voice != 0)
    {
        UnPause();
        return;
    }
    Stop();
    const auto& clip = Clip();
    if (clip == nullptr)
    {
        return;
    }
    m_voice = device->Play(clip, {m_volume, m_pitch, m_loop});
}

void AudioSource::Stop()
{
    // Reset before the early return, so no paused flag remains when there is no voice.
    m_paused = false;
    if (m_voice == 0)
    {
        return;
    }
    if (AudioDevice* device = Device())
    {
        device->Stop(m_voice);
    }
    m_voice = 0;
}

void AudioSource::Pause()
{
    if (m_voice == 0)
    {
        return;
    }
    // A voice that has already ended is not marked paused; otherwise the next Play would try to
    // resume it instead of starting again.
    if (AudioDevice* device = Device(); device != nullptr && device->IsPlaying(m_voice))
    {
        device->SetPaused(m_voice, true);
        m_paused = true;
    }
}

void AudioSource::UnPause()
{
    if (!m_paused)
    {
        return;
    }
    m_paused = false;
    if (AudioDevice* device = Device(); device != nullptr && m_voice != 0)
    {
        device->SetPaused(m_voice, false);
    }
}

bool AudioSource::IsPlaying() const
{
    const AudioDevice* device = Device();
    return m_voice != 0 && device != nullptr && device->IsPlaying(m_voice);
}

float AudioSource::Time() const
{
    const AudioDevice* device = Device();
    return m_voice != 0 && device != nullptr ? device->Position(m_voice) : 0.0F;
}

void AudioSource::OnEnable()
{
    // Clip is asked first, so a pending name is resolved here and a source without a clip does not
    // reach Play.
    if (PlayOnAwake && Clip() != nullptr)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

}  // namespace engine
