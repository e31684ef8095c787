/*
 * Plays, stops and fades sounds on audio sources attached to the manager's own game object, and
 * keeps one shared entry in m_sounds for each source it has started. A play request first looks
 * for an idle entry with the same clip or path, then for a source without a clip, and adds a new
 * source only as a last resort. Sources added for a one-shot sound are watched by a routine that
 * destroys them when they finish. Volume has two layers: a master level on the device and a level
 * per kind on each source.
 */
#include "game/foundation/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace game::foundation
{

namespace
{
float Clamped(float value)
{
    // A value that is not a number would stay one through every mix: silence instead.
    return std::isnan(value) ? 0.0F : std::clamp(value, 0.0F, 1.0F);
}

void WarnNoClip()
{
    engine::log::Warning("Sound not found.");
}
}  // namespace

AudioManager::Data::Data(std::string newPath,
                         engine::AudioSource* newsource,
                         bool newFlag,
                         TypesAudioSource newType)
    : path(std::move(newPath))
    , source(newsource)
    , additional(newFlag)
    , type(newType)
{
}

void AudioManager::Data::UpdateVolume() const
{
    // The entry can outlive its source, so the source is looked up anew on each use. Every type
    // other than Sfx follows the music volume.
    if (engine::AudioSource* live = source.live())
    {
        const AudioManager& manager = AudioManager::I();
        live->SetVolume(type == TypesAudioSource::Sfx ? manager.VolumeSounds() : manager.VolumeMusic());
    }
}

engine::AudioDevice* AudioManager::Device() const
{
    return world().Service<engine::AudioDevice>();
}

float AudioManager::KindVolume(TypesAudioSource type) const
{
    return type == TypesAudioSource::Sfx ? m_volumeSounds : m_volumeMusic;
}

void AudioManager::SetVolume(float value)
{
    // The level is stored even when no audio device is registered; only the push to the device is
    // skipped.
    m_volume = Clamped(value);
    if (engine::AudioDevice* device = Device())
    {
        device->SetMasterVolume(m_volume);
    }
}

void AudioManager::SetVolumeSounds(float value)
{
    m_volumeSounds = Clamped(value);
    // Sources copy the volume when they start, so known entries must be told of the change to
    // follow it while playing.
    UpdateVolume();
}

void AudioManager::SetVolumeMusic(float value)
{
    m_volumeMusic = Clamped(value);
    UpdateVolume();
}

bool AudioManager::IsPaused() const
{
    const engine::AudioDevice* device = Device();
    return device != nullptr && device->ListenerPaused();
}

void AudioManager::Play()
{
    if (engine::AudioDevice* device = Device())
    {
        device->SetListenerPaused(false);
    }
}

void AudioManager::Pause()
{
    if (engine::AudioDevice* device = Device())
    {
        device->SetListenerPaused(true);
    }
}

void AudioManager::DoInit(float volumeMusic, float volumeSounds, bool mute)
{
    // Mute acts on the master level alone, which leaves the music and sound levels intact for when
    // it is lifted.
    SetVolume(mute ? 0.0F : 1.0F);
    SetVolumeMusic(volumeMusic);
    SetVolumeSounds(volumeSounds);
}

void AudioManager::OnVolumeSoundsChanged(float value)
{
    SetVolumeSounds(value);
}

void AudioManager::OnVolumeMusicChanged(float value)
{
    SetVolumeMusic(value);
}

void AudioManager::OnMuteAudioChanged(bool value)
{
    if (engine::AudioDevice* device = Device())
    {
        device->SetMasterVolume(value ? 0.0F : 1.0F);
    }
}

// Finds an entry whose source is alive and silent. A non-null path selects by path and ignores the
// clip; otherwise the clip decides. Callers may use the source directly, since an entry is
// returned only with a live one.
std::shared_ptr<AudioManager::Data> AudioManager::IdleEntry(const std::shared_ptr<engine::AudioClip>& clip,
                                                            const std::string* path) const
{
    for (const auto& entry : m_sounds)
    {
        engine::AudioSource* source = entry->source.live();
        // A playing source is passed over, so asking for a sound that is already running starts a
        // second copy instead of cutting off the first.
        if (source == nullptr || source->IsPlaying())
        {
            continue;
        }
        if (path != nullptr ? entry->path == *path : source->Clip() == clip)
        {
            return entry;
        }
    }
    return nullptr;
}

engine::AudioSource& AudioManager::FreeSource(bool& added)
{
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
    {
        // Only a source with no clip counts as free; one that holds a clip is left to IdleEntry,
        // even when silent.
        if (source->Clip() == nullptr)
        {
            added = false;
            return *source;
        }
    }
    added = true;
    auto source = std::make_unique<engine::AudioSource>();
    source->PlayOnAwake = false;
    // The reference is taken before the move, which hands ownership to the game object and leaves
    // the local pointer empty.
    engine::AudioSource& ref = *source;
    gameObject().AddComponent(std::move(source));
    return ref;
}

bool AudioManager::Start(const std::shared_ptr<engine::AudioClip>& clip,
                         const std::string& path,
                         TypesAudioSource type,
                         bool doLoop)
{
    bool added = false;
    engine::AudioSource& source = FreeSource(added);
    source.SetClip(clip);
    source.SetVolume(KindVolume(type));
    source.SetLoop(doLoop);
    auto entry = std::make_shared<Data>(path, &source, added, type);
    m_sounds.push_back(entry);
    source.Play();
    // Only an added one-shot source is cleaned up. A looping one does not end by itself, and a
    // source that was already on the object stays there for reuse.
    if (added && !doLoop)
    {
        StartRoutine(WaitUnilFinished(entry));
    }
    return true;
}

bool AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip,
                             TypesAudioSource type,
                             bool doLoop)
{
    if (clip == nullptr)
    {
        WarnNoClip();
        return false;
    }
    if (const auto idle = IdleEntry(clip, nullptr))
    {
        // The source keeps the volume it had.
        idle->source->SetLoop(doLoop);
        idle->source->Play();
        return true;
    }
    return Start(clip, {}, type, doLoop);
}

