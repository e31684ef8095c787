/*
 * Drives the audio manager and the single-sound component on a recording device, so that volumes,
 * starts and voices can be read back without real audio. A test plays or stops clips, lets Step
 * run frames of game time, then compares the device's voices with the manager's own list of
 * sounds. The manager comes from AudioManager::I() and keeps its sources as components on its own
 * object, so counting those components shows when a source is reused, added or removed. SoundTest
 * builds on the same fixture and adds one scene object with its own source.
 */
#include "game/foundation/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/foundation/SoundBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using game::foundation::AudioManager;
using game::foundation::Sound;
using Kind = AudioManager::TypesAudioSource;

// The manager on the recording device, one frame a sixtieth of a second; the volumes are the
// ones a first start-up applies.
class AudioManagerTest : public testing::Test
{
protected:
    AudioManagerTest()
    {
        manager.SetVolumeSounds(0.5F);
        manager.SetVolumeMusic(0.3F);
    }

    void Step(int frames = 1) { backend.Run(frames); }

    // Counts the components on the manager's object, idle ones included, so a reused source leaves
    // the number as it was.
    [[nodiscard]] int Sources() const
    {
        return static_cast<int>(manager.gameObject().GetComponents<engine::AudioSource>().size());
    }

    // The device's voice of the clip; one with id 0 when none plays it.
    [[nodiscard]] engine::Voice VoiceOf(const std::shared_ptr<engine::AudioClip>& clip)
    {
        for (const engine::Voice& voice : backend.Audio().Voices())
        {
            if (voice.Clip == clip)
            {
                return voice;
            }
        }
        return {};
    }

    // Members are built in this order: the backend takes the world by reference, and the manager
    // is fetched only once both exist.
    engine::World world;
    engine::HeadlessBackend backend{world};
    AudioManager& manager = AudioManager::I();
    std::shared_ptr<engine::AudioClip> theme = engine::RecordingAudioDevice::MakeClip("theme", 10.0F);
    std::shared_ptr<engine::AudioClip> click = engine::RecordingAudioDevice::MakeClip("click", 0.1F);
};

TEST_F(AudioManagerTest, AClipPlayingAlreadyStartsAgainOnAnotherSourceAtTheVolumeOfItsKind)
{
    EXPECT_TRUE(manager.PlaySound(theme, Kind::Music, true));
    // The first start is still sounding, so its source is not taken over: the second call needs a
    // source of its own and leaves a second record on the device.
    EXPECT_TRUE(manager.PlaySound(theme, Kind::Music, true));
    EXPECT_EQ(Sources(), 2);
    ASSERT_EQ(backend.Audio().Played().size(), 2U);
    EXPECT_FLOAT_EQ(backend.Audio().Played().back().Volume, 0.3F);
    EXPECT_TRUE(manager.IsPlaying(theme));
}

TEST_F(AudioManagerTest, AStoppedLoopingTrackPlayedAgainReusesItsIdleSource)
{
    manager.PlaySound(theme, Kind::Music, true);
    manager.StopSound(theme, 0.0F);
    Step();
    EXPECT_FALSE(manager.IsPlaying(theme));
    // The source went idle with the stop, so the same clip takes it again and neither the
    // component count nor the list of sounds grows.
    manager.PlaySound(theme, Kind::Music, true);
    EXPECT_EQ(Sources(), 1);
    EXPECT_EQ(manager.Sounds().size(), 1U);
    EXPECT_TRUE(manager.IsPlaying(theme));
}

