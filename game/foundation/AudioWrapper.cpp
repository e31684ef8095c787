/*
 * Turns sound names into clips through ResourceManager, hands them to AudioManager, and keeps the
 * music matched to the scene. Waking and each scene load run HandleScene, which picks a looping
 * track, the playlist, no change or silence. Starting a single track first ends the playlist
 * routine, so the two do not compete. That routine draws each track from GetNextMusic and waits it
 * out before drawing another.
 */
#include "game/foundation/AudioWrapper.h"

#include "engine/core/World.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EnumerableExtensions.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"

#include <algorithm>

namespace game::foundation
{

namespace
{
constexpr float PLAYLIST_SETTLE_SECONDS = 0.1F;
const std::string MAIN_MENU_MUSIC = "music_main_menu";
const std::string COMICS_MUSIC = "music_comics";

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void AudioWrapper::DoAwake()
{
    m_sceneLoaded = world().SceneLoaded.Add(
        [this](int /*id*/) { HandleScene(TransitionManager::I().GetIDCurrentScene()); }, this);
    m_focusChanged = world().FocusChanged.Add([this](bool focused) { m_hasFocus = focused; }, this);
    // Applies the rule to the scene that is already current instead of waiting for the next load.
    HandleScene(TransitionManager::I().GetIDCurrentScene());
}

void AudioWrapper::DoDestroy()
{
    // Both handlers capture this, so they must not outlive the component.
    world().SceneLoaded.Remove(m_sceneLoaded);
    world().FocusChanged.Remove(m_focusChanged);
}

void AudioWrapper::PlaySfx(const std::string& sfxName)
{
    AudioManager::I().PlaySound(ResourceManager::GetSfx(sfxName), AudioManager::TypesAudioSource::Sfx, false);
}

void AudioWrapper::PlaySfx(const std::string& sfxName, float volume, float pitch, engine::Vec2 position)
{
    AudioManager::I().PlaySound(ResourceManager::GetSfx(sfxName), volume, pitch, position);
}

void AudioWrapper::PlaySimpleMusic(const std::string& musicName, bool loop)
{
    // Runs first because it also ends the playlist routine, which would otherwise start its next
    // track over this one.
    StopOtherMusic(musicName, MUSIC_FADE_SECONDS);
    const std::shared_ptr<engine::AudioClip> clip = ResourceManager::GetMusic(musicName);
    AudioManager& audio = AudioManager::I();
    // A track already playing runs on, so going from menu to map does not restart the theme. A
    // null clip still goes to PlaySound, which logs it.
    if (clip == nullptr || !audio.IsPlaying(clip))
    {
        audio.PlaySound(clip, AudioManager::TypesAudioSource::Music, loop);
    }
}

bool AudioWrapper::PlaylistRunning() const
{
    return world().Routines().IsRunning(ieGameMusic);
}

void AudioWrapper::PlayMusicPlaylist(const std::vector<std::string>& playlist)
{
    // A level loaded while the playlist runs leaves the current track and cycle untouched.
    if (PlaylistRunning())
    {
        return;
    }
    StopRoutine(ieGameMusic);
    ieGameMusic = {};
    for (const std::string& name : listMusic)
    {
        if (!Contains(playlist, name))
        {
            AudioManager::I().StopSound(ResourceManager::GetMusic(name), MUSIC_FADE_SECONDS);
        }
    }
    ieGameMusic = StartRoutine(IEPlayMusicPlaylist());
}

void AudioWrapper::PlayLevelMusic()
{
    PlayMusicPlaylist(gameMusic);
}

void AudioWrapper::StopOtherMusic(const std::string& exception, float time)
{
    StopOtherMusic(std::vector<std::string>{exception}, time);
}

void AudioWrapper::StopOtherMusic(const std::vector<std::string>& exceptions, float time)
{
    ieGameMusic = {};
    StopAllRoutines();
    for (const std::string& name : listMusic)
    {
        if (!Contains(exceptions, name))
        {
            // A track without a clip is reported and skipped.
            AudioManager::I().StopSound(ResourceManager::GetMusic(name), time);
        }
    }
}

engine::Routine AudioWrapper::WaitMusicPlaying(std::shared_ptr<engine::AudioClip> clip)
{
    while (AudioManager::I().IsPlaying(clip) || !m_hasFocus)
    {
        co_await engine::NextFrame();
    }
}

std::string AudioWrapper::GetNextMusic(const std::string& lastMusicPlayed)
{
    // With five tracks, the sixth call finds five blocked names and clears them. The track just
    // played is still left out below, so four candidates remain and a new cycle does not open with
    // the track that closed the old one.
    if (blockedMusic.size() >= gameMusic.size())
    {
        blockedMusic.clear();
    }
    std::vector<std::string> candidates;
    for (const std::string& name : gameMusic)
    {
        if (!Contains(blockedMusic, name) && name != lastMusicPlayed)
        {
            candidates.push_back(name);
        }
    }
    if (candidates.empty())
    {
        // A playlist of one track: it may follow itself.
        return gameMusic.empty() ? std::string() : gameMusic.front();
    }
    return EnumerableExtensions::Random(candidates);
}

engine::Routine AudioWrapper::IEPlayMusicPlaylist()
{
    std::string lastTrack;
    std::shared_ptr<engine::AudioClip> lastClip;
    while (true)
    {
        lastTrack = GetNextMusic(lastTrack);
        blockedMusic.push_back(lastTrack);
        lastClip = ResourceManager::GetMusic(lastTrack);
        AudioManager::I().PlaySound(lastClip, AudioManager::TypesAudioSource::Music, false);
        // Gives the clip time to start before it is polled. It also makes every pass suspend: with
        // a null clip and focus the inner loop is skipped, and the endless outer loop would
        // otherwise never yield.
        co_await engine::WaitSeconds(PLAYLIST_SETTLE_SECONDS);
        // Without focus no next track starts, even if the clip no longer reports as playing.
        while ((lastClip != nullptr && AudioManager::I().IsPlaying(lastClip)) || !m_hasFocus)
        {
            co_await engine::NextFrame();
        }
    }
}

void AudioWrapper::HandleScene(int id)
{
    using TM = TransitionManager;
    switch (id)
    {
        case TM::ID_SCENE_MENU:
        case TM::ID_SCENE_MAP:
        case TM::ID_SCENE_TROPHIES:
        case TM::ID_SCENE_CONCEPTS:
        case TM::ID_SCENE_MAP_EXTRA:
            PlaySimpleMusic(MAIN_MENU_MUSIC, true);
            break;
        case TM::ID_SCENE_GAME:
            PlayMusicPlaylist(gameMusic);
            break;
        // Whatever plays goes on through the loader, so the next scene can keep the same music
        // without a break.
        case TM::ID_SCENE_LOADER:
            break;
        case TM::ID_SCENE_COMICS1:
        case TM::ID_SCENE_COMICS2:
        case TM::ID_SCENE_COMICS3:
        case TM::ID_SCENE_COMICS4:
        case TM::ID_SCENE_COMICS5:
        case TM::ID_SCENE_COMICS6:
        case TM::ID_SCENE_COMICS7:
        case TM::ID_SCENE_SLOTS:
            PlaySimpleMusic(COMICS_MUSIC, true);
            break;
        default:
            // The splash, comic 8, the soundtracks screen and any other id.
            StopOtherMusic(std::vector<std::string>{}, MUSIC_FADE_SECONDS);
            break;
    }
}

}  // namespace game::foundation
