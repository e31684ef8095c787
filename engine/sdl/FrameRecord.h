#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine
{

// One drawing call of a window frame.
struct DrawCommand
{
    enum class Kinds : std::uint8_t
    {
        Clear,
        Fill,
        Texture,
        Glyph
    };

    Kinds Kind = Kinds::Clear;
    Color Tint;
    ScreenRect Where;
    Rect Source;
    std::uint32_t TextureId = 0;
    const Font* GlyphFont = nullptr;
    char32_t Codepoint = 0;
    Vec2 Baseline;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// A rectangle of whole pixels, rows from the top; empty when its width or height is not positive.
struct PixelArea
{
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;

    [[nodiscard]] bool Empty() const { return W <= 0 || H <= 0; }

    [[nodiscard]] long long Size() const { return Empty() ? 0 : static_cast<long long>(W) * H; }

    [[nodiscard]] bool Overlaps(const PixelArea& other) const;
    // The smallest area holding both (an empty one adds nothing).
    [[nodiscard]] PixelArea Union(const PixelArea& other) const;
    [[nodiscard]] PixelArea Intersection(const PixelArea& other) const;

    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The calls of the frame being drawn and of the one on screen, so that a frame drawing exactly
// what is shown is neither painted nor presented (a still menu or pause screen costs no painting),
// and a frame that changed only in places is painted only there.
class FrameRecord
{
public:
    // Above this many separate areas the cheapest ones to join are joined.
    static constexpr std::size_t MAX_AREAS = 8;

    // Starts a frame: its calls replace the last recorded ones.
    void Begin()
    {
        m_frame.clear();
        m_bounds.clear();
    }

    // A call and the pixels it may touch (needed only for ChangedAreas).
    void Add(const DrawCommand& command, PixelArea bounds = {})
    {
        m_frame.push_back(command);
        m_bounds.push_back(bounds);
    }

    // The picture on screen was lost (exposed, resized, device reset): paint the next frame.
    void Invalidate() { m_mustPaint = true; }

    // Whether the frame just recorded differs from the one on screen.
    [[nodiscard]] bool NeedsPaint() const { return m_mustPaint || m_frame != m_onScreen; }

    [[nodiscard]] const std::vector<DrawCommand>& Frame() const { return m_frame; }

    [[nodiscard]] const std::vector<PixelArea>& Bounds() const { return m_bounds; }

    // The parts of `screen` where the recorded frame may paint other pixels than the one on
    // screen: every pixel outside them sees the same calls in the same order in both frames.
    // Empty when nothing changed; the whole screen when the picture was lost.
    [[nodiscard]] std::vector<PixelArea> ChangedAreas(const PixelArea& screen) const;

    // The recorded frame is now the one on screen.
    void Shown()
    {
        m_frame.swap(m_onScreen);
        m_bounds.swap(m_onScreenBounds);
        m_mustPaint = false;
    }

private:
    std::vector<DrawCommand> m_frame;
    std::vector<PixelArea> m_bounds;
    std::vector<DrawCommand> m_onScreen;
    std::vector<PixelArea> m_onScreenBounds;
    bool m_mustPaint = true;
};

}  // namespace engine
