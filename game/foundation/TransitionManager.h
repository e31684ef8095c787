#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <functional>
#include <string_view>

namespace game::foundation
{

// The scene hub: the scene ids, the one path every scene change takes (fade to black, save the
// trophy counters, the loader scene, the target), the level to play next and the comic that
// comes before a level.
class TransitionManager final : public GlobalSingletonBehaviour<TransitionManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "TransitionManager";

    // Scene ids: their place in the game's scene list (0 is the splash).
    static constexpr int ID_SCENE_SPLASH = 0;
    static constexpr int ID_SCENE_MENU = 1;
    static constexpr int ID_SCENE_MAP = 2;
    static constexpr int ID_SCENE_GAME = 3;
    static constexpr int ID_SCENE_LOADER = 4;
    static constexpr int ID_SCENE_TROPHIES = 5;
    static constexpr int ID_SCENE_COMICS1 = 6;
    static constexpr int ID_SCENE_COMICS2 = 7;
    static constexpr int ID_SCENE_COMICS3 = 8;
    static constexpr int ID_SCENE_COMICS4 = 9;
    static constexpr int ID_SCENE_COMICS5 = 10;
    static constexpr int ID_SCENE_COMICS6 = 11;
    static constexpr int ID_SCENE_COMICS7 = 12;
    static constexpr int ID_SCENE_COMICS8 = 13;
    static constexpr int ID_SCENE_CONCEPTS = 14;
    static constexpr int ID_SCENE_SOUNDTRACKS = 15;
    static constexpr int ID_SCENE_MAP_EXTRA = 16;
    static constexpr int ID_SCENE_SLOTS = 17;
    static constexpr int SCENE_COUNT = 18;

    // The level the level scene plays.
    int TargetLevel = 1;
    // The scene the loader loads.
    int TargetScene = 1;
    // Where the extra campaign map's back button goes.
    int SceneToMapExtraID = 1;
    // What a comic scene runs when the player has gone through it; none is allowed.
    std::function<void()> ComicsCallback;

    // The scene change: with a fade overlay in the scene, cancels a change under way and fades
    // to black first; then raises SceneLeaving (the trophy counters are saved on it) and loads the
    // loader, which loads `id`. An id outside the scene list is refused with a logged error.
    void LoadScene(int id);
    void LoadMenu();
    void LoadMap();
    void LoadMapExtra();
    void LoadSlots();
    void LoadTrophies();
    void LoadConcepts();
    void LoadSoundtracks();
    // Enters a level; with `comics`, comic 1 before level 1 and comic 7 before level 51 when the
    // profile has not seen them, the comic then leading on to the level.
    void LoadLevel(int level, bool comics);
    // Comic 1 to 8; any other number does nothing.
    void LoadComics(int number);
    void RestartLevel();
    void RestartScene();
    [[nodiscard]] int GetIDCurrentScene() const;

    // Raised by every scene change before the loader takes over, so what is cached for the current
    // profile is written first. It belongs to the run, so listening never makes the hub.
    [[nodiscard]] static engine::Event<>& SceneLeaving();

    // The comic that follows a level (0 for none) and whether one does.
    [[nodiscard]] static int GetComicsNumber(int levelNumber);
    [[nodiscard]] static bool ComicsExits(int levelNumber);

private:
    [[nodiscard]] engine::Routine IELoadScene(int id);
};

}  // namespace game::foundation
