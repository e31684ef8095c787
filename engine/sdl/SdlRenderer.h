#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;
struct SDL_Window;

namespace engine
{

// A picture as bytes: red, green, blue, alpha per pixel, rows from the top.
struct RgbaPicture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// The renderer over SDL2: pictures through SDL2_image, text through SDL2_ttf, painting through
// the SDL renderer. The offscreen kind paints with the software renderer into a picture of its
// own, which needs no display and gives the same bytes on every run (screenshots, golden tests).
class SdlRenderer final : public Renderer
{
public:
    [[nodiscard]] static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    // Paints into a window, accelerated when the system offers a GPU, else as a partial painter
    // shown in the window; null (logged) on failure.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window);
    // An offscreen renderer that paints as a window without a GPU does: a frame is recorded and
    // painted at its end only where it differs from the last painted one.
    [[nodiscard]] static std::unique_ptr<SdlRenderer> CreatePartialPainter(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file,
                                                       std::string name) override;
    [[nodiscard]] std::shared_ptr<Texture> TextureFromBytes(const std::string& bytes,
                                                            std::string name) override;
    void RegisterFont(std::string name, std::filesystem::path file) override;
    [[nodiscard]] const Font* GetFont(std::string_view name, int pixelSize) override;
    [[nodiscard]] Vec2 OutputSize() const override;

    void BeginFrame(Color clear) override;
    void FillRect(const ScreenRect& where, Color color) override;
    void
    DrawTexture(const Texture& texture, const Rect& source, const ScreenRect& where, Color tint) override;
    void DrawGlyph(const Font& font, char32_t codepoint, Vec2 baseline, Color color) override;
    // Shows the frame: presents a window renderer; an offscreen one copies its picture into the
    // window it shows in, if any.
    void EndFrame() override;

    // An offscreen renderer also shows its frames in this window (scaled to fit).
    void ShowIn(SDL_Window* window);

    // The window's picture was lost (exposed, resized, device reset): the next frame is painted
    // even if it draws the same as the last.
    void Invalidate();

    // Frames painted into the window so far, and frames skipped because they drew the same as
    // the one on screen.
    [[nodiscard]] std::uint64_t PaintedFrames() const;
    [[nodiscard]] std::uint64_t SkippedFrames() const;

    // The last painted frame.
    [[nodiscard]] RgbaPicture ReadPixels() const;
    // Saves the last painted frame as PNG; false (logged) when it cannot be written.
    [[nodiscard]] bool SavePng(const std::filesystem::path& file) const override;

    struct State;

private:
    // Only the factories make renderers.
    struct Key
    {
        explicit Key() = default;
    };

public:
    SdlRenderer(Key key, std::shared_ptr<State> state);

private:
    // Takes ownership of a decoded surface (null when decoding failed) and makes it a texture.
    [[nodiscard]] std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* decoded, std::string name);

    std::shared_ptr<State> m_state;
};

// Reads a picture file into RGBA bytes; nothing (logged) when it cannot be decoded.
[[nodiscard]] std::optional<RgbaPicture> ReadPicture(const std::filesystem::path& file);

}  // namespace engine
