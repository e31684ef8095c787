/*
 * Paints the engine's rectangles, pictures and characters with SDL2, by one of three routes chosen
 * when the renderer is made. An offscreen renderer paints each call at once. A GPU window records
 * the calls between BeginFrame and EndFrame and repaints the whole frame at its end, and a CPU
 * window records them too but repaints only the areas that changed. All routes share one State,
 * which owns the SDL handles and the caches, and they end in the same Paint functions. Engine
 * coordinates grow upwards, so each place is turned over with the output height before SDL sees
 * it.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/render/PictureInfo.h"
#include "engine/sdl/FrameRecord.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine
{
namespace
{
// Rounds to the nearest byte after clamping, so 0.5 gives 127.5 and then 128, and a colour above
// 1.0 gives 255 instead of wrapping round in the cast.
Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0F));
}

SDL_Color ToSdl(Color c)
{
    return {Channel(c.R), Channel(c.G), Channel(c.B), Channel(c.A)};
}

// One font file opened at one size; the metrics the layout reads.
class SdlFont final : public Font
{
public:
    // Takes over the opened font and reads its metrics once, since the size does not change
    // afterwards. SDL_ttf gives the descent as a negative number below the baseline, so it is
    // negated: -5 is kept as 5.
    SdlFont(TTF_Font* font, int size)
        : m_font(font)
        , m_size(size)
        , m_ascent(static_cast<float>(TTF_FontAscent(font)))
        , m_descent(static_cast<float>(-TTF_FontDescent(font)))
        , m_lineHeight(static_cast<float>(TTF_FontLineSkip(font)))
    {
    }

    // The font library must still be running here, which is why State clears its fonts before it
    // calls TTF_Quit.
    ~SdlFont() override { TTF_CloseFont(m_font); }

    // A copy would close the same TTF_Font a second time.
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    [[nodiscard]] int PixelSize() const override { return m_size; }

    // Measures the character that is painted, not the one asked for, so the layout agrees with
    // GlyphOf. Characters the font lacks share the cache entry of their replacement.
    [[nodiscard]] float Advance(char32_t codepoint) const override
    {
        const char32_t shown = Shown(codepoint);
        const auto it = m_advances.find(shown);
        if (it != m_advances.end())
        {
            return it->second;
        }
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(m_font, shown, &minX, &maxX, &minY, &maxY, &advance) != 0)
        {
            // A character that cannot be measured takes no room, and the zero is cached like any
            // other advance.
            advance = 0;
        }
        const auto value = static_cast<float>(advance);
        m_advances.emplace(shown, value);
        return value;
    }

    // Both sides go through Shown, so the pair measured is the pair on screen.
    [[nodiscard]] float Kerning(char32_t left, char32_t right) const override
    {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(m_font, Shown(left), Shown(right)));
    }

    [[nodiscard]] float Ascent() const override { return m_ascent; }

    [[nodiscard]] float Descent() const override { return m_descent; }

    [[nodiscard]] float LineHeight() const override { return m_lineHeight; }

    // Characters the font lacks show as the replacement character (or "?").
    [[nodiscard]] char32_t Shown(char32_t codepoint) const
    {
        if (TTF_GlyphIsProvided32(m_font, codepoint) != 0)
        {
            return codepoint;
        }
        return TTF_GlyphIsProvided32(m_font, 0xFFFD) != 0 ? 0xFFFD : U'?';
    }

    [[nodiscard]] TTF_Font* Handle() const { return m_font; }

private:
    TTF_Font* m_font;
    int m_size;
    float m_ascent;
    float m_descent;
    float m_lineHeight;
    // Keyed by the shown character. It is mutable because Advance is const but fills it on first
    // use.
    mutable std::unordered_map<char32_t, float> m_advances;
};

// A character's picture in white, tinted at each draw. The texture belongs to State, whose
// destructor frees it; a null Image means it has not been made or could not be made.
struct Glyph
{
    SDL_Texture* Image = nullptr;
    int Width = 0;
    int Height = 0;
};

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture's area stretched to a whole-pixel size.
struct ScaledKey
{
    // Every field takes part in the ordering, so the same area at another size is another entry.
    // Texture ids count upwards, so copies of a freed texture are not mistaken for those of a
    // newer one; they simply age out.
    std::uint32_t TextureId = 0;
    int X = 0;
    int Y = 0;
    int SourceWidth = 0;
    int SourceHeight = 0;
    int Width = 0;
    int Height = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
    friend auto operator<=>(const ScaledKey&, const ScaledKey&) = default;
};

struct ScaledCopy
{
    SDL_Texture* Image = nullptr;  // made on the second frame that draws it
    // Set at every draw, even while Image is still null. That is how an entry remembers that its
    // size was seen in an earlier frame.
    std::uint64_t LastFrame = 0;
};

// Stretched copies are dropped when unused for this many frames, and none are made beyond the
// pixel budget (64 MB of copies).
constexpr std::uint64_t SCALED_KEEP_FRAMES = 120;
// A copy of 1280x720 takes 921,600 of these 16,777,216 pixels, so 18 of them fit.
constexpr std::int64_t SCALED_PIXEL_BUDGET = std::int64_t{16} * 1024 * 1024;

}  // namespace

// The renderer holds the owning reference and textures hold weak ones, so this state ends with the
// renderer even if the engine still keeps textures.
struct SdlRenderer::State
{
    SDL_Renderer* Renderer = nullptr;
    // The picture the software renderer paints into; null for a GPU window. It has to outlive
    // Renderer, which draws straight into its pixels.
    SDL_Surface* Offscreen = nullptr;
    // Borrowed: it is used for showing frames and is not destroyed here.
    SDL_Window* Window = nullptr;
    bool OwnsWindowRenderer = false;
    // Frames are recorded and painted at their end (windows), not painted as drawn (screenshots).
    bool Recording = false;
    // A window without a GPU: frames are painted on the CPU into the offscreen picture, only where
    // they changed, and only those parts are sent to the window.
    bool PaintsChangedAreas = false;
    // Recorded commands carry the id, not the SDL pointer. If a texture is freed before the frame
    // is painted, the lookup fails and PaintTexture skips the call.
    std::unordered_map<std::uint32_t, SDL_Texture*> Textures;
    // Textures without a transparent pixel, known only to a partial painter: drawn untinted in
    // alpha they are copied, not blended (the same pixels at a fraction of the cost).
    std::unordered_set<std::uint32_t> Opaque;
    std::uint32_t NextTexture = 0;
    std::map<std::string, std::filesystem::path, std::less<>> FontFiles;
    // One entry for each name and pixel size. The fonts are held by pointer, so the addresses
    // given out by GetFont and used as keys in Glyphs stay the same while the map grows.
    std::map<std::pair<std::string, int>, std::unique_ptr<SdlFont>, std::less<>> Fonts;
    // Holds names, not sizes, so a font that fails is reported once instead of at every request.
    std::set<std::string, std::less<>> FailedFonts;
    std::map<std::pair<const Font*, char32_t>, Glyph> Glyphs;
    // Window frames are recorded and painted at their end.
    FrameRecord Record;
    // The software renderer stretches a picture pixel by pixel at every draw; a picture drawn at the
    // same size in two frames is stretched once into a copy of that size and blitted from then on.
    bool Software = false;
    std::map<ScaledKey, ScaledCopy> Scaled;
    // The summed width times height of the copies that have an Image, compared with
    // SCALED_PIXEL_BUDGET. It must change together with the making and destroying of copies.
    std::int64_t ScaledPixels = 0;
    // Counts ended frames for the copy cache. Skipped frames do not advance it, so an idle window
    // keeps its copies.
    std::uint64_t FrameNumber = 0;
    std::uint64_t Painted = 0;
    std::uint64_t Skipped = 0;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The order matters. Destroying a renderer frees its textures, so they go first while their
    // pointers are still valid. The software renderer goes before the surface it paints into.
    ~State()
    {
        for (auto& [key, copy] : Scaled)
        {
            SDL_DestroyTexture(copy.Image);
        }
        for (auto& [key, glyph] : Glyphs)
        {
            SDL_DestroyTexture(glyph.Image);
        }
        for (auto& [id, texture] : Textures)
        {
            SDL_DestroyTexture(texture);
        }
        // Cleared by hand because members are destroyed only after this body, when TTF_Quit would
        // already have run.
        Fonts.clear();
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Offscreen);
        TTF_Quit();
    }

    // SDL is asked at each call, so a resized output is followed. It answers for the current
    // render target, so call this only while the frame's own target is set, not a stretched
    // copy's.
    [[nodiscard]] float Height() const
    {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(Renderer, &w, &h);
        return static_cast<float>(h);
    }

    // SDL counts rows from the top.
    [[nodiscard]] SDL_FRect ToSdl(const Rect& area) const
    {
        // The top edge is the engine's Y plus the height, counted from the other end: with 720
        // rows, a rectangle at Y 100 and 50 high starts at row 720 - 150 = 570.
        return {area.X, Height() - (area.Y + area.Height), area.Width, area.Height};
    }
};

namespace
{
// Keeps the SDL copy of a texture alive as long as the engine's texture; the renderer may be gone
// first, which has then freed it already.
struct TextureHolder
{
    // The part the engine sees. TextureFromSurface hands out a pointer to it that shares ownership
    // of the whole holder.
    Texture Public;
    // Weak, so that a texture kept by the engine does not keep the renderer alive.
    std::weak_ptr<SdlRenderer::State> Owner;

    TextureHolder() = default;
    TextureHolder(const TextureHolder&) = delete;
    TextureHolder& operator=(const TextureHolder&) = delete;

    ~TextureHolder()
    {
        if (const auto state = Owner.lock())
        {
            const auto it = state->Textures.find(Public.BackendId);
            if (it != state->Textures.end())
            {
                SDL_DestroyTexture(it->second);
                state->Textures.erase(it);
                state->Opaque.erase(Public.BackendId);
            }
        }
    }
};

// Whether a renderer SDL calls accelerated paints through a rasteriser on the CPU (a GL driver
// with no GPU behind it, as under a virtual display).
bool PaintsOnTheCpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    // When SDL cannot describe the renderer it counts as a CPU one, which sends CreateForWindow to
    // the partial painter.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    {
        return true;
    }
    // A test for the prefix, so it covers SDL's "opengl" and "opengles2" alike. Other accelerated
    // renderers are taken to have a GPU.
    if (std::string_view(info.name).rfind("opengl", 0) != 0)
    {
        return false;
    }
    // The GL renderer leaves its context current; its name says whether a GPU is behind it.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    // Looked up at run time, so the program needs no link to a GL library for this one call.
    // Without the function or a name, the renderer is kept as a GPU one.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr)
    {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    // Searched for anywhere in the text, because drivers add details such as versions around the
    // name.
    for (const std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    {
        if (text.find(rasteriser) != std::string_view::npos)
        {
            return true;
        }
    }
    return false;
}

// Whether no pixel of the picture lets anything under it show.
bool IsOpaque(SDL_Surface& picture)
{
    // Converted so that alpha is the top byte of each pixel, whatever the file's format was. If
    // that fails the answer is false, which only costs speed: the picture is then blended.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0)
    {
        return false;
    }
    bool opaque = true;
    // The break below leaves only the inner loop, so the outer one tests the flag as well and
    // stops at the first pixel that is not opaque.
    for (int y = 0; y < argb->h && opaque; ++y)
    {
        // The pitch is counted in bytes and may include padding after the last pixel, so rows are
        // found by bytes and not by width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels)
                                                          + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
        {
            if ((row[x] >> 24U) != 0xFFU)
            {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb.get());
    return opaque;
}

bool InitLibraries()
{
    if (TTF_Init() != 0)
    {
        log::Error("Cannot start the font library: {}", TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

// Expects a state whose SDL renderer was made. The Create functions return null on failure and do
// not get as far as this.
SdlRenderer::SdlRenderer(Key /*key*/, std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

