/*
 * Stands in for a sound card: a clip is reduced to a name and a length, and a voice is an entry in
 * m_voices that Update moves along. Play writes both that live voice, which goes away once stopped
 * or finished, and a record in m_played, which stays. The other calls look the voice up by id, so
 * an id whose voice has gone is ignored or reads as not playing at position 0.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/assets/Packaged.h"
#include "engine/audio/ClipInfo.h"
#include "engine/core/Log.h"

namespace engine
{

std::shared_ptr<AudioClip> RecordingAudioDevice::LoadClip(const std::filesystem::path& file, std::string name)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
    {
        log::Warning("Sound \"{}\" cannot be read: {}", name, file.generic_string());
        return nullptr;
    }
    const auto length = ReadClipLength(*bytes);
    if (!length)
    {
        log::Warning("Sound \"{}\" cannot be decoded: not a WAV or Ogg Vorbis clip", name);
        return nullptr;
    }
    auto clip = MakeClip(std::move(name), *length);
    clip->File = file;
    return clip;
}

std::shared_ptr<AudioClip> RecordingAudioDevice::MakeClip(std::string name, float length)
{
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    return clip;
}

VoiceId RecordingAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, const PlayOptions& options)
{
    if (clip == nullptr)
    {
        // The table numbers its voices from 1, so later calls with 0 find no voice.
        return 0;
    }
    const Voice& voice = m_voices.Add(clip, options);
    // The record keeps the settings of the start; later SetVolume or SetPitch calls change only
    // the live voice.
    m_played.push_back({clip->Name, options.Volume, options.Pitch, options.Loop, m_now, voice.Id});
    return voice.Id;
}

void RecordingAudioDevice::Stop(VoiceId voice)
{
    m_voices.Remove(voice);
}

void RecordingAudioDevice::SetPaused(VoiceId voice, bool paused)
{
    if (Voice* v = m_voices.Find(voice))
    {
        v->Paused = paused;
    }
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = m_voices.Find(voice))
    {
        v->Volume = volume;
    }
}

void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch)
{
    if (Voice* v = m_voices.Find(voice))
    {
        v->Pitch = pitch;
    }
}

void RecordingAudioDevice::SetLoop(VoiceId voice, bool loop)
{
    if (Voice* v = m_voices.Find(voice))
    {
        v->Loop = loop;
    }
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const
{
    const Voice* v = m_voices.Find(voice);
    return v != nullptr && !v->Paused;
}

float RecordingAudioDevice::Position(VoiceId voice) const
{
    const Voice* v = m_voices.Find(voice);
    return v != nullptr ? static_cast<float>(v->Position) : 0.0F;
}

void RecordingAudioDevice::Update(float seconds)
{
    m_now += seconds;
    // The clock above runs on while the listener is paused, but the voices stand still. Passing
    // true drops finished voices here, as no hardware reports their end.
    m_voices.Advance(seconds, ListenerPaused(), true);
}

}  // namespace engine