bool AudioManager::PlaySound(const std::string& path, TypesAudioSource type, bool doLoop)
{
    // Looking by path first avoids fetching the clip again when an idle entry already holds it.
    if (const auto idle = IdleEntry(nullptr, &path))
    {
        idle->source->SetLoop(doLoop);
        idle->source->Play();
        return true;
    }
    const std::shared_ptr<engine::AudioClip> clip = ResourceManager::GetClip(path);
    if (clip == nullptr)
    {
        engine::log::Warning("Звук '{}' не найден.", path);
        return false;
    }
    return Start(clip, path, type, doLoop);
}

bool AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip,
                             float volume,
                             float pitch,
                             engine::Vec2 position)
{
    if (clip == nullptr)
    {
        WarnNoClip();
        return false;
    }
    if (const auto idle = IdleEntry(clip, nullptr))
    {
        // Volume, pitch and position are not applied to a reused source.
        idle->source->SetLoop(false);
        idle->source->Play();
        return true;
    }
    bool added = false;
    engine::AudioSource& source = FreeSource(added);
    source.SetClip(clip);
    // The caller's volume scales the sounds level: with sounds at 0.5 and a volume of 0.4 the
    // source plays at 0.2.
    source.SetVolume(m_volumeSounds * volume);
    source.SetPitch(pitch);
    source.SetLoop(false);
    // Every source rides on the manager's object.
    transform().SetPosition(position);
    auto entry = std::make_shared<Data>(std::string(), &source, added, TypesAudioSource::Sfx);
    m_sounds.push_back(entry);
    source.Play();
    if (added)
    {
        StartRoutine(WaitUnilFinished(entry));
    }
    return true;
}

void AudioManager::StopEntry(const std::shared_ptr<Data>& entry, float time)
{
    // A positive time fades the sound out over several frames; zero or less stops it within this
    // call.
    if (time > 0.0F)
    {
        StartRoutine(SoundFadeOut(entry, time));
    }
    else if (engine::AudioSource* source = entry->source.live())
    {
        source->Stop();
    }
}

bool AudioManager::StopSound(const std::shared_ptr<engine::AudioClip>& clip, float time)
{
    if (clip == nullptr)
    {
        WarnNoClip();
        return false;
    }
    // A fade may remove entries, so the matches are taken first.
    std::vector<std::shared_ptr<Data>> matches;
    for (const auto& entry : m_sounds)
    {
        engine::AudioSource* source = entry->source.live();
        if (source != nullptr && source->Clip() == clip && source->IsPlaying())
        {
            matches.push_back(entry);
        }
    }
    for (const auto& entry : matches)
    {
        StopEntry(entry, time);
    }
    // False is returned only for a missing clip; finding nothing to stop still counts as success.
    return true;
}

