/*
 * Plays scene changes of the real game headless and checks what each one leaves behind. The
 * fixture starts the run, makes a player current, waits for the menu and then empties its list of
 * loaded scene ids, so a test sees just the loads it caused. A test asks the hub for a scene,
 * steps the run until that scene has settled, and compares the id list, the hub's targets, the
 * fade overlay or the log. Requests made without a step between them fall into the same frame.
 */
#include "GameRun.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

using game::foundation::FadeManager;
using game::foundation::TransitionManager;
using TM = TransitionManager;

// Wraps a routine so that a test can see it finish: the flag is set after the awaited routine has
// returned, not when it is started. The flag must outlive the routine, which writes through the
// pointer.
engine::Routine RunTo(engine::Routine routine, bool* done)
{
    co_await std::move(routine);
    *done = true;
}

// The whole game headless from its start scene, with one player profile; every scene change
// goes through the fade and the loader scene.
class SceneChange : public testing::Test
{
protected:
    // The listener is added before the start so that it hears the loads from there on. The profile
    // is made current before the wait for the menu, which greets the player by name. The wait is
    // checked with EXPECT because the ASSERT macros return from the function, which a constructor
    // cannot do.
    SceneChange()
    {
        run.World().SceneLoaded.Add([this](int id) { loaded.push_back(id); });
        run.Start(TM::ID_SCENE_SPLASH);
        game::foundation::PlayerProfileManager& store = game::foundation::PlayerProfileManager::I();
        store.CreateProfile("Tester");
        store.SetCurrentProfile("Tester", false);
        EXPECT_TRUE(WhenSettled(TM::ID_SCENE_MENU));
        loaded.clear();
    }

    // Steps until the scene is active and its fade-in is over.
    bool WhenSettled(int scene) { return teste2e::WhenSettled(run, scene); }

    // Whether the loaded scene's overlay is shown; nothing when the scene has none.
    std::optional<bool> OverlayShown() const
    {
        const engine::GameObject* canvas = run.World().FindObject("Canvas");
        const engine::Transform* fade = canvas != nullptr ? canvas->transform().Find("Fade") : nullptr;
        // Three answers: no value when the canvas or its "Fade" child is missing, otherwise the
        // overlay's own active flag. Callers can so tell a hidden overlay from an absent one.
        return fade != nullptr ? std::optional<bool>(fade->Owner().ActiveSelf()) : std::nullopt;
    }

    TM& Hub() { return TM::I(); }

    // Mutable so that the const OverlayShown can still reach the world through it.
    mutable teste2e::GameRun run;
    std::vector<int> loaded;
};

TEST_F(SceneChange, StartUpReadsTheSettingsAndTheLanguageAndGoesStraightToTheMenu)
{
    EXPECT_TRUE(game::foundation::ProjectSettings::I().isInit);
    const engine::GameObject* welcome = run.World().FindObject("Welcome");
    ASSERT_NE(welcome, nullptr);
    const auto* text = welcome->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Content, "Welcome, Tester!");
    // The menu theme plays at the music volume of a first start.
    EXPECT_TRUE(game::foundation::AudioManager::I().IsPlaying(
        game::foundation::ResourceManager::GetMusic("music_main_menu")));
    EXPECT_FLOAT_EQ(game::foundation::AudioManager::I().VolumeMusic(), 0.3F);
}

