/*
 * Sends every scene change through LoadScene, which records the wanted scene in TargetScene and
 * loads the loader scene, at once or at the end of a fade routine. LoadLevel builds on it and may
 * detour through a comic, leaving ComicsCallback behind to resume the level. TargetLevel outlives
 * the change, which is what RestartLevel relies on.
 */
#include "game/foundation/TransitionManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/PerRun.h"
#include "game/foundation/UserData.h"

namespace game::foundation
{

namespace
{
constexpr int FIRST_LEVEL = 1;
constexpr int FIRST_EXTRA_LEVEL = 51;
constexpr int FIRST_COMIC = 1;
constexpr int EXTRA_COMIC = 7;
constexpr int COMIC_COUNT = 8;
// Levels a comic follows, and that comic.
constexpr int COMIC_AFTER[][2] = {{10, 2}, {20, 3}, {30, 4}, {40, 5}, {50, 6}, {60, 8}};

bool ComicSeen(int number)
{
    return UserData::I().ComicsIsShown(number);
}
}  // namespace

engine::Event<>& TransitionManager::SceneLeaving()
{
    // The local type serves only as a tag that sets this event apart in PerRun.
    struct Leaving;
    return PerRun<Leaving, engine::Event<>>();
}

void TransitionManager::LoadScene(int id)
{
    if (id < 0 || id >= SCENE_COUNT)
    {
        engine::log::Error(
            "Scene id {} is not one of the game's scenes (0 to {}); the scene change is refused", id,
            SCENE_COUNT - 1);
        return;
    }
    if (FadeManager::Inited())
    {
        // A change under way (and the fade it runs) gives way to this one.
        StopAllRoutines();
        // If a second request comes during the fade, only the later id is loaded: the stopped
        // routine has not yet raised SceneLeaving or set TargetScene.
        StartRoutine(IELoadScene(id));
        return;
    }
    TargetScene = id;
    world().LoadScene(ID_SCENE_LOADER);
    SceneLeaving()();
}

engine::Routine TransitionManager::IELoadScene(int id)
{
    co_await FadeManager::I().FadeIn(FadeManager::SCENE_CHANGE_SPEED);
    SceneLeaving()();
    TargetScene = id;
    world().LoadScene(ID_SCENE_LOADER);
}

void TransitionManager::LoadMenu()
{
    LoadScene(ID_SCENE_MENU);
}

void TransitionManager::LoadMap()
{
    LoadScene(ID_SCENE_MAP);
}

void TransitionManager::LoadMapExtra()
{
    LoadScene(ID_SCENE_MAP_EXTRA);
}

void TransitionManager::LoadSlots()
{
    LoadScene(ID_SCENE_SLOTS);
}

void TransitionManager::LoadTrophies()
{
    LoadScene(ID_SCENE_TROPHIES);
}

void TransitionManager::LoadConcepts()
{
    LoadScene(ID_SCENE_CONCEPTS);
}

void TransitionManager::LoadSoundtracks()
{
    LoadScene(ID_SCENE_SOUNDTRACKS);
}

void TransitionManager::LoadLevel(int level, bool comics)
{
    if (comics)
    {
        // Passing false keeps the resumed call from opening the comic again, even if it is still
        // marked as unseen.
        ComicsCallback = [level]() { TransitionManager::I().LoadLevel(level, false); };
        if (level == FIRST_LEVEL && !ComicSeen(FIRST_COMIC))
        {
            LoadComics(FIRST_COMIC);
            return;
        }
        if (level == FIRST_EXTRA_LEVEL && !ComicSeen(EXTRA_COMIC))
        {
            LoadComics(EXTRA_COMIC);
            return;
        }
    }
    // Drops the callback set above or left by an earlier call, so a comic opened later through
    // LoadComics does not lead back to this level.
    ComicsCallback = nullptr;
    TargetLevel = level;
    LoadScene(ID_SCENE_GAME);
}

void TransitionManager::LoadComics(int number)
{
    if (number >= FIRST_COMIC && number <= COMIC_COUNT)
    {
        // Relies on the comic scene ids being consecutive: comic 8 gives 6 + 8 - 1 = 13, which is
        // ID_SCENE_COMICS8.
        LoadScene(ID_SCENE_COMICS1 + number - 1);
    }
}

void TransitionManager::RestartLevel()
{
    LoadLevel(TargetLevel, true);
}

void TransitionManager::RestartScene()
{
    LoadScene(GetIDCurrentScene());
}

int TransitionManager::GetIDCurrentScene() const
{
    return world().ActiveSceneId();
}

int TransitionManager::GetComicsNumber(int levelNumber)
{
    for (const auto& [level, comic] : COMIC_AFTER)
    {
        if (level == levelNumber)
        {
            return comic;
        }
    }
    // Comic numbers start at 1, so 0 is free to mean none; ComicsExits depends on that.
    return 0;
}

bool TransitionManager::ComicsExits(int levelNumber)
{
    return GetComicsNumber(levelNumber) != 0;
}

}  // namespace game::foundation
