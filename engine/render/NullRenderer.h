#pragma once

#include "engine/render/Renderer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

// The headless renderer: reads only picture sizes, measures text with fixed-advance metrics and
// paints nothing. It can keep the frame's draw calls so tests can see what would be painted.
class NullRenderer final : public Renderer
{
public:
    struct DrawCall
    {
        enum class Kind
        {
            Fill,
            Texture,
            Glyph
        };

        Kind What = Kind::Fill;
        ScreenRect Where;
        Color Tint;
        std::string TextureName;
        char32_t Glyph = 0;
        // Texture pixels painted (texture calls only).
        Rect Source;
    };

    explicit NullRenderer(Vec2 outputSize = {1280.0F, 720.0F});

    [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file,
                                                       std::string name) override;
    [[nodiscard]] std::shared_ptr<Texture> TextureFromBytes(const std::string& bytes,
                                                            std::string name) override;

    void RegisterFont(std::string name, std::filesystem::path file) override;
    // Any font name gives fixed-advance metrics: nothing is decoded.
    [[nodiscard]] const Font* GetFont(std::string_view name, int pixelSize) override;

    [[nodiscard]] Vec2 OutputSize() const override { return m_outputSize; }

    void SetOutputSize(Vec2 size) { m_outputSize = size; }

    void BeginFrame(Color clear) override;
    void FillRect(const ScreenRect& where, Color color) override;
    void
    DrawTexture(const Texture& texture, const Rect& source, const ScreenRect& where, Color tint) override;
    void DrawGlyph(const Font& font, char32_t codepoint, Vec2 baseline, Color color) override;

    void EndFrame() override {}

    // Keeps the draw calls of each frame (cleared when the next frame begins).
    void SetRecording(bool record) { m_recording = record; }

    [[nodiscard]] const std::vector<DrawCall>& Calls() const { return m_calls; }

    [[nodiscard]] int FramesBegun() const { return m_frames; }

private:
    Vec2 m_outputSize;
    std::map<int, std::unique_ptr<FixedAdvanceFont>> m_fonts;
    std::vector<DrawCall> m_calls;
    bool m_recording = false;
    int m_frames = 0;
};

}  // namespace engine