TEST_F(AudioManagerTest, AMusicFadeFallsFromTheMusicVolumeToSilenceOnGameTime)
{
    manager.PlaySound(theme, Kind::Music, true);
    Step();
    manager.StopSound(theme, 0.1F);
    // VoiceOf gives a default-made voice when the clip is not playing; checking the id first keeps
    // the volume checks below from reading that one.
    ASSERT_NE(VoiceOf(theme).Id, 0U);
    EXPECT_FLOAT_EQ(VoiceOf(theme).Volume, 0.3F);
    Step(3);
    // Three frames are 0.05 s, half of the 0.1 s fade, so half of 0.3 is left: 0.15.
    EXPECT_NEAR(VoiceOf(theme).Volume, 0.3F * (0.1F - 3.0F / 60.0F) / 0.1F, 1e-4F);

    // While the game is paused the fade stands still.
    world.GetClock().TimeScale = 0.0F;
    // Ten frames are about 0.17 s, longer than the whole fade, so a fade that ignored the time
    // scale would already be silent here.
    Step(10);
    EXPECT_NEAR(VoiceOf(theme).Volume, 0.15F, 1e-4F);
    world.GetClock().TimeScale = 1.0F;
    Step(3);
    EXPECT_NEAR(VoiceOf(theme).Volume, 0.0F, 1e-3F);  // silent at 0.1 s; stopped when a frame finds it so
    Step(2);
    EXPECT_FALSE(manager.IsPlaying(theme));
    // The stopped source has its music volume back; left at the fade's last value, its next user
    // would start silent.
    EXPECT_FLOAT_EQ(manager.Sounds().front()->source->Volume(), 0.3F);
}

TEST_F(AudioManagerTest, ChangingTheEffectsVolumeResetsAOneShotToThePlainEffectsVolume)
{
    manager.PlaySound(click, 0.25F, 1.2F, {3.0F, 4.0F});
    ASSERT_NE(VoiceOf(click).Id, 0U);
    // The call's own volume is scaled by the effects volume: 0.25 * 0.5 = 0.125. The pitch passes
    // through unscaled.
    EXPECT_FLOAT_EQ(VoiceOf(click).Volume, 0.125F);
    EXPECT_FLOAT_EQ(VoiceOf(click).Pitch, 1.2F);
    // The position given to PlaySound moves the manager's own object.
    EXPECT_EQ(manager.transform().Position(), (engine::Vec2{3.0F, 4.0F}));
    manager.SetVolumeSounds(0.8F);
    // The one-shot's factor of 0.25 is dropped by the change: with it the voice would be at 0.2,
    // not 0.8.
    EXPECT_FLOAT_EQ(VoiceOf(click).Volume, 0.8F);
}

TEST_F(AudioManagerTest, AnAddedOneShotSourceGoesOnTheFrameAfterItEndsAndAPlacedOneStays)
{
    auto placed = std::make_unique<engine::AudioSource>();
    // Keeps the source idle when it is added, so that the first PlaySound below finds it free.
    placed->PlayOnAwake = false;
    manager.gameObject().AddComponent(std::move(placed));
    manager.PlaySound(click, Kind::Sfx, false);  // takes the placed source
    manager.PlaySound(click, Kind::Sfx, false);  // adds one
    EXPECT_EQ(Sources(), 2);
    Step(6);  // 0.1 s: both have played to their end
    Step();
    EXPECT_EQ(Sources(), 1);
    EXPECT_EQ(manager.Sounds().size(), 1U);
    // The survivor is the source placed by hand; the one the manager made for the second click is
    // the one removed.
    EXPECT_FALSE(manager.Sounds().front()->additional);
}

TEST_F(AudioManagerTest, MissingClipsAreReportedAndNothingPlays)
{
    // The capture has to exist before the calls whose warnings it counts.
    const engine::log::Capture capture;
    EXPECT_FALSE(manager.PlaySound(std::shared_ptr<engine::AudioClip>(), Kind::Sfx, false));
    EXPECT_FALSE(manager.StopSound(std::shared_ptr<engine::AudioClip>(), 0.0F));
    EXPECT_FALSE(manager.PlaySound(std::string("Sfx/nothing"), Kind::Sfx, false));
    // A null clip gives the same warning from play and from stop, hence two. A name that finds no
    // clip gets a message of its own that quotes the name.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "Sound not found."), 2);
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "Звук 'Sfx/nothing' не найден."), 1);
    EXPECT_TRUE(backend.Audio().Played().empty());
}

