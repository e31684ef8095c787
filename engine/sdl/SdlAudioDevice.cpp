/*
 * Plays sounds through SDL2_mixer, keeping a table of voices beside the mixer's channels. LoadClip
 * decodes a file into a chunk stored by clip number, Play picks that chunk or a resampled copy and
 * ties a new voice to a channel, and later calls find the channel through the voice's id. Update
 * has to run regularly, since it drops the voices whose channel has finished. All of this lives in
 * one shared State, which clips refer to only weakly, so clip and device may go in either order.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/assets/Packaged.h"
#include "engine/audio/ClipInfo.h"
#include "engine/audio/VoiceTable.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine
{
namespace
{
constexpr int CHANNEL_STEP = 16;
constexpr int CHUNK_BYTES = 1024;
// Pitches are resampled in steps of a hundredth.
constexpr float PITCH_STEPS = 100.0F;

// A decoded clip and the resampled copies made for other pitches.
struct ChunkSet
{
    Mix_Chunk* Original = nullptr;

    // The chunk made by Mix_QuickLoad_RAW points into Samples instead of owning a copy, so Samples
    // must not be resized or freed while Chunk is in use.
    struct Resampled
    {
        std::vector<Uint8> Samples;
        Mix_Chunk* Chunk = nullptr;
    };

    std::map<int, Resampled> ByPitch;
};
}  // namespace

// Held by shared_ptr so that a clip can tell whether the device is still there. Frequency, Format
// and Channels describe the opened card and mean nothing until Open is true.
struct SdlAudioDevice::State
{
    bool Open = false;
    int Frequency = 0;
    Uint16 Format = 0;
    int Channels = 0;
    int ChannelCount = 0;
    float Master = 1.0F;
    bool ListenerPaused = false;
    VoiceTable Voices;
    // Has an entry only for voices given a mixer channel, and at most one voice per channel;
    // without a card a voice is in Voices alone.
    std::unordered_map<VoiceId, int> ChannelOf;
    std::unordered_map<std::uint32_t, ChunkSet> Chunks;
    std::uint32_t NextClip = 0;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ~State()
    {
        if (!Open)
        {
            return;
        }
        // The channels are halted first because they read the chunks freed next, and the chunks go
        // before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [id, set] : Chunks)
        {
            Free(set);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void Free(ChunkSet& set)
    {
        for (auto& [pitch, copy] : set.ByPitch)
        {
            Mix_FreeChunk(copy.Chunk);
        }
        Mix_FreeChunk(set.Original);
    }

    void ApplyVolume(const Voice& voice) const
    {
        const auto it = ChannelOf.find(voice.Id);
        if (it != ChannelOf.end())
        {
            // The product is clamped, not each factor: volume 2 with master 0.5 gives full volume,
            // 128, while 0.5 with 0.5 gives 0.25 and so 32.
            Mix_Volume(it->second,
                       static_cast<int>(std::lround(Clamp01(voice.Volume * Master) * MIX_MAX_VOLUME)));
        }
    }

    // Returns null for a clip without a chunk. A resampled copy is built when its pitch is first
    // asked for, then reused.
    [[nodiscard]] Mix_Chunk* ChunkFor(std::uint32_t clip, float pitch)
    {
        const auto it = Chunks.find(clip);
        if (it == Chunks.end())
        {
            return nullptr;
        }
        // Rounding limits how many copies a varying pitch can create: 1.254 becomes step 125 and
        // shares the copy for 1.25, while 1.003 becomes 100 and plays the original.
        const int step = static_cast<int>(std::lround(pitch * PITCH_STEPS));
        const int bytesPerSample = SDL_AUDIO_BITSIZE(Format) / 8;
        // The original also serves pitches that round to zero or below, which give no usable
        // length in Resample, and sample sizes other than the 16 bits Resample reads.
        if (step == static_cast<int>(PITCH_STEPS) || step <= 0 || bytesPerSample != 2 || Channels <= 0)
        {
            return it->second.Original;
        }
        auto& copy = it->second.ByPitch[step];
        if (copy.Chunk == nullptr)
        {
            Resample(*it->second.Original, static_cast<float>(step) / PITCH_STEPS, copy.Samples);
            copy.Chunk = Mix_QuickLoad_RAW(copy.Samples.data(), static_cast<Uint32>(copy.Samples.size()));
        }
        return copy.Chunk != nullptr ? copy.Chunk : it->second.Original;
    }

    // Linear resampling of 16-bit frames: a higher pitch plays faster and shorter.
    void Resample(const Mix_Chunk& chunk, float pitch, std::vector<Uint8>& out) const
    {
        const auto* in = reinterpret_cast<const Sint16*>(chunk.abuf);
        const std::size_t frames = chunk.alen / (2U * static_cast<unsigned>(Channels));
        // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000. An empty chunk yields none, so
        // the loop and its frames - 1 are not reached.
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
        std::vector<Sint16> samples(outFrames * static_cast<std::size_t>(Channels));
        for (std::size_t f = 0; f < outFrames; ++f)
        {
            const double at = static_cast<double>(f) * pitch;
            const auto left = static_cast<std::size_t>(at);
            // The last frame has no right neighbour, so it is blended with itself instead of
            // reading past the buffer.
            const std::size_t right = std::min(left + 1, frames - 1);
            const double t = at - static_cast<double>(left);
            // Channels are interleaved and blended separately. At pitch 1.25, output frame 3 lies
            // at 3.75: a sample of 100 in frame 3 and 200 in frame 4 give 100 + 100 * 0.75 = 175.
            for (int c = 0; c < Channels; ++c)
            {
                const double a = in[left * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(c)];
                const double b = in[right * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(c)];
                samples[f * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(c)] =
                    static_cast<Sint16>(std::lround(a + (b - a) * t));
            }
        }
        out.resize(samples.size() * sizeof(Sint16));
        std::memcpy(out.data(), samples.data(), out.size());
    }
};

namespace
{
// Keeps the decoded chunk as long as the engine's clip.
struct ClipHolder
{
    AudioClip Public;
    std::weak_ptr<SdlAudioDevice::State> Owner;

    ClipHolder() = default;
    ClipHolder(const ClipHolder&) = delete;
    ClipHolder& operator=(const ClipHolder&) = delete;

    ~ClipHolder()
    {
        // The lock fails when the device is gone, its State having freed the chunk already, or
        // when the clip was loaded silently and never had one.
        if (const auto state = Owner.lock())
        {
            const auto it = state->Chunks.find(Public.BackendId);
            if (it != state->Chunks.end())
            {
                SdlAudioDevice::State::Free(it->second);
                state->Chunks.erase(it);
            }
        }
    }
};
}  // namespace

SdlAudioDevice::SdlAudioDevice()
    : m_state(std::make_shared<State>())
{
}

SdlAudioDevice::~SdlAudioDevice() = default;

bool SdlAudioDevice::Open()
{
    if (m_state->Open)
    {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        log::Info("No sound: {}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, CHUNK_BYTES) != 0)
    {
        log::Info("No sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The card may run in another format than the one asked for. The mixer converts clips to the
    // actual one, so lengths and resampling must use these values.
    Mix_QuerySpec(&m_state->Frequency, &m_state->Format, &m_state->Channels);
    m_state->ChannelCount = Mix_AllocateChannels(CHANNEL_STEP * 2);
    m_state->Open = true;
    return true;
}

bool SdlAudioDevice::IsOpen() const
{
    return m_state->Open;
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::filesystem::path& file, std::string name)
{
    auto holder = std::make_shared<ClipHolder>();
    holder->Public.File = file;
    if (!m_state->Open)
    {
        // Silent: only the length is needed, as headless.
        const auto bytes = ReadWholeFile(file);
        const auto length = bytes ? ReadClipLength(*bytes) : std::nullopt;
        if (!length)
        {
            log::Warning("Sound \"{}\" cannot be decoded: {}", name, file.generic_string());
            return nullptr;
        }
        holder->Public.Name = std::move(name);
        holder->Public.Length = *length;
        // The returned pointer aims at Public but shares ownership of the holder, so the last user
        // of the clip runs ~ClipHolder.
        return {holder, &holder->Public};
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr)
    {
        log::Warning("Sound \"{}\" cannot be decoded: {}", name, Mix_GetError());
        return nullptr;
    }
    const int frameBytes = (SDL_AUDIO_BITSIZE(m_state->Format) / 8) * m_state->Channels;
    holder->Public.Name = std::move(name);
    // Bytes over bytes per frame over frames per second: 176400 bytes of 16-bit stereo at 44100 Hz
    // are 176400 / 4 / 44100 = 1 second.
    holder->Public.Length =
        frameBytes > 0 && m_state->Frequency > 0
            ? static_cast<float>(static_cast<double>(chunk->alen) / frameBytes / m_state->Frequency)
            : 0.0F;
    holder->Public.BackendId = ++m_state->NextClip;
    holder->Owner = m_state;
    m_state->Chunks[holder->Public.BackendId].Original = chunk;
    return {holder, &holder->Public};
}

// Returns the new voice's id, or 0 when there is no clip or it cannot be played. The voice enters
// the table before a channel is sought, so each later failure must take it out again.
VoiceId SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, const PlayOptions& options)
{
    if (clip == nullptr)
    {
        return 0;
    }
    const VoiceId id = m_state->Voices.Add(clip, options).Id;
    if (!m_state->Open)
    {
        return id;
    }
    Mix_Chunk* chunk = m_state->ChunkFor(clip->BackendId, options.Pitch);
    if (chunk == nullptr)
    {
        m_state->Voices.Remove(id);
        return 0;
    }
    // The loop count is -1 for endless repeats and 0 for a single play. It is fixed here, so
    // SetLoop does not alter a running channel.
    int channel = Mix_PlayChannel(-1, chunk, options.Loop ? -1 : 0);
    if (channel < 0)
    {
        m_state->ChannelCount = Mix_AllocateChannels(m_state->ChannelCount + CHANNEL_STEP);
        channel = Mix_PlayChannel(-1, chunk, options.Loop ? -1 : 0);
    }
    if (channel < 0)
    {
        log::Warning("Sound \"{}\" cannot play: {}", clip->Name, Mix_GetError());
        m_state->Voices.Remove(id);
        return 0;
    }
    // A channel is free only once its last voice ended; forget that voice now.
    for (auto it = m_state->ChannelOf.begin(); it != m_state->ChannelOf.end();)
    {
        if (it->second == channel)
        {
            m_state->Voices.Remove(it->first);
            it = m_state->ChannelOf.erase(it);
        }
        else
        {
            ++it;
        }
    }
    m_state->ChannelOf[id] = channel;
    // The channel keeps the volume of its previous sound until a new one is set.
    m_state->ApplyVolume(*m_state->Voices.Find(id));
    if (m_state->ListenerPaused)
    {
        Mix_Pause(channel);
    }
    return id;
}

void SdlAudioDevice::Stop(VoiceId voice)
{
    if (const auto it = m_state->ChannelOf.find(voice); it != m_state->ChannelOf.end())
    {
        Mix_HaltChannel(it->second);
        m_state->ChannelOf.erase(it);
    }
    m_state->Voices.Remove(voice);
}

void SdlAudioDevice::SetPaused(VoiceId voice, bool paused)
{
    Voice* v = m_state->Voices.Find(voice);
    if (v == nullptr)
    {
        return;
    }
    v->Paused = paused;
    // During a listener pause only the flag changes; SetListenerPaused reads it later to decide
    // which channels to resume.
    if (const auto it = m_state->ChannelOf.find(voice);
        it != m_state->ChannelOf.end() && !m_state->ListenerPaused)
    {
        if (paused)
        {
            Mix_Pause(it->second);
        }
        else
        {
            Mix_Resume(it->second);
        }
    }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = m_state->Voices.Find(voice))
    {
        v->Volume = volume;
        m_state->ApplyVolume(*v);
    }
}

void SdlAudioDevice::SetPitch(VoiceId voice, float pitch)
{
    if (Voice* v = m_state->Voices.Find(voice))
    {
        v->Pitch = pitch;
    }
}

void SdlAudioDevice::SetLoop(VoiceId voice, bool loop)
{
    if (Voice* v = m_state->Voices.Find(voice))
    {
        v->Loop = loop;
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const
{
    const Voice* v = m_state->Voices.Find(voice);
    return v != nullptr && !v->Paused;
}

float SdlAudioDevice::Position(VoiceId voice) const
{
    const Voice* v = m_state->Voices.Find(voice);
    return v != nullptr ? static_cast<float>(v->Position) : 0.0F;
}

void SdlAudioDevice::SetMasterVolume(float volume)
{
    AudioDevice::SetMasterVolume(volume);
    m_state->Master = volume;
    for (const Voice& voice : m_state->Voices.All())
    {
        m_state->ApplyVolume(voice);
    }
}

void SdlAudioDevice::SetListenerPaused(bool paused)
{
    AudioDevice::SetListenerPaused(paused);
    m_state->ListenerPaused = paused;
    for (const auto& [id, channel] : m_state->ChannelOf)
    {
        const Voice* voice = m_state->Voices.Find(id);
        if (paused)
        {
            Mix_Pause(channel);
        }
        else if (voice != nullptr && !voice->Paused)
        {
            Mix_Resume(channel);
        }
    }
}

void SdlAudioDevice::Update(float seconds)
{
    m_state->Voices.Advance(seconds, m_state->ListenerPaused, !m_state->Open);
    if (!m_state->Open)
    {
        return;
    }
    // The mixer knows when a clip really ended.
    for (auto it = m_state->ChannelOf.begin(); it != m_state->ChannelOf.end();)
    {
        const Voice* voice = m_state->Voices.Find(it->first);
        const bool paused = m_state->ListenerPaused || (voice != nullptr && voice->Paused);
        // A paused voice is kept whatever the mixer says of its channel. A voice already gone from
        // the table has its channel entry cleared here.
        if (voice == nullptr || (!paused && Mix_Playing(it->second) == 0))
        {
            m_state->Voices.Remove(it->first);
            it = m_state->ChannelOf.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

}  // namespace engine