bool AudioManager::StopSound(const std::string& path, float time)
{
    std::vector<std::shared_ptr<Data>> matches;
    for (const auto& entry : m_sounds)
    {
        const engine::AudioSource* source = entry->source.live();
        if (source != nullptr && entry->path == path && source->IsPlaying())
        {
            matches.push_back(entry);
        }
    }
    for (const auto& entry : matches)
    {
        StopEntry(entry, time);
    }
    return true;
}

bool AudioManager::IsPlaying(const std::shared_ptr<engine::AudioClip>& clip) const
{
    return std::any_of(m_sounds.begin(), m_sounds.end(),
                       [&clip](const std::shared_ptr<Data>& entry)
                       {
                           engine::AudioSource* source = entry->source.live();
                           return source != nullptr && source->Clip() == clip && source->IsPlaying();
                       });
}

bool AudioManager::IsPlaying(const std::string& path) const
{
    return std::any_of(m_sounds.begin(), m_sounds.end(),
                       [&path](const std::shared_ptr<Data>& entry)
                       {
                           const engine::AudioSource* source = entry->source.live();
                           return source != nullptr && entry->path == path && source->IsPlaying();
                       });
}

void AudioManager::UpdateVolume()
{
    for (const auto& entry : m_sounds)
    {
        entry->UpdateVolume();
    }
}

bool AudioManager::HasFinishedPlaying(engine::AudioSource* source)
{
    // A silent source counts as finished only at position zero, so one halted partway through its
    // clip is not taken for finished. A source that is gone or has lost its clip also ends the
    // wait.
    return source == nullptr || source->Clip() == nullptr || (!source->IsPlaying() && source->Time() == 0.0F);
}

void AudioManager::Remove(const std::shared_ptr<Data>& audioData)
{
    // The caller's shared pointer keeps the entry alive after it leaves the list, so its source
    // can still be read and destroyed below.
    std::erase(m_sounds, audioData);
    if (engine::AudioSource* source = audioData->source.live())
    {
        world().Destroy(*source);
    }
}

// The entry is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first suspension.
engine::Routine AudioManager::WaitUnilFinished(std::shared_ptr<Data> entry)
{
    while (!HasFinishedPlaying(entry->source.live()))
    {
        co_await engine::NextFrame();
    }
    Remove(entry);
}

engine::Routine AudioManager::SoundFadeOut(std::shared_ptr<Data> data, float timeDelay)
{
    engine::AudioSource* source = data->source.live();
    if (source == nullptr)
    {
        co_return;
    }
    const engine::Clock& clock = world().GetClock();
    // Only an added, non-looping source has its fade shortened to fit the clip. A loop has no end
    // to run into.
    if (data->additional && !source->Loop() && source->Clip() != nullptr)
    {
        const float length = source->Clip()->Length;
        const float position = source->Time();
        if (length < position + timeDelay)
        {
            // The clip ends first: the fade ends a frame before it.
            timeDelay = length - position - clock.DeltaTime();
        }
    }
    const float kindVolume = KindVolume(data->type);
    // No time is left to fade, so the sound stops at once. This also keeps the division below away
    // from zero.
    if (timeDelay <= 0.0F)
    {
        source->Stop();
        source->SetVolume(kindVolume);
        co_return;
    }
    const double stopTime = clock.Time() + timeDelay;
    // Volume falls linearly from the kind's level: 0.8 over 2 seconds gives a rate of 0.4, so with
    // one second left the source is at 0.4.
    const double rate = kindVolume / timeDelay;
    while (true)
    {
        // The source may have been destroyed while the routine was suspended, so it is fetched
        // again every frame.
        source = data->source.live();
        if (source == nullptr)
        {
            co_return;
        }
        if (source->Volume() <= 0.0F)
        {
            source->Stop();
            // The level is restored after stopping because reuse through IdleEntry sets no volume;
            // without this the next play would be silent.
            source->SetVolume(KindVolume(data->type));
            co_return;
        }
        // The clamp at zero covers a frame that lands past the stop time. The check above then
        // stops the source on the next frame.
        source->SetVolume(static_cast<float>(std::max(0.0, rate * (stopTime - clock.Time()))));
        co_await engine::NextFrame();
    }
}

}  // namespace game::foundation
