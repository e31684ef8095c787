/*
 * Runs the music wrapper, and the small components that trigger effects, with the packaged assets
 * and a recording device. A test enters scenes or calls the wrapper, steps frames, and then looks
 * at two views of the device: Playing shows the music voices sounding now, while Starts and
 * LevelTracks search the record of starts. The difference matters, because a track that was
 * restarted looks the same as one that played on unless its starts are counted. The tests cover
 * the music of each listed scene, the playlist across levels, waiting for a clip, button clicks
 * and dying particles.
 */
#include "game/foundation/AudioWrapper.h"

#include "engine/assets/Packaged.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/ButtonClickSfx.h"
#include "game/foundation/ParticleSystemSound.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/TransitionManager.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

using game::foundation::AudioManager;
using game::foundation::AudioWrapper;
using game::foundation::ResourceManager;
using game::foundation::TransitionManager;

// The game's own music and effects on the recording device; every scene id is an empty scene.
class AudioWrapperTest : public testing::Test
{
protected:
    AudioWrapperTest()
    {
        world.Provide(&packaged);
        for (int id = 0; id < TransitionManager::SCENE_COUNT; ++id)
        {
            world.RegisterScene(id, "Scene" + std::to_string(id),
                                [](engine::World&, int, const std::string&) {});
        }
        // Made once the packaged assets are there: it looks its music up when it wakes.
        wrapper = &AudioWrapper::I();
    }

    void Step(int frames = 1) { backend.Run(frames); }

    // Loads the scene and runs one frame, so that the wrapper has had a turn in it before the test
    // looks.
    void Enter(int scene)
    {
        world.LoadScene(scene);
        Step();
    }

    // The music tracks playing now, by name.
    [[nodiscard]] std::set<std::string> Playing()
    {
        std::set<std::string> names;
        for (const engine::Voice& voice : backend.Audio().Voices())
        {
            // Paused voices do not count, and the prefix leaves out effects and jingles such as
            // level_finish. Two voices of one track give a single name in the set.
            if (!voice.Paused && voice.Clip->Name.starts_with("music_"))
            {
                names.insert(voice.Clip->Name);
            }
        }
        return names;
    }

    // Counts over the whole test, including starts whose voices have ended since.
    [[nodiscard]] int Starts(const std::string& clip)
    {
        return static_cast<int>(std::count_if(backend.Audio().Played().begin(),
                                              backend.Audio().Played().end(),
                                              [&clip](const auto& record) { return record.Clip == clip; }));
    }

    // The playlist tracks in the order they started.
    [[nodiscard]] std::vector<std::string> LevelTracks()
    {
        std::vector<std::string> tracks;
        for (const auto& record : backend.Audio().Played())
        {
            // The longer prefix separates playlist tracks from music_main_menu and music_comics,
            // which are recorded in the same list.
            if (record.Clip.starts_with("music_game_"))
            {
                tracks.push_back(record.Clip);
            }
        }
        return tracks;
    }