TEST_F(AudioManagerTest, MasterVolumePauseAndMuteReachTheListener)
{
    manager.DoInit(0.4F, 0.6F, true);
    EXPECT_EQ(backend.Audio().MasterVolume(), 0.0F);
    EXPECT_FLOAT_EQ(manager.VolumeMusic(), 0.4F);
    manager.OnMuteAudioChanged(false);
    EXPECT_EQ(backend.Audio().MasterVolume(), 1.0F);
    EXPECT_EQ(manager.Volume(), 0.0F);
    manager.SetVolumeSounds(7.0F);
    // Volumes above the range are clamped, so 7 is stored as 1.
    EXPECT_EQ(manager.VolumeSounds(), 1.0F);
    manager.Pause();
    EXPECT_TRUE(manager.IsPaused());
    manager.Play();
    EXPECT_FALSE(manager.IsPaused());
}

// A sound placed on a scene object with its own source.
class SoundTest : public AudioManagerTest
{
protected:
    SoundTest()
    {
        auto source = std::make_unique<engine::AudioSource>();
        source->PlayOnAwake = false;
        source->SetClip(click);
        // Kept because ownership moves into the object on the next line, while the sound still has
        // to be told which source is its own.
        engine::AudioSource* raw = source.get();
        object.AddComponent(std::move(source));
        auto made = std::make_unique<Sound>();
        // Source and volume are set before AddComponent, since a sound added without a source logs
        // an error at once, as the last test shows.
        made->SetAudioSource(raw);
        made->SetVolume(0.7F);
        sound = made.get();
        object.AddComponent(std::move(made));
        sound->OnFinishStep.Add([this]() { ++steps; });
        sound->OnFinishAll.Add([this]() { ++alls; });
    }

    engine::GameObject& object = world.CreateObject("Jingle");
    Sound* sound = nullptr;
    int steps = 0;
    int alls = 0;
};

TEST_F(SoundTest, ALoopingSoundReportsEveryPassAndTheEndOnlyWhenStopped)
{
    sound->SetDoLoop(true);
    EXPECT_TRUE(sound->Play());
    Step(20);  // 0.33 s: three passes of 0.1 s
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(alls, 0);
    EXPECT_TRUE(sound->Stop(0.0F));
    EXPECT_EQ(alls, 1);
    // Nothing is left to stop, so the second call answers false.
    EXPECT_FALSE(sound->Stop(0.0F));
}

TEST_F(SoundTest, PlayDuringAFadeEndsItAtTheSoundsVolume)
{
    sound->SetDoLoop(true);
    sound->Play();
    sound->Stop(1.0F);
    Step(3);
    EXPECT_LT(sound->AudioSource()->Volume(), 0.7F);
    // Playing again has to cancel the fade as well as restore the volume: a fade still running
    // would pull the volume below 0.7 again during the next three frames.
    sound->Play();
    Step(3);
    EXPECT_FLOAT_EQ(sound->AudioSource()->Volume(), 0.7F);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundTest, PauseIsRefusedWhileTheListenerIsPaused)
{
    sound->Play();
    manager.Pause();
    // A refused pause changes nothing, so the sound still counts as playing. Once the manager
    // plays again the same call succeeds.
    EXPECT_FALSE(sound->Pause());
    EXPECT_TRUE(sound->IsPlaying());
    manager.Play();
    EXPECT_TRUE(sound->Pause());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST(Sound, WithoutASourceItReportsTheSetUpFault)
{
    engine::World world;
    const engine::log::Capture capture;
    // No frame is run: the error is logged while the component is being added.
    world.CreateObject("Silent").AddComponent<Sound>();
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Audio Source."), 1);
}

}  // namespace
