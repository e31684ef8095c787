/*
 * Tests audio without sound hardware, from reading clip lengths out of file bytes, through the
 * recording device, up to the AudioSource component. Small builders make WAV and Ogg data in
 * memory for the length reader. The device tests move time by hand with Update and check positions
 * against it. The component tests need a world, a backend that supplies the device and a clip
 * provider that turns names into clips; there, time moves with the backend's frames.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipInfo.h"
#include "engine/audio/ClipProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Writes the lowest byte first, as both file formats store their integers: Le(0x0102, 2) gives the
// bytes 02 01. Bits above the requested width are dropped.
std::string Le(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
    return out;
}

// A PCM WAV header (with an extra chunk before the data) holding `seconds` of 16-bit stereo.
std::string Wav(int rate, float seconds)
{
    // Each stereo frame takes 4 bytes (2 channels of 2 bytes), so 22050 Hz for 1.5 s gives 132300
    // bytes. Divided by the byte rate of 88200, that is 1.5 s again.
    const auto data = static_cast<std::uint64_t>(static_cast<float>(rate) * 4.0F * seconds);
    std::string fmt = Le(1, 2) + Le(2, 2) + Le(static_cast<std::uint64_t>(rate), 4)
                      + Le(static_cast<std::uint64_t>(rate) * 4, 4) + Le(4, 2) + Le(16, 2);
    // The extra chunk has an odd length of 3, so a padding byte follows it. A reader that skips
    // just the stated length would look for the data chunk one byte too early.
    std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "LIST" + Le(3, 4) + "abc"
                       + std::string(1, '\0') + "data" + Le(data, 4) + std::string(data, '\0');
    return "RIFF" + Le(body.size(), 4) + body;
}

// Two Ogg pages: the Vorbis identification header, then a last page at `samples`.
std::string Ogg(int rate, std::uint64_t samples)
{
    const std::string id = std::string("\x01vorbis", 7) + Le(0, 4) + Le(2, 1)
                           + Le(static_cast<std::uint64_t>(rate), 4) + std::string(14, '\0');
    // The checksum fields stay zero, so these pages suit just a reader that does not verify them.
    // The header packet is 30 bytes long and fits one segment entry.
    const std::string first = "OggS" + std::string(1, '\0') + Le(2, 1) + Le(0, 8) + Le(1, 4) + Le(0, 4)
                              + Le(0, 4) + Le(1, 1) + Le(id.size(), 1) + id;
    // This page carries no packets. Its sample position alone gives the length: 132300 samples at
    // 44100 Hz are 3 s.
    const std::string last =
        "OggS" + std::string(1, '\0') + Le(4, 1) + Le(samples, 8) + Le(1, 4) + Le(1, 4) + Le(0, 4) + Le(0, 1);
    return first + last;
}

TEST(ClipInfo, ReadsWavAndVorbisLengths)
{
    const auto wav = engine::ReadClipLength(Wav(22050, 1.5F));
    ASSERT_TRUE(wav);
    EXPECT_NEAR(*wav, 1.5F, 1e-4);
    const auto ogg = engine::ReadClipLength(Ogg(44100, std::uint64_t{44100} * 3));
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(*ogg, 3.0F, 1e-4);
    // Covers empty input, bare signatures and an unsupported format. The cut at 30 bytes falls 10
    // bytes into the 16-byte format chunk, so the reader must check lengths before it reads
    // fields.
    for (const std::string& bad : {std::string(), std::string("RIFF....WAVE"), Wav(22050, 1.0F).substr(0, 30),
                                   std::string("OggS garbage"), std::string("ID3 an mp3")})
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(engine::ReadClipLength(bad));
    }
}

TEST(RecordingAudioDevice, RecordsPlaysAndFollowsTheClock)
{
    engine::RecordingAudioDevice device;
    const auto clip = engine::RecordingAudioDevice::MakeClip("sfx_click", 1.0F);
    // Moves the clock before anything plays, so that the recorded start time can be told from
    // zero.
    device.Update(2.0F);
    const engine::VoiceId voice = device.Play(clip, {0.5F, 2.0F, false});
    ASSERT_NE(voice, 0U);
    ASSERT_EQ(device.Played().size(), 1U);
    const auto& record = device.Played()[0];
    EXPECT_EQ(record.Clip, "sfx_click");
    EXPECT_FLOAT_EQ(record.Volume, 0.5F);
    EXPECT_FLOAT_EQ(record.Pitch, 2.0F);
    EXPECT_FALSE(record.Loop);
    EXPECT_DOUBLE_EQ(record.Time, 2.0);
    // Pitch 2 plays the one-second clip in half a second.
    device.Update(0.25F);
    EXPECT_TRUE(device.IsPlaying(voice));
    // Positions are in clip time, not clock time: 0.25 s at pitch 2 is 0.5 s into the clip.
    EXPECT_FLOAT_EQ(device.Position(voice), 0.5F);
    device.Update(0.25F);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Position(voice), 0.0F);
    // A null clip starts nothing and gives 0, the id no real voice gets.
    EXPECT_EQ(device.Play(nullptr, {}), 0U);
}

TEST(RecordingAudioDevice, LoopsPausesAndHoldsForTheListener)
{
    engine::RecordingAudioDevice device;
    const auto music = engine::RecordingAudioDevice::MakeClip("music_main_menu", 2.0F);
    const engine::VoiceId voice = device.Play(music, {1.0F, 1.0F, true});
    device.Update(2.5F);
    EXPECT_TRUE(device.IsPlaying(voice));
    // 2.5 s into a looping clip of 2 s wraps round to 0.5 s.
    EXPECT_FLOAT_EQ(device.Position(voice), 0.5F);
    device.SetPaused(voice, true);
    device.Update(1.0F);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Position(voice), 0.5F);
    device.SetPaused(voice, false);
    device.SetListenerPaused(true);
    device.Update(1.0F);
    // A listener pause holds the position but the voice still counts as playing, unlike the pause
    // of a single voice above.
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Position(voice), 0.5F);
    device.SetListenerPaused(false);
    device.SetLoop(voice, false);
    // From 0.5 s, another 1.5 s reaches the clip's end exactly, and with looping off that ends the
    // voice.
    device.Update(1.5F);
    EXPECT_FALSE(device.IsPlaying(voice));
    const engine::VoiceId other = device.Play(music, {});
    device.Stop(other);
    EXPECT_FALSE(device.IsPlaying(other));
    EXPECT_NE(other, voice);
}

TEST(RecordingAudioDevice, MissingOrUndecodableFileLogsOneWarning)
{
    engine::RecordingAudioDevice device;
    const engine::log::Capture log;
    EXPECT_EQ(device.LoadClip("/nonexistent/sound.ogg", "sfx_missing"), nullptr);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "sfx_missing"), 1);
    EXPECT_EQ(log.Lines().size(), 1U);
}

// Knows a single name and makes a new clip for each request; other names give null, which the
// unknown-clip test relies on.
class Clips final : public engine::ClipProvider
{
public:
    std::shared_ptr<engine::AudioClip> FindClip(std::string_view name) override
    {
        return name == "sfx_pop" ? engine::RecordingAudioDevice::MakeClip("sfx_pop", 0.5F) : nullptr;
    }
};

TEST(AudioSource, PlaysThroughTheDeviceOnTheSimulatedClock)
{
    engine::World world;
    engine::HeadlessBackend backend(world);
    Clips clips;
    world.Provide<engine::ClipProvider>(&clips);
    engine::GameObject& object = world.CreateObject("pop");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClipName("sfx_pop");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(1.5F);
    ASSERT_EQ(backend.Audio().Voices().size(), 1U);
    // The volume of 1.5 is clamped to 1, and the change reaches a voice that is already playing.
    EXPECT_FLOAT_EQ(backend.Audio().Voices()[0].Volume, 1.0F);
    // 15 frames of 1/60 s are 0.25 s, half of the clip.
    backend.Run(15);
    EXPECT_NEAR(source.Time(), 0.25F, 1e-4);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // resumes
    EXPECT_NEAR(source.Time(), 0.25F, 1e-4);
    // Together with the earlier 15 frames this makes 31/60 s, about 0.517 s. That is past the 0.5
    // s end, so the check does not hang on rounding at the boundary.
    backend.Run(16);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0F);

    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(backend.Audio().Voices().empty());
    // Two, not three: the Play that resumed after the pause went on with the same voice and was
    // not recorded as a new one.
    EXPECT_EQ(backend.Audio().Played().size(), 2U);
}

TEST(AudioSource, PlaysOnAwakeAndWarnsOnceForAnUnknownClip)
{
    engine::World world;
    engine::HeadlessBackend backend(world);
    Clips clips;
    world.Provide<engine::ClipProvider>(&clips);
    // Between BeginBuild and EndBuild the object has not woken yet, so the clip name is in place
    // when the source starts by itself.
    auto& autoPlay = world.BeginBuild("auto").AddComponent<engine::AudioSource>();
    autoPlay.SetClipName("sfx_pop");
    world.EndBuild(autoPlay.gameObject());
    EXPECT_TRUE(autoPlay.IsPlaying());

    const engine::log::Capture log;
    auto& unknown = world.CreateObject("unknown").AddComponent<engine::AudioSource>();
    unknown.SetClipName("sfx_nothing");
    unknown.Play();
    unknown.Play();
    EXPECT_FALSE(unknown.IsPlaying());
    // The second Play fails as well but must stay quiet, or a sound requested repeatedly would
    // flood the log.
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "sfx_nothing"), 1);
}

TEST(AudioSource, WithoutADeviceIsSilent)
{
    engine::World world;
    auto& source = world.CreateObject("quiet").AddComponent<engine::AudioSource>();
    source.SetClip(engine::RecordingAudioDevice::MakeClip("x", 1.0F));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0F);
}
}  // namespace
