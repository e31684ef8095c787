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

// The calls of the frame being drawn and of the one on screen, so that a frame drawing exactly
// what is shown is neither painted nor presented (a still menu or pause screen costs no painting).
class FrameRecord
{
public:
    // Starts a frame: its calls replace the last recorded ones.
    void Begin() { m_frame.clear(); }

    void Add(const DrawCommand& command) { m_frame.push_back(command); }

    // The picture on screen was lost (exposed, resized, device reset): paint the next frame.
    void Invalidate() { m_mustPaint = true; }

    // Whether the frame just recorded differs from the one on screen.
    [[nodiscard]] bool NeedsPaint() const { return m_mustPaint || m_frame != m_onScreen; }

    [[nodiscard]] const std::vector<DrawCommand>& Frame() const { return m_frame; }

    // The recorded frame is now the one on screen.
    void Shown()
    {
        m_frame.swap(m_onScreen);
        m_mustPaint = false;
    }

private:
    std::vector<DrawCommand> m_frame;
    std::vector<DrawCommand> m_onScreen;
    bool m_mustPaint = true;
};

}  // namespace engine