SdlRenderer::~SdlRenderer() = default;

// Makes the renderer that paints each call at once into a surface in memory. It is also the base
// of the partial painter, which only switches recording on afterwards.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height)
{
    if (!InitLibraries())
    {
        return nullptr;
    }
    auto state = std::make_shared<State>();
    state->Offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (state->Offscreen != nullptr)
    {
        state->Renderer = SDL_CreateSoftwareRenderer(state->Offscreen);
        state->Software = true;
    }
    // Covers both failures, since without a surface no renderer was attempted. Whatever was made
    // is freed with the state on return.
    if (state->Renderer == nullptr)
    {
        log::Error("Cannot make an offscreen picture of {}x{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // Blending is the resting mode. Painters that switch it off for an opaque fill must switch it
    // back, or later translucent fills would overwrite what is under them.
    SDL_SetRenderDrawBlendMode(state->Renderer, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderer>(Key{}, std::move(state));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window)
{
    if (!InitLibraries())
    {
        return nullptr;
    }
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The accelerated renderer has to go before the fallback is used: SDL does not allow a
    // window's surface, which PaintChangedAreas draws to, to be combined with a renderer on that
    // window.
    if (accelerated == nullptr || PaintsOnTheCpu(accelerated))
    {
        SDL_DestroyRenderer(accelerated);
        // No GPU: painting only what changed with SDL's software renderer costs far less than
        // a whole frame through a rasteriser that emulates one.
        int width = 0;
        // The picture gets the window's size at this moment. If the window is resized later, the
        // picture keeps its size and is stretched when shown.
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        auto renderer = CreatePartialPainter(width, height);
        if (renderer)
        {
            renderer->m_state->Window = window;
        }
        return renderer;
    }
    auto state = std::make_shared<State>();
    state->Window = window;
    state->Recording = true;
    state->Renderer = accelerated;
    state->OwnsWindowRenderer = true;
    SDL_SetRenderDrawBlendMode(state->Renderer, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderer>(Key{}, std::move(state));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreatePartialPainter(int width, int height)
{
    auto renderer = CreateOffscreen(width, height);
    if (renderer)
    {
        State& state = *renderer->m_state;
        // The surface has an alpha channel, so SDL would blend it into the window by default. It
        // holds finished pixels, which are to be copied as they are.
        SDL_SetSurfaceBlendMode(state.Offscreen, SDL_BLENDMODE_NONE);
        state.Recording = true;
        state.PaintsChangedAreas = true;
    }
    return renderer;
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::filesystem::path& file, std::string name)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
    {
        log::Warning("Picture \"{}\" cannot be read: {}", name, file.generic_string());
        return nullptr;
    }
    return TextureFromBytes(*bytes, std::move(name));
}

// Returns null, with a warning in the log, when the picture is too large or cannot be decoded. The
// name serves those messages and the texture's Name.
std::shared_ptr<Texture> SdlRenderer::TextureFromBytes(const std::string& bytes, std::string name)
{
    // Decoding allocates by the header's size, so the size is checked first.
    if (const Result<void> fits = CheckPictureSize(bytes); !fits.Ok())
    {
        log::Warning("Picture \"{}\" not decoded: {}", name, fits.Error());
        return nullptr;
    }
    // The stream reads the caller's bytes without copying them, which is enough because decoding
    // ends within this call. The 1 makes IMG_Load_RW close the stream, also when it fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return TextureFromSurface(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr, std::move(name));
}

// Takes over the surface at once, so every return frees it. Null is accepted and reported as a
// failed decode, which lets TextureFromBytes pass on the loader's result unchecked.
std::shared_ptr<Texture> SdlRenderer::TextureFromSurface(SDL_Surface* decoded, std::string name)
{
    SurfacePtr surface(decoded);
    if (!surface)
    {
        log::Warning("Picture \"{}\" cannot be decoded: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_state->Renderer, surface.get());
    if (texture == nullptr)
    {
        log::Warning("Picture \"{}\" cannot be made a texture: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto holder = std::make_shared<TextureHolder>();
    holder->Public.Name = std::move(name);
    holder->Public.Width = surface->w;
    holder->Public.Height = surface->h;
    holder->Public.BackendId = ++m_state->NextTexture;
    holder->Owner = m_state;
    m_state->Textures.emplace(holder->Public.BackendId, texture);
    // Looks at every pixel until one is not opaque, so it is done only for the painter that gains
    // from it, and once at loading instead of at each draw.
    if (m_state->PaintsChangedAreas && IsOpaque(*surface))
    {
        m_state->Opaque.insert(holder->Public.BackendId);
    }
    // Points at Public but shares ownership of the holder, so releasing the last reference to the
    // texture runs ~TextureHolder and frees the SDL copy.
    return {holder, &holder->Public};
}

// Only notes the file; it is opened by GetFont. Forgetting an earlier failure lets the name be
// tried again. Sizes already open keep the file they came from.
void SdlRenderer::RegisterFont(std::string name, std::filesystem::path file)
{
    m_state->FailedFonts.erase(name);
    m_state->FontFiles[std::move(name)] = std::move(file);
}

// The font stays owned by the renderer, and the pointer holds until the renderer is destroyed.
// Null means an unknown name or a file that could not be opened.
const Font* SdlRenderer::GetFont(std::string_view name, int pixelSize)
{
    const auto key = std::make_pair(std::string(name), pixelSize);
    if (const auto it = m_state->Fonts.find(key); it != m_state->Fonts.end())
    {
        return it->second.get();
    }
    // Asked after the open fonts, so a failure at one size leaves the sizes already open usable
    // but stops new ones until the name is registered again.
    if (m_state->FailedFonts.contains(name))
    {
        return nullptr;
    }
    const auto file = m_state->FontFiles.find(name);
    if (file == m_state->FontFiles.end())
    {
        log::Warning("Font \"{}\" is not known", name);
        m_state->FailedFonts.emplace(name);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file->second.c_str(), pixelSize);
    if (font == nullptr)
    {
        log::Warning("Font \"{}\" cannot be decoded: {}", name, TTF_GetError());
        m_state->FailedFonts.emplace(name);
        return nullptr;
    }
    // Set before any character is measured or drawn, so that cached advances and glyph pictures
    // come from the same hinting.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto& slot = m_state->Fonts[key];
    slot = std::make_unique<SdlFont>(font, pixelSize);
    return slot.get();
}

Vec2 SdlRenderer::OutputSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_state->Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

namespace
{
void PaintClear(SdlRenderer::State& state, Color clear);
void PaintFill(SdlRenderer::State& state, const ScreenRect& where, Color color);
void PaintTexture(SdlRenderer::State& state,
                  std::uint32_t textureId,
                  const Rect& source,
                  const ScreenRect& where,
                  Color tint);
void PaintGlyph(SdlRenderer::State& state, const Font& font, char32_t codepoint, Vec2 baseline, Color color);

bool Records(const SdlRenderer::State& state)
{
    return state.Recording;
}

PixelArea CommandBounds(SdlRenderer::State& state, const DrawCommand& command);

// Goes to bytes and back, so colours that paint alike become equal: 0.5 and 0.501 both round to
// 128.
Color ToBytes(Color c)
{
    const SDL_Color b = ToSdl(c);
    return Color::FromBytes(b.r, b.g, b.b, b.a);
}

// The call as the software renderer paints it: it truncates unturned rectangles to whole pixels,
// rounds a glyph's place and paints colours as bytes. Calls that paint the same pixels then
// compare equal, so a pulse that moved less than a pixel paints nothing.
DrawCommand AsPainted(const SdlRenderer::State& state, DrawCommand command)
{
    command.Tint = ToBytes(command.Tint);
    const float height = state.Height();
    if (command.Kind == DrawCommand::Kinds::Glyph && command.GlyphFont != nullptr)
    {
        const float ascent = command.GlyphFont->Ascent();
        // The rounding is the one GlyphArea does, carried back to engine coordinates. With height
        // 720, ascent 20 and a baseline at 99.7, the top row is 600.3, rounded to 600, and the
        // baseline becomes 100, which leads to row 600 again.
        command.Baseline = {static_cast<float>(std::lround(command.Baseline.X)),
                            height - ascent
                                - static_cast<float>(std::lround(height - command.Baseline.Y - ascent))};
    }
    // Turned or flipped rectangles keep their fractions, because they are painted by other SDL
    // calls than the plain ones.
    const bool unturned = command.Where.Rotation == 0.0F && !command.Where.FlipX && !command.Where.FlipY;
    if ((command.Kind == DrawCommand::Kinds::Fill || command.Kind == DrawCommand::Kinds::Texture) && unturned)
    {
        // Truncation is done in SDL's coordinates and then turned back. With height 720, Y 100.4
        // and a height of 50, the top is 569.6, cut to 569, so Y becomes 101. A side shorter than
        // one pixel becomes 0, and the painters skip it.
        const SDL_FRect to = state.ToSdl(command.Where.Area);
        const auto x = static_cast<float>(static_cast<int>(to.x));
        const auto y = static_cast<float>(static_cast<int>(to.y));
        const auto w = static_cast<float>(static_cast<int>(to.w));
        const auto h = static_cast<float>(static_cast<int>(to.h));
        command.Where.Area = {x, height - (y + h), w, h};
        // The pivot plays no part without a turn or flip, so it is cleared to keep it from making
        // equal calls look different.
        command.Where.Pivot = {};
    }
    return command;
}

void AddToRecord(SdlRenderer::State& state, const DrawCommand& command)
{
    // A GPU window repaints whole frames, so its commands are kept as given and without bounds.
    if (!state.PaintsChangedAreas)
    {
        state.Record.Add(command);
        return;
    }
    const DrawCommand painted = AsPainted(state, command);
    // The bounds come from the rounded command, so they describe the pixels that will be painted.
    // For a glyph this may already make its texture.
    state.Record.Add(painted, CommandBounds(state, painted));
}
}  // namespace

// Starts a frame. In the recorded routes the clear becomes the first command, so every repainted
// area is wiped before anything else is drawn in it.
void SdlRenderer::BeginFrame(Color clear)
{
    if (Records(*m_state))
    {
        m_state->Record.Begin();
        DrawCommand command;
        command.Kind = DrawCommand::Kinds::Clear;
        command.Tint = clear;
        AddToRecord(*m_state, command);
        return;
    }
    PaintClear(*m_state, clear);
}

void SdlRenderer::FillRect(const ScreenRect& where, Color color)
{
    if (Records(*m_state))
    {
        DrawCommand command;
        command.Kind = DrawCommand::Kinds::Fill;
        command.Tint = color;
        command.Where = where;
        AddToRecord(*m_state, command);
        return;
    }
    PaintFill(*m_state, where, color);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& source, const ScreenRect& where, Color tint)
{
    if (Records(*m_state))
    {
        DrawCommand command;
        command.Kind = DrawCommand::Kinds::Texture;
        command.Tint = tint;
        command.Where = where;
        command.Source = source;
        // Only the id is kept, so the Texture object need not live until EndFrame; without it,
        // though, the call paints nothing.
        command.TextureId = texture.BackendId;
        AddToRecord(*m_state, command);
        return;
    }
    PaintTexture(*m_state, texture.BackendId, source, where, tint);
}

void SdlRenderer::DrawGlyph(const Font& font, char32_t codepoint, Vec2 baseline, Color color)
{
    if (Records(*m_state))
    {
        DrawCommand command;
        command.Kind = DrawCommand::Kinds::Glyph;
        command.Tint = color;
        // The address is kept and used in EndFrame, so the font must live that long. Fonts from
        // GetFont live as long as the renderer.
        command.GlyphFont = &font;
        command.Codepoint = codepoint;
        command.Baseline = baseline;
        AddToRecord(*m_state, command);
        return;
    }
    PaintGlyph(*m_state, font, codepoint, baseline, color);
}

namespace
{
// The clear colour's own alpha is ignored and 255 is used, so the background is opaque.
void PaintClear(SdlRenderer::State& state, Color clear)
{
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(state.Renderer, c.r, c.g, c.b, 255);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(state.Renderer, &clip);
    // No clip means a whole frame. PaintChangedAreas sets a clip for each area, and clearing
    // everything there would wipe the parts of the picture it does not repaint.
    if (SDL_RenderIsClipEnabled(state.Renderer) == SDL_FALSE)
    {
        SDL_RenderClear(state.Renderer);
        return;
    }
    // A clear ignores the clip, so a partial repaint fills its area instead.
    SDL_SetRenderDrawBlendMode(state.Renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(state.Renderer, &clip);
    SDL_SetRenderDrawBlendMode(state.Renderer, SDL_BLENDMODE_BLEND);
}

// The corners of a turned rectangle in SDL's pixels (rows from the top).
std::array<SDL_FPoint, 4> TurnedCorners(const SdlRenderer::State& state, const ScreenRect& where)
{
    // Pivot is a fraction of the area and Rotation is in degrees, counter-clockwise. An area of
    // 100x50 at the origin with pivot 0.5, 0.5 turns about (50, 25); at 90 degrees its corner (0,
    // 0) goes to (75, -25).
    const Rect& a = where.Area;
    const Vec2 pivot{a.X + where.Pivot.X * a.Width, a.Y + where.Pivot.Y * a.Height};
    const float radians = where.Rotation * 3.14159265358979F / 180.0F;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float height = state.Height();
    const Vec2 corners[4] = {
        {a.X, a.Y}, {a.X + a.Width, a.Y}, {a.X + a.Width, a.Y + a.Height}, {a.X, a.Y + a.Height}};
    std::array<SDL_FPoint, 4> turned{};
    for (std::size_t i = 0; i < turned.size(); ++i)
    {
        const Vec2 d = corners[i] - pivot;
        const Vec2 p{pivot.X + d.X * cs - d.Y * sn, pivot.Y + d.X * sn + d.Y * cs};
        // Rows are turned over only after the rotation; doing it before would reverse the
        // direction of the turn.
        turned[i] = {p.X, height - p.Y};
    }
    return turned;
}

void PaintFill(SdlRenderer::State& state, const ScreenRect& where, Color color)
{
    const SDL_Color c = ToSdl(color);
    // Nothing would show, so no SDL call is made. The same holds for widths and heights that
    // AsPainted cut to 0.
    if (c.a == 0 || where.Area.Width <= 0.0F || where.Area.Height <= 0.0F)
    {
        return;
    }
    if (where.Rotation == 0.0F)
    {
        // An opaque fill blended gives what a plain one does, at a higher cost.
        const bool plain = state.PaintsChangedAreas && c.a == 255;
        SDL_SetRenderDrawColor(state.Renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect rect = state.ToSdl(where.Area);
        if (plain)
        {
            SDL_SetRenderDrawBlendMode(state.Renderer, SDL_BLENDMODE_NONE);
        }
        SDL_RenderFillRectF(state.Renderer, &rect);
        if (plain)
        {
            SDL_SetRenderDrawBlendMode(state.Renderer, SDL_BLENDMODE_BLEND);
        }
        return;
    }
    // A turned rectangle as two triangles.
    const std::array<SDL_FPoint, 4> corners = TurnedCorners(state, where);
    SDL_Vertex vertices[4];
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        vertices[i] = {corners[i], c, {0.0F, 0.0F}};
    }
    // The corners run round the rectangle in order, so both triangles share the diagonal from 0 to
    // 2 and together cover it once.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(state.Renderer, nullptr, vertices, 4, indices, 6);
}

// The picture's area already stretched to the size the software renderer paints it at, or null
// when it is drawn unstretched, seen for the first time, or over the budget.
SDL_Texture* ScaledCopyOf(SdlRenderer::State& state,
                          std::uint32_t textureId,
                          SDL_Texture* image,
                          const SDL_Rect& from,
                          const SDL_FRect& to)
{
    // The software renderer paints at the truncated size.
    const int width = static_cast<int>(to.w);
    const int height = static_cast<int>(to.h);
    // A GPU stretches at no such cost, so copies serve the software renderer only. A draw at the
    // source's own size needs none.
    if (!state.Software || width <= 0 || height <= 0 || (width == from.w && height == from.h))
    {
        return nullptr;
    }
    const ScaledKey key{textureId, from.x, from.y, from.w, from.h, width, height};
    const auto [it, first] = state.Scaled.try_emplace(key);
    ScaledCopy& copy = it->second;
    // Only an earlier frame counts. Drawn twice in frame 7, a size is still new both times; drawn
    // again in frame 8, it counts as seen and the copy is made. A size that changes at every frame
    // therefore makes no copies.
    const bool seenBefore = !first && copy.LastFrame != state.FrameNumber;
    copy.LastFrame = state.FrameNumber;
    // A partial repaint stretches from copies from the first frame on: a stretch clipped to an
    // area may pick other source pixels than the whole stretch did.
    if (copy.Image != nullptr || (!seenBefore && !state.PaintsChangedAreas))
    {
        return copy.Image;
    }
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    // The entry stays without an image, so a later draw tries again once old copies have made
    // room.
    if (state.ScaledPixels + pixels > SCALED_PIXEL_BUDGET)
    {
        return nullptr;
    }
    // Target access is needed because the picture is drawn into this texture below.
    copy.Image =
        SDL_CreateTexture(state.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy.Image == nullptr)
    {
        return nullptr;
    }
    // Stretched as it is, alpha included; tint and blending apply when the copy is drawn.
    SDL_Texture* target = SDL_GetRenderTarget(state.Renderer);
    SDL_SetRenderTarget(state.Renderer, copy.Image);
    // PaintTexture has already put its tint on the image, so the tint is reset here; otherwise the
    // copy would keep it and later draws would tint it twice. Without blending, the alpha is
    // written as it is and not mixed with the new texture's contents.
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(image, 255, 255, 255);
    SDL_SetTextureAlphaMod(image, 255);
    SDL_RenderCopy(state.Renderer, image, &from, nullptr);
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    // The former target must be back before anything else is painted, or the frame's remaining
    // calls would land in the copy.
    SDL_SetRenderTarget(state.Renderer, target);
    SDL_SetTextureBlendMode(copy.Image, SDL_BLENDMODE_BLEND);
    state.ScaledPixels += pixels;
    return copy.Image;
}

// Ends a frame of the stretched-copy cache: copies no frame drew for a while go.
void AgeScaledCopies(SdlRenderer::State& state)
{
    ++state.FrameNumber;
    // The whole map is walked only once in 120 frames. A copy last drawn in frame 10 survives the
    // walk at 120, being 110 frames old, and goes at 240.
    if (state.FrameNumber % SCALED_KEEP_FRAMES != 0)
    {
        return;
    }
    for (auto it = state.Scaled.begin(); it != state.Scaled.end();)
    {
        if (state.FrameNumber - it->second.LastFrame > SCALED_KEEP_FRAMES)
        {
            // Entries that were only noted have no image and were not counted, so nothing is taken
            // off the budget for them.
            if (it->second.Image != nullptr)
            {
                SDL_DestroyTexture(it->second.Image);
                state.ScaledPixels -= static_cast<std::int64_t>(it->first.Width) * it->first.Height;
            }
            it = state.Scaled.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void PaintTexture(SdlRenderer::State& state,
                  std::uint32_t textureId,
                  const Rect& source,
                  const ScreenRect& where,
                  Color tint)
{
    const auto it = state.Textures.find(textureId);
    const SDL_Color c = ToSdl(tint);
    // An id that is no longer known belongs to a texture freed since the call was recorded, and is
    // passed over.
    if (it == state.Textures.end() || c.a == 0 || where.Area.Width <= 0.0F || where.Area.Height <= 0.0F)
    {
        return;
    }
    SDL_Texture* image = it->second;
    SDL_SetTextureColorMod(image, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(image, c.a);
    // The source area is rounded to whole pixels, which also makes it usable as a cache key. A
    // side below half a pixel rounds to 0 and nothing is painted.
    const SDL_Rect from{static_cast<int>(std::lround(source.X)), static_cast<int>(std::lround(source.Y)),
                        static_cast<int>(std::lround(source.Width)),
                        static_cast<int>(std::lround(source.Height))};
    if (from.w <= 0 || from.h <= 0)
    {
        return;
    }
    const SDL_FRect to = state.ToSdl(where.Area);
    if (where.Rotation == 0.0F && !where.FlipX && !where.FlipY)
    {
        SDL_Texture* copy = ScaledCopyOf(state, textureId, image, from, to);
        SDL_Texture* painted = copy != nullptr ? copy : image;
        // Set again because a copy is a texture of its own and still carries the tint of its last
        // draw.
        SDL_SetTextureColorMod(painted, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(painted, c.a);
        // Opaque is keyed by the original's id but serves the copy as well, since stretching
        // opaque pixels gives opaque ones.
        const bool plain = c.a == 255 && state.Opaque.contains(textureId);
        if (plain)
        {
            SDL_SetTextureBlendMode(painted, SDL_BLENDMODE_NONE);
        }
        // A copy holds nothing but the wanted area, so it is drawn whole; the original needs the
        // source rectangle.
        SDL_RenderCopyF(state.Renderer, painted, copy != nullptr ? nullptr : &from, &to);
        if (plain)
        {
            // Put back because the same texture may be drawn with a translucent tint next, which
            // has to blend.
            SDL_SetTextureBlendMode(painted, SDL_BLENDMODE_BLEND);
        }
        return;
    }
    // SDL wants the turning point in pixels from the top left corner of the target. A Pivot.Y of
    // 0.25 in a height of 100 lies 25 above the bottom, which is 75 from the top.
    const SDL_FPoint centre{where.Pivot.X * to.w, (1.0F - where.Pivot.Y) * to.h};
    const int flip = (where.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (where.FlipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on its downward y axis.
    SDL_RenderCopyExF(state.Renderer, image, &from, &to, -static_cast<double>(where.Rotation), &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// The character's picture, made on first use; null when the font cannot draw it.
const Glyph* GlyphOf(SdlRenderer::State& state, const SdlFont& font, char32_t codepoint)
{
    const char32_t shown = font.Shown(codepoint);
    // Adds an empty entry on first use. If making the picture fails, Image stays null and the next
    // call tries again.
    auto& glyph = state.Glyphs[{&font, shown}];
    if (glyph.Image == nullptr)
    {
        // Drawn in white because SDL's colour tint multiplies: white times the tint is the tint,
        // so one picture serves every text colour.
        SurfacePtr surface(TTF_RenderGlyph32_Blended(font.Handle(), shown, SDL_Color{255, 255, 255, 255}));
        if (!surface)
        {
            return nullptr;
        }
        glyph.Image = SDL_CreateTextureFromSurface(state.Renderer, surface.get());
        glyph.Width = surface->w;
        glyph.Height = surface->h;
        if (glyph.Image == nullptr)
        {
            return nullptr;
        }
        SDL_SetTextureBlendMode(glyph.Image, SDL_BLENDMODE_BLEND);
    }
    return &glyph;
}

// Where a glyph's picture lands: its top row is the font's ascent above the baseline.
SDL_Rect GlyphArea(const SdlRenderer::State& state, const Font& font, const Glyph& glyph, Vec2 baseline)
{
    // PaintGlyph and CommandBounds both use this, so the bounds recorded for a glyph agree with
    // where it is painted. A glyph must not be placed in any other way.
    return {static_cast<int>(std::lround(baseline.X)),
            static_cast<int>(std::lround(state.Height() - baseline.Y - font.Ascent())), glyph.Width,
            glyph.Height};
}

void PaintGlyph(SdlRenderer::State& state, const Font& font, char32_t codepoint, Vec2 baseline, Color color)
{
    // Only fonts made by this renderer have a handle to draw with; any other Font paints nothing.
    const auto* sdlFont = dynamic_cast<const SdlFont*>(&font);
    const SDL_Color c = ToSdl(color);
    if (sdlFont == nullptr || c.a == 0)
    {
        return;
    }
    const Glyph* glyph = GlyphOf(state, *sdlFont, codepoint);
    if (glyph == nullptr)
    {
        return;
    }
    // The picture is shared by all uses of the character, so the colour is set before every draw.
    SDL_SetTextureColorMod(glyph->Image, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(glyph->Image, c.a);
    const SDL_Rect to = GlyphArea(state, font, *glyph, baseline);
    SDL_RenderCopy(state.Renderer, glyph->Image, nullptr, &to);
}

// Whole pixels around an area, a pixel wider on every side for the renderers' rounding.
PixelArea Around(float x0, float y0, float x1, float y1)
{
    // For an x range of 10.2 to 20.5, left is 9 and the width is 21 + 1 - 9 = 13, which covers
    // columns 9 to 21.
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

// A flip mirrors the picture within its area and so does not change the bounds; only a turn needs
// the corners.
PixelArea ScreenBounds(const SdlRenderer::State& state, const ScreenRect& where)
{
    if (where.Rotation == 0.0F)
    {
        const SDL_FRect to = state.ToSdl(where.Area);
        return Around(to.x, to.y, to.x + to.w, to.y + to.h);
    }
    const std::array<SDL_FPoint, 4> corners = TurnedCorners(state, where);
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const SDL_FPoint& p : corners)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Around(x0, y0, x1, y1);
}

// The pixels a call may touch; nothing for a call that paints nothing.
PixelArea CommandBounds(SdlRenderer::State& state, const DrawCommand& command)
{
    switch (command.Kind)
    {
        case DrawCommand::Kinds::Clear:
            // Needs the offscreen picture, which exists whenever PaintsChangedAreas is set, and
            // AddToRecord calls this function only then.
            return {0, 0, state.Offscreen->w, state.Offscreen->h};
        case DrawCommand::Kinds::Fill:
        case DrawCommand::Kinds::Texture:
            return ScreenBounds(state, command.Where);
        case DrawCommand::Kinds::Glyph:
        {
            const auto* font = dynamic_cast<const SdlFont*>(command.GlyphFont);
            const Glyph* glyph = font != nullptr ? GlyphOf(state, *font, command.Codepoint) : nullptr;
            if (glyph == nullptr)
            {
                return {};
            }
            const SDL_Rect to = GlyphArea(state, *font, *glyph, command.Baseline);
            // The same one-pixel margin as in Around.
            return {to.x - 1, to.y - 1, to.w + 2, to.h + 2};
        }
    }
    return {};
}

// Replays one recorded command through the painters that the immediate route calls directly. Both
// recorded routes use it.
void Paint(SdlRenderer::State& state, const DrawCommand& command)
{
    switch (command.Kind)
    {
        case DrawCommand::Kinds::Clear:
            PaintClear(state, command.Tint);
            break;
        case DrawCommand::Kinds::Fill:
            PaintFill(state, command.Where, command.Tint);
            break;
        case DrawCommand::Kinds::Texture:
            PaintTexture(state, command.TextureId, command.Source, command.Where, command.Tint);
            break;
        case DrawCommand::Kinds::Glyph:
            PaintGlyph(state, *command.GlyphFont, command.Codepoint, command.Baseline, command.Tint);
            break;
    }
}
}  // namespace

namespace
{
// Paints the recorded frame only where it differs from the one on screen, and sends only those
// parts to the window.
void PaintChangedAreas(SdlRenderer::State& state)
{
    const PixelArea screen{0, 0, state.Offscreen->w, state.Offscreen->h};
    const std::vector<PixelArea> areas = state.Record.ChangedAreas(screen);
    const std::vector<DrawCommand>& frame = state.Record.Frame();
    const std::vector<PixelArea>& bounds = state.Record.Bounds();
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelArea& area : areas)
    {
        const SDL_Rect clip{area.X, area.Y, area.W, area.H};
        // The clip keeps each repaint inside its area, so a command that reaches beyond it cannot
        // be blended a second time onto pixels that were not wiped.
        SDL_RenderSetClipRect(state.Renderer, &clip);
        for (std::size_t i = 0; i < frame.size(); ++i)
        {
            // The bounds stand at the same index as their command. Every command that touches the
            // area is painted in recorded order, changed or not, because the clear wipes the
            // unchanged ones there too.
            if (bounds[i].Overlaps(area))
            {
                Paint(state, frame[i]);
            }
        }
        rects.push_back(clip);
    }
    SDL_RenderSetClipRect(state.Renderer, nullptr);
    // SDL may hold draw calls back in a queue; they have to reach the offscreen pixels before
    // those are copied below.
    SDL_RenderFlush(state.Renderer);
    SDL_Surface* shown = state.Window != nullptr ? SDL_GetWindowSurface(state.Window) : nullptr;
    if (shown == nullptr || rects.empty())
    {
        return;
    }
    // The window was resized, so the changed rectangles no longer match its pixels and the whole
    // picture is stretched over it.
    if (shown->w != state.Offscreen->w || shown->h != state.Offscreen->h)
    {
        SDL_BlitScaled(state.Offscreen, nullptr, shown, nullptr);
        SDL_UpdateWindowSurface(state.Window);
        return;
    }
    for (SDL_Rect& rect : rects)
    {
        // SDL_BlitSurface writes the clipped result into the target rectangle, so it gets a copy
        // and the list stays intact for the update below.
        SDL_Rect to = rect;
        SDL_BlitSurface(state.Offscreen, &rect, shown, &to);
    }
    SDL_UpdateWindowSurfaceRects(state.Window, rects.data(), static_cast<int>(rects.size()));
}
}  // namespace

void SdlRenderer::EndFrame()
{
    if (Records(*m_state))
    {
        State& state = *m_state;
        // Nothing is presented for an unchanged frame, so this return does not wait for the
        // display as a synchronised present can. The caller's loop cannot rely on EndFrame for its
        // pace.
        if (!state.Record.NeedsPaint())
        {
            ++state.Skipped;
            return;
        }
        if (state.PaintsChangedAreas)
        {
            PaintChangedAreas(state);
            state.Record.Shown();
            ++state.Painted;
            AgeScaledCopies(state);
            return;
        }
        // The whole frame is painted, because SDL does not promise that the back buffer keeps its
        // contents after a present.
        for (const DrawCommand& command : state.Record.Frame())
        {
            Paint(state, command);
        }
        SDL_RenderPresent(state.Renderer);
        state.Record.Shown();
        ++state.Painted;
        AgeScaledCopies(state);
        return;
    }
    // The immediate route has painted everything by now. What remains is to age the copies and, if
    // a window was given, to show the picture stretched to its size.
    AgeScaledCopies(*m_state);
    if (m_state->Window != nullptr)
    {
        if (SDL_Surface* shown = SDL_GetWindowSurface(m_state->Window))
        {
            SDL_BlitScaled(m_state->Offscreen, nullptr, shown, nullptr);
            SDL_UpdateWindowSurface(m_state->Window);
        }
    }
}

void SdlRenderer::Invalidate()
{
    m_state->Record.Invalidate();
}

// Counts only recorded frames, as does SkippedFrames; a renderer that paints at once leaves both
// at 0.
std::uint64_t SdlRenderer::PaintedFrames() const
{
    return m_state->Painted;
}

std::uint64_t SdlRenderer::SkippedFrames() const
{
    return m_state->Skipped;
}

// Has an effect only for renderers with an offscreen picture; a GPU renderer stays with the window
// it was made for. Null ends the showing, since both places that use Window test it.
void SdlRenderer::ShowIn(SDL_Window* window)
{
    if (m_state->Offscreen != nullptr)
    {
        m_state->Window = window;
    }
}

// Gives four bytes a pixel in the order red, green, blue, alpha, with the top row first and no
// padding. On failure Pixels is empty while the size stays set, so callers must test Pixels.
RgbaPicture SdlRenderer::ReadPixels() const
{
    RgbaPicture picture;
    const Vec2 size = OutputSize();
    picture.Width = static_cast<int>(size.X);
    picture.Height = static_cast<int>(size.Y);
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height)
                          * 4U);
    if (SDL_RenderReadPixels(m_state->Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Pixels.data(),
                             picture.Width * 4)
        != 0)
    {
        log::Error("Cannot read the painted frame: {}", SDL_GetError());
        picture.Pixels.clear();
    }
    return picture;
}

bool SdlRenderer::SavePng(const std::filesystem::path& file) const
{
    // The surface made below uses these pixels without copying them, so the picture is declared
    // first and outlives it.
    RgbaPicture picture = ReadPixels();
    if (picture.Pixels.empty())
    {
        return false;
    }
    // Saved without alpha: every painted pixel is opaque.
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(picture.Pixels.data(), picture.Width, picture.Height,
                                                       32, picture.Width * 4, SDL_PIXELFORMAT_RGBA32));
    SurfacePtr rgb(rgba ? SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
    if (!rgb || IMG_SavePNG(rgb.get(), file.c_str()) != 0)
    {
        log::Error("Cannot write the screenshot {}: {}", file.generic_string(), IMG_GetError());
        return false;
    }
    return true;
}

// Needs no renderer, as it decodes into plain memory. An unreadable file and an undecodable one
// both give no picture and a warning.
std::optional<RgbaPicture> ReadPicture(const std::filesystem::path& file)
{
    const auto bytes = ReadWholeFile(file);
    if (const Result<void> fits = CheckPictureSize(bytes.value_or(std::string())); !fits.Ok())
    {
        log::Warning("Picture {} not decoded: {}", file.generic_string(), fits.Error());
        return std::nullopt;
    }
    SDL_RWops* stream = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    SurfacePtr loaded(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba)
    {
        log::Warning("Picture {} cannot be decoded: {}", file.generic_string(), IMG_GetError());
        return std::nullopt;
    }
    RgbaPicture picture;
    picture.Width = rgba->w;
    picture.Height = rgba->h;
    picture.Pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4U);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because SDL may pad its rows, while the result has exactly width times 4
    // bytes for each.
    for (int row = 0; row < rgba->h; ++row)
    {
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4U,
                    picture.Pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    return picture;
}

}  // namespace engine
