#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// How the rest of the game makes sound: effects and music by name (the packaged "Sfx/<name>"
// and "Music/<name>"), and the music of each scene, picked from the scene id whenever a scene
// has loaded: the menu theme on the menu screens, a playlist without repeats in a level, the
// comics theme on the comics and the slot machine, silence elsewhere.
class AudioWrapper final : public GlobalSingletonBehaviour<AudioWrapper>
{
public:
    static constexpr std::string_view TYPE_NAME = "AudioWrapper";
    static constexpr float MUSIC_FADE_SECONDS = 0.1F;

    // The level playlist.
    std::vector<std::string> gameMusic{"music_game_01", "music_game_02", "music_game_03", "music_game_04",
                                       "music_game_05"};
    // Every track the wrapper controls.
    std::vector<std::string> listMusic{"music_game_01", "music_game_02", "music_game_03",   "music_game_04",
                                       "music_game_05", "music_comics",  "music_main_menu", "level_finish"};
    // Playlist tracks already played in this cycle; kept across scenes.
    std::vector<std::string> blockedMusic;

    void PlaySfx(const std::string& sfxName);
    void PlaySfx(const std::string& sfxName, float volume, float pitch, engine::Vec2 position);
    // Makes `musicName` the only music: the others fade out, and it starts unless it plays.
    void PlaySimpleMusic(const std::string& musicName, bool loop);
    // Starts the playlist routine unless it runs, fading out the listed tracks not in it.
    void PlayMusicPlaylist(const std::vector<std::string>& playlist);
    void PlayLevelMusic();
    // Stops the playlist and every other routine of the wrapper, and the listed tracks but the
    // exceptions, fading over `time`.
    void StopOtherMusic(const std::string& exception, float time);
    void StopOtherMusic(const std::vector<std::string>& exceptions, float time);
    // Ends on the first frame, from now, on which the clip is not playing and the game has focus.
    [[nodiscard]] engine::Routine WaitMusicPlaying(std::shared_ptr<engine::AudioClip> clip);
    // The next playlist track: none twice in a cycle, and not the one that just played.
    [[nodiscard]] std::string GetNextMusic(const std::string& lastMusicPlayed);
    // The music rule of a scene id.
    void HandleScene(int id);

    [[nodiscard]] bool PlaylistRunning() const;

    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    [[nodiscard]] engine::Routine IEPlayMusicPlaylist();

    engine::RoutineHandle ieGameMusic;
    bool m_hasFocus = true;
    engine::Event<int>::Id m_sceneLoaded = 0;
    engine::Event<bool>::Id m_focusChanged = 0;
};

}  // namespace game::foundation
