/*
 * Takes the renderer's calls without painting: it makes textures that carry a name and a size,
 * hands out fonts with fixed metrics and, while m_recording is set, lists the draw calls.
 * LoadTexture reads the file and passes the bytes on to TextureFromBytes, so both ways in share
 * the same checks. A picture that fails them is logged and comes back as null.
 */
#include "engine/render/NullRenderer.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/render/PictureInfo.h"

namespace engine
{

NullRenderer::NullRenderer(Vec2 outputSize)
    : m_outputSize(outputSize)
{
}

std::shared_ptr<Texture> NullRenderer::LoadTexture(const std::filesystem::path& file, std::string name)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
    {
        log::Warning("Picture \"{}\" cannot be read: {}", name, file.generic_string());
        return nullptr;
    }
    return TextureFromBytes(*bytes, std::move(name));
}

std::shared_ptr<Texture> NullRenderer::TextureFromBytes(const std::string& bytes, std::string name)
{
    if (const Result<void> fits = CheckPictureSize(bytes); !fits.Ok())
    {
        log::Warning("Picture \"{}\" not decoded: {}", name, fits.Error());
        return nullptr;
    }
    const auto size = ReadPictureSize(bytes);
    if (!size)
    {
        log::Warning("Picture \"{}\" cannot be decoded: not a PNG, JPEG or SVG picture", name);
        return nullptr;
    }
    // Just the name and the size are filled in, which is enough for layout; no pixels are decoded
    // in this function.
    auto texture = std::make_shared<Texture>();
    texture->Name = std::move(name);
    texture->Width = size->Width;
    texture->Height = size->Height;
    return texture;
}

void NullRenderer::RegisterFont(std::string /*name*/, std::filesystem::path /*file*/)
{
}

const Font* NullRenderer::GetFont(std::string_view /*name*/, int pixelSize)
{
    // A size asked for the first time adds an empty entry, filled below. The name plays no part,
    // so two names at size 20 share one font, whose characters each advance 10 pixels.
    auto& font = m_fonts[pixelSize];
    if (!font)
    {
        font = std::make_unique<FixedAdvanceFont>(pixelSize);
    }
    return font.get();
}

void NullRenderer::BeginFrame(Color /*clear*/)
{
    // Frames are counted even while recording is off.
    ++m_frames;
    m_calls.clear();
}

void NullRenderer::FillRect(const ScreenRect& where, Color color)
{
    if (m_recording)
    {
        m_calls.push_back({DrawCall::Kind::Fill, where, color, {}, 0, {}});
    }
}

void NullRenderer::DrawTexture(const Texture& texture,
                               const Rect& source,
                               const ScreenRect& where,
                               Color tint)
{
    if (m_recording)
    {
        m_calls.push_back({DrawCall::Kind::Texture, where, tint, texture.Name, 0, source});
    }
}

void NullRenderer::DrawGlyph(const Font& /*font*/, char32_t codepoint, Vec2 baseline, Color color)
{
    if (m_recording)
    {
        // A glyph is recorded as a point: the rectangle holds the baseline position with zero
        // width and height, and the font is left out.
        m_calls.push_back(
            {DrawCall::Kind::Glyph, {{baseline.X, baseline.Y, 0.0F, 0.0F}}, color, {}, codepoint, {}});
    }
}

}  // namespace engine
