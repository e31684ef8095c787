#pragma once

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

// An area of the screen in pixels (origin bottom-left, y up), turned `Rotation` degrees
// counter-clockwise about `Pivot`, a point given as a fraction of the area.
struct ScreenRect
{
    Rect Area;
    float Rotation = 0.0F;
    Vec2 Pivot{0.0F, 0.0F};
    bool FlipX = false;
    bool FlipY = false;

    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The screen size assumed when no renderer says otherwise (tests stepping a bare world).
inline constexpr Vec2 DEFAULT_SCREEN_SIZE{1280.0F, 720.0F};

// Decodes pictures and draws frames. The SDL backend draws; the null one only decodes sizes.
// Draw calls between BeginFrame and EndFrame paint back to front. Only decoding is required of an
// implementation: without the rest it knows no fonts, has the default screen size and paints
// nothing (test doubles of the loaders stay this small).
class Renderer
{
public:
    virtual ~Renderer() = default;

    // Decodes a PNG, JPEG or SVG file; null (after one logged line) when it cannot be decoded.
    [[nodiscard]] virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file,
                                                               std::string name) = 0;
    // Decodes a picture from bytes already read (packaged data read by the loaders).
    [[nodiscard]] virtual std::shared_ptr<Texture> TextureFromBytes(const std::string& bytes,
                                                                    std::string name) = 0;

    // Makes a font file known under a name; it is opened on first use.
    virtual void RegisterFont(std::string /*name*/, std::filesystem::path /*file*/) {}

    // The named font at a pixel size, owned by the renderer; null (after one logged line) when the
    // font is unknown or cannot be decoded.
    [[nodiscard]] virtual const Font* GetFont(std::string_view /*name*/, int /*pixelSize*/)
    {
        return nullptr;
    }

    // Size of the picture a frame paints, in pixels.
    [[nodiscard]] virtual Vec2 OutputSize() const { return DEFAULT_SCREEN_SIZE; }

    virtual void BeginFrame(Color /*clear*/) {}

    virtual void FillRect(const ScreenRect& /*where*/, Color /*color*/) {}

    // Paints `source` (texture pixels, origin top-left) stretched over `where`, multiplied by `tint`.
    virtual void DrawTexture(const Texture& /*texture*/,
                             const Rect& /*source*/,
                             const ScreenRect& /*where*/,
                             Color /*tint*/)
    {
    }

    // Paints one character with its pen at `baseline` (screen pixels) in the font's own size.
    virtual void DrawGlyph(const Font& /*font*/, char32_t /*codepoint*/, Vec2 /*baseline*/, Color /*color*/)
    {
    }

    virtual void EndFrame() {}

    // Saves the last painted frame as a PNG file; false (logged) when there is nothing to save or
    // the file cannot be written. A renderer that paints nothing saves nothing.
    [[nodiscard]] virtual bool SavePng(const std::filesystem::path& /*file*/) const { return false; }
};

}  // namespace engine