TEST_F(SceneChange, LevelOneWithoutItsComicSeenGoesThroughComicOneToTheLevel)
{
    // A marker value. It must survive the detour through the comic, because the target becomes 1
    // when the callback runs and not when the level is asked for.
    Hub().TargetLevel = 7;
    Hub().LoadLevel(1, true);
    ASSERT_TRUE(WhenSettled(TM::ID_SCENE_COMICS1));
    EXPECT_EQ(Hub().TargetLevel, 7);
    EXPECT_EQ(loaded, (std::vector<int>{TM::ID_SCENE_LOADER, TM::ID_SCENE_COMICS1}));
    // The comic took the callback from the hub.
    EXPECT_EQ(Hub().ComicsCallback, nullptr);

    // Reading the comic to its end runs the callback: on to level 1.
    engine::GameObject* next = run.World().FindObject("ButtonNext");
    ASSERT_NE(next, nullptr);
    // Polls with a click on each step where the button accepts one. The scene id is tested first
    // because the button belongs to the comic scene and must not be touched once that scene has
    // been left.
    ASSERT_TRUE(run.StepUntil(
        [&]()
        {
            if (run.World().ActiveSceneId() != TM::ID_SCENE_COMICS1)
            {
                return true;
            }
            const auto* button = next->GetComponent<engine::Button>();
            if (button != nullptr && button->Interactable())
            {
                static_cast<void>(run.Backend().ClickObject(next));
            }
            return false;
        },
        1200));
    ASSERT_TRUE(WhenSettled(TM::ID_SCENE_GAME));
    EXPECT_EQ(Hub().TargetLevel, 1);
    EXPECT_EQ(Hub().ComicsCallback, nullptr);
}

TEST_F(SceneChange, LevelFiftyOneWithItsComicSeenGoesStraightToTheLevel)
{
    game::foundation::UserData::I().SetComicsStatus(7, true);
    engine::log::Capture log;
    Hub().LoadLevel(51, true);
    EXPECT_EQ(Hub().ComicsCallback, nullptr);
    // Waits just for the scene to become active; the later wait for it to settle gives a level
    // that cannot be played the time to log its message.
    ASSERT_TRUE(run.StepUntil([this]() { return run.World().ActiveSceneId() == TM::ID_SCENE_GAME; }));
    EXPECT_EQ(Hub().TargetLevel, 51);
    EXPECT_EQ(loaded, (std::vector<int>{TM::ID_SCENE_LOADER, TM::ID_SCENE_GAME}));
    // Level 51 is packaged, so the level scene stays and plays it.
    ASSERT_TRUE(WhenSettled(TM::ID_SCENE_GAME));
    EXPECT_FALSE(log.Contains("Level 51 cannot be played"));
}

TEST_F(SceneChange, OfTwoSceneChangesInOneFrameOnlyTheSecondFadesAndLoads)
{
    Hub().LoadScene(TM::ID_SCENE_TROPHIES);
    Hub().LoadScene(TM::ID_SCENE_CONCEPTS);
    ASSERT_TRUE(WhenSettled(TM::ID_SCENE_CONCEPTS));
    // One loader entry and one target entry: had both requests run, the trophies scene or a second
    // loader would be in the list.
    EXPECT_EQ(loaded, (std::vector<int>{TM::ID_SCENE_LOADER, TM::ID_SCENE_CONCEPTS}));
    EXPECT_EQ(Hub().TargetScene, TM::ID_SCENE_CONCEPTS);
}

TEST_F(SceneChange, TheLoaderRunsAtFullSpeedAndFillsItsBarBeforeTheLastFade)
{
    // Leaving a paused scene: the fade runs on unscaled time, the loader restores the time scale.
    run.World().GetClock().TimeScale = 0.0F;
    Hub().LoadMap();
    ASSERT_TRUE(run.StepUntil([this]() { return run.World().ActiveSceneId() == TM::ID_SCENE_LOADER; }));
    run.Step();
    const engine::GameObject* bar = run.World().FindObject("Fill");
    ASSERT_NE(bar, nullptr);
    const auto* fill = bar->GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    // The overlay also covers the loader while it fades in, when the bar need not be full. Only an
    // overlay that returns after having been hidden is taken for the last fade.
    bool uncovered = false;
    bool lastFadeSeen = false;
    while (run.World().ActiveSceneId() == TM::ID_SCENE_LOADER)
    {
        EXPECT_EQ(run.World().GetClock().TimeScale, 1.0F);
        const bool shown = OverlayShown().value_or(false);
        if (!shown)
        {
            uncovered = true;
        }
        else if (uncovered && !lastFadeSeen)
        {
            // The overlay comes back for the fade to the target: the bar is full by then.
            lastFadeSeen = true;
            EXPECT_EQ(fill->FillAmount, 1.0F);
        }
        run.Step();
    }
    // Without this the test would pass even if the overlay never came back and the bar was never
    // checked.
    EXPECT_TRUE(lastFadeSeen);
    EXPECT_EQ(run.World().ActiveSceneId(), TM::ID_SCENE_MAP);
}