    // Declared before the world, so it is destroyed after it: the world is handed a pointer to
    // these assets in the constructor.
    engine::Packaged packaged{clearway::test::TestDataRoot(),
                              std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets"};
    engine::World world;
    engine::HeadlessBackend backend{world};
    AudioWrapper* wrapper = nullptr;
};

struct SceneMusic
{
    std::string Name;
    int Scene = 0;
    // Empty: silence.
    std::string Track;
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// raw bytes.
void PrintTo(const SceneMusic& c, std::ostream* out)
{
    *out << c.Name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MusicByScene : public AudioWrapperTest, public testing::WithParamInterface<SceneMusic>
{
};

TEST_P(MusicByScene, FollowsTheSceneTable)
{
    // Starting from the level means a playlist track is sounding first. The silent rows therefore
    // prove that music was stopped, not merely that none was started.
    Enter(TransitionManager::ID_SCENE_GAME);
    Step(10);
    Enter(GetParam().Scene);
    Step(10);  // past the 0.1 s fades
    if (GetParam().Track.empty())
    {
        EXPECT_TRUE(Playing().empty());
    }
    else
    {
        EXPECT_EQ(Playing(), std::set<std::string>{GetParam().Track});
    }
}

// Scenes 12 and 13 pin the edge between comics with music and the silent one after them. The
// lambda turns Name into part of the test's name, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AudioWrapper,
                         MusicByScene,
                         testing::Values(SceneMusic{"Splash", 0, ""},
                                         SceneMusic{"Menu", 1, "music_main_menu"},
                                         SceneMusic{"Map", 2, "music_main_menu"},
                                         SceneMusic{"Trophies", 5, "music_main_menu"},
                                         SceneMusic{"Comic1", 6, "music_comics"},
                                         SceneMusic{"Comic7", 12, "music_comics"},
                                         SceneMusic{"Comic8", 13, ""},
                                         SceneMusic{"Concepts", 14, "music_main_menu"},
                                         SceneMusic{"Soundtracks", 15, ""},
                                         SceneMusic{"ExtraMap", 16, "music_main_menu"},
                                         SceneMusic{"Slots", 17, "music_comics"}),
                         [](const testing::TestParamInfo<SceneMusic>& param) { return param.param.Name; });

TEST_F(AudioWrapperTest, TheMenuThemePlaysOnThroughTheLoaderToTheMap)
{
    Enter(TransitionManager::ID_SCENE_MENU);
    Step(30);
    Enter(TransitionManager::ID_SCENE_LOADER);
    Step(30);
    Enter(TransitionManager::ID_SCENE_MAP);
    Step(30);
    // One start in all shows that the theme was carried over; the check of what is playing would
    // also pass if each scene had restarted it.
    EXPECT_EQ(Starts("music_main_menu"), 1);
    EXPECT_EQ(Playing(), std::set<std::string>{"music_main_menu"});
}

TEST_F(AudioWrapperTest, ThePlaylistPlaysEveryTrackOnceBeforeAnyRepeatsAcrossLevels)
{
    // Two levels in a row, the first left while its second track plays; stepped by tracks, not
    // by seconds, so the check holds whatever the tracks' lengths.
    const auto stepUntilTracks = [this](std::size_t count)
    {
        // The bound is 18000 frames, five minutes of game time. A playlist that stalls then fails
        // the size check below instead of looping forever.
        for (int frame = 0; frame < 60 * 60 * 5 && LevelTracks().size() < count; ++frame)
        {
            Step();
        }
    };
    Enter(TransitionManager::ID_SCENE_GAME);
    stepUntilTracks(2);
    // Half a second into the second track, so the level is left in the middle of a cycle and the
    // next level has to carry it on.
    Step(30);
    Enter(TransitionManager::ID_SCENE_MENU);
    Step(10);
    Enter(TransitionManager::ID_SCENE_GAME);
    // The count runs over both levels: two tracks from the first and five more from this one.
    stepUntilTracks(7);
    const std::vector<std::string> tracks = LevelTracks();
    // Has to stop the test when tracks are missing, because the iterators below reach up to
    // begin() + 7.
    ASSERT_GE(tracks.size(), 7U);
    const std::set<std::string> firstCycle(tracks.begin(), tracks.begin() + 5);
    EXPECT_EQ(firstCycle.size(), 5U);
    // The track after the fifth of a cycle is one of the other four.
    EXPECT_NE(tracks[5], tracks[4]);
    // The sixth and seventh tracks open the second cycle, so they must differ from each other,
    // though either may have been heard in the first.
    EXPECT_EQ(std::set<std::string>(tracks.begin() + 5, tracks.begin() + 7).size(), 2U);
}

TEST_F(AudioWrapperTest, LevelMusicStartsOnlyWhenThePlaylistIsNotRunning)
{
    Enter(TransitionManager::ID_SCENE_GAME);
    EXPECT_TRUE(wrapper->PlaylistRunning());
    // With the playlist running this call does nothing, so the number of started tracks stays at
    // one.
    wrapper->PlayLevelMusic();
    EXPECT_EQ(LevelTracks().size(), 1U);

    // The finish jingle replaces the playlist; the level music then starts a new run of it.
    wrapper->PlaySimpleMusic("level_finish", false);
    EXPECT_FALSE(wrapper->PlaylistRunning());
    Step(10);
    EXPECT_EQ(Starts("level_finish"), 1);
    wrapper->PlayLevelMusic();
    EXPECT_TRUE(wrapper->PlaylistRunning());
    // The jingle's name lacks the playlist prefix, so the rise from one to two comes from the new
    // run alone.
    EXPECT_EQ(LevelTracks().size(), 2U);
}

TEST_F(AudioWrapperTest, WaitingForMusicLastsWhileItPlaysOrTheGameHasNoFocus)
{
    auto clip = ResourceManager::GetMusic("level_finish");
    ASSERT_NE(clip, nullptr);
    // Played through the manager directly: the wait is given the clip, and the wrapper did not
    // start it itself.
    AudioManager::I().PlaySound(clip, AudioManager::TypesAudioSource::Music, false);
    world.FocusChanged(false);
    bool done = false;
    // Everything comes in as a parameter, not a capture: a coroutine's frame keeps its parameters,
    // while captures stay in the lambda object and could be gone when it resumes.
    const auto runTo = [](engine::Routine inner, bool* flag) -> engine::Routine
    {
        co_await std::move(inner);
        *flag = true;
    };
    static_cast<void>(world.Routines().Start(nullptr, runTo(wrapper->WaitMusicPlaying(clip), &done)));
    // Runs past the end of the clip by about five frames; a clip of 2 s gives 125. From there on
    // only the missing focus can be holding the wait.
    Step(static_cast<int>(clip->Length * 60.0F) + 5);
    EXPECT_FALSE(done);
    world.FocusChanged(true);
    Step();
    EXPECT_TRUE(done);
}

TEST_F(AudioWrapperTest, AButtonClickSoundsOnlyWhileTheButtonIsInteractable)
{
    engine::GameObject& object = world.CreateObject("Button");
    auto& button = object.AddComponent<engine::Button>();
    auto& sfx = object.AddComponent<game::foundation::ButtonClickSfx>();
    // The first click sounds and the second, on the disabled button, does not, which leaves one
    // start in total.
    sfx.OnPointerClick({});
    button.SetInteractable(false);
    sfx.OnPointerClick({});
    EXPECT_EQ(Starts("buttonclick"), 1);
}

TEST_F(AudioWrapperTest, ParticlesAboutToDieSoundTheirEffectsAndNoneWithoutParticles)
{
    engine::GameObject& object = world.CreateObject("Sparks");
    auto& system = object.AddComponent<engine::ParticleSystem>();
    // Removes the particles as well, so the first three frames run with none alive.
    system.Stop(true);
    auto& sounds = object.AddComponent<game::foundation::ParticleSystemSound>();
    sounds._explosionSounds = {"buttonclick"};
    Step(3);
    EXPECT_EQ(Starts("buttonclick"), 0);

    // One particle with less than a frame to live, one that lives on.
    object.SetActive(false);
    // Shorter than a frame of about 0.0167 s. After the 0.001 s simulated below, 0.009 s is left,
    // so the particle dies within the next frame.
    system.StartLifetime = 0.01F;
    system.BurstCount = 1;
    system.EmissionRate = 0.0F;
    system.Play();
    system.Simulate(0.001F);
    // Stops without clearing, so the first particle survives while the lifetime is changed for the
    // second burst.
    system.Stop();
    system.StartLifetime = 5.0F;
    system.Play();
    system.Simulate(0.001F);
    ASSERT_EQ(system.ParticleCount(), 2);
    object.SetActive(true);
    Step(3);
    // One start over three frames: the dying particle sounds once and the one with 5 s to live
    // stays silent. The check also guarantees that back() below has a record to return.
    ASSERT_EQ(Starts("buttonclick"), 1);
    const auto& played = backend.Audio().Played().back();
    // Volume and pitch are checked as ranges, 0.25 either side of 0.5 and of 1, since no exact
    // value is fixed.
    EXPECT_GE(played.Volume, 0.25F);
    EXPECT_LE(played.Volume, 0.75F);
    EXPECT_GE(played.Pitch, 0.75F);
    EXPECT_LE(played.Pitch, 1.25F);
}

}  // namespace