TEST_F(SceneChange, AFadeOutEndsHiddenAfterHalfASecondOfUnscaledTimeWhilePaused)
{
    run.World().GetClock().TimeScale = 0.0F;
    const double gameTime = run.World().GetClock().Time();
    bool done = false;
    static_cast<void>(run.World().Routines().Start(nullptr, RunTo(FadeManager::I().FadeOut(2.0F), &done)));
    // The end must fall between step 28 and step 31. At 60 steps a second these are 0.47 and 0.52
    // seconds, on either side of the half second that a fade argument of 2 gives.
    run.Step(28);
    EXPECT_EQ(OverlayShown(), true);
    run.Step(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(OverlayShown(), false);
    EXPECT_EQ(run.World().GetClock().Time(), gameTime);
}

TEST_F(SceneChange, ASceneIdOutsideTheListIsRefusedWithALogLine)
{
    const engine::log::Capture capture;
    Hub().LoadScene(18);
    Hub().LoadScene(-1);
    // Time enough for a wrongly accepted change to show up in the list of loads.
    run.Step(60);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Scene id 18 is not one of the game's scenes"), 1);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Scene id -1"), 1);
}

TEST_F(SceneChange, EveryScreenAroundTheLevelsHasAWayBack)
{
    // One row of the walk: the scene to open, the button that leaves it and the scene that must
    // follow.
    struct Way
    {
        int Scene;
        const char* Button;
        int Back;
    };

    // A comic opened with nothing to go on to returns to its campaign map.
    for (const Way way : {Way{TM::ID_SCENE_MAP, "ButtonBack", TM::ID_SCENE_MENU},
                          Way{TM::ID_SCENE_TROPHIES, "ButtonBack", TM::ID_SCENE_MENU},
                          Way{TM::ID_SCENE_MAP_EXTRA, "ButtonBack", TM::ID_SCENE_MENU},
                          Way{TM::ID_SCENE_CONCEPTS, "ButtonBack", TM::ID_SCENE_MENU},
                          Way{TM::ID_SCENE_SOUNDTRACKS, "ButtonBack", TM::ID_SCENE_MENU},
                          Way{TM::ID_SCENE_COMICS8, "ButtonExit", TM::ID_SCENE_MAP_EXTRA},
                          Way{TM::ID_SCENE_SLOTS, "ButtonBack", TM::ID_SCENE_MAP}})
    {
        SCOPED_TRACE(way.Scene);
        Hub().LoadScene(way.Scene);
        ASSERT_TRUE(WhenSettled(way.Scene));
        // The map's first-visit window is answered first.
        if (engine::GameObject* mode = run.World().FindObject("ButtonNormal");
            mode != nullptr && mode->ActiveInHierarchy())
        {
            // A window left open would stand between the test and the back button; the steps after
            // the click let it close.
            ASSERT_TRUE(run.Backend().ClickObject(mode));
            run.Step(40);
        }
        // So is the slot machine's first-visit hint.
        if (engine::GameObject* hint = run.World().FindObject("ButtonHintOk");
            hint != nullptr && hint->ActiveInHierarchy())
        {
            ASSERT_TRUE(run.Backend().ClickObject(hint));
            run.Step(40);
        }
        engine::GameObject* back = run.World().FindObject(way.Button);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(run.Backend().ClickObject(back));
        ASSERT_TRUE(WhenSettled(way.Back));
    }
}

}  // namespace
