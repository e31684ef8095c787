/*
 * Measures and paints a text label. Measuring and painting share one path: Metrics picks a font,
 * LayOut turns the content into placed glyphs or finds them in a two-entry cache, and DrawGraphic
 * projects each pen position to the screen. LayOut hands out a reference into that cache, which a
 * later miss may overwrite, so Layout returns a copy.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

const Font& Text::Metrics(bool& fontMissing)
{
    fontMissing = false;
    const int size = std::max(1, FontSize);
    if (Renderer* renderer = world().Service<Renderer>())
    {
        if (const Font* font = renderer->GetFont(FontName, size))
        {
            return *font;
        }
        // Reported only when a renderer exists but has no such font. Without a renderer the
        // fixed-advance metrics are used and nothing counts as missing.
        fontMissing = true;
    }
    if (m_fallback.PixelSize() != size)
    {
        m_fallback = FixedAdvanceFont(size);
    }
    return m_fallback;
}

const TextLayoutResult& Text::LayOut(const Font& font, float wrapWidth)
{
    const RectTransform* rect = Rect();
    const engine::Rect box = rect != nullptr ? rect->LocalRect() : engine::Rect{};
    for (const CachedLayout& cached : m_layouts)
    {
        // Widths and boxes are compared exactly, so the slightest resize lays the text out again.
        // The strings come last, after the cheaper tests.
        if (cached.Valid && cached.FontSerial == font.Serial() && cached.PixelSize == font.PixelSize()
            && cached.WrapWidth == wrapWidth && cached.Box == box && cached.RichText == RichText
            && cached.LineSpacing == LineSpacing && cached.Alignment == Alignment && cached.Content == Content
            && cached.FontName == FontName)
        {
            return cached.Result;
        }
    }
    CachedLayout& slot = m_layouts[m_nextLayout];
    // Slots are filled in turn, and a hit does not change the turn.
    m_nextLayout = (m_nextLayout + 1) % m_layouts.size();
    TextLayoutOptions options;
    options.WrapWidth = wrapWidth;
    options.LineSpacing = LineSpacing;
    options.Anchor = Alignment;
    slot.Result = LayOutText(ParseRichText(Content, RichText), font, options, box);
    slot.Valid = true;
    slot.Content = Content;
    slot.FontName = FontName;
    slot.FontSerial = font.Serial();
    slot.PixelSize = font.PixelSize();
    slot.RichText = RichText;
    slot.WrapWidth = wrapWidth;
    slot.LineSpacing = LineSpacing;
    slot.Alignment = Alignment;
    slot.Box = box;
    return slot.Result;
}

TextLayoutResult Text::Layout()
{
    bool missing = false;
    const Font& font = Metrics(missing);
    const RectTransform* rect = Rect();
    // A wrap width of zero means no wrapping, so an empty rectangle gets a tiny positive width
    // instead.
    return LayOut(font, Wrap && rect != nullptr ? std::max(rect->Size().X, 1e-3F) : 0.0F);
}

float Text::PreferredWidth()
{
    bool missing = false;
    return LayOut(Metrics(missing), 0.0F).Width;
}

float Text::PreferredHeight()
{
    return Layout().Height;
}

void Text::DrawGraphic(const UiDrawContext& context)
{
    const RectTransform* rect = Rect();
    if (rect == nullptr || Content.empty())
    {
        return;
    }
    bool missing = false;
    const Font& metrics = Metrics(missing);
    const Color color = PaintColor(context.Alpha);
    if (missing)
    {
        ScreenRect where = ScreenArea(rect->LocalRect(), context.Projection);
        engine::Rect unused;
        if (ClipArea(where, unused, context.Clip))
        {
            DrawPlaceholder(context.Target, where, FontName, color.A);
        }
        return;
    }
    const TextLayoutResult& layout = LayOut(metrics, Wrap ? std::max(rect->Size().X, 1e-3F) : 0.0F);
    // Glyphs paint at the size the label has on the screen, so scaled canvases stay sharp.
    const Transform& t = transform();
    const Vec2 origin = context.Projection.ToScreen(t.TransformPoint({0.0F, 0.0F}));
    // The scale is the screen length of one local unit upwards. A FontSize of 14 at scale 2 asks
    // for a 28 pixel font, while the layout stays in the label's own units.
    const float scale = (context.Projection.ToScreen(t.TransformPoint({0.0F, 1.0F})) - origin).Length();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(FontSize) * scale)));
    const Font* font =
        pixelSize == metrics.PixelSize() ? &metrics : context.Target.GetFont(FontName, pixelSize);
    if (font == nullptr)
    {
        return;
    }
    for (const LaidGlyph& glyph : layout.Glyphs)
    {
        if (glyph.Codepoint == U' ')
        {
            continue;
        }
        const Vec2 pen = context.Projection.ToScreen(t.TransformPoint(glyph.Pen));
        // Only the pen point is tested against the clip, not the glyph's extent.
        if (context.Clip && !context.Clip->Contains(pen))
        {
            continue;
        }
        Color ink = color;
        if (glyph.Tint)
        {
            ink = *glyph.Tint;
            // A tag's alpha is multiplied by both fades: 0.5 under a group alpha of 0.8 and a tint
            // alpha of 0.5 paints at 0.2.
            ink.A *= context.Alpha * Tint.A;
        }
        context.Target.DrawGlyph(*font, glyph.Codepoint, pen, ink);
        if (glyph.Bold)
        {
            // No bold face ships with the game: bold is the glyph painted again a pixel to the right.
            context.Target.DrawGlyph(*font, glyph.Codepoint, {pen.X + 1.0F, pen.Y}, ink);
        }
    }
}

}  // namespace engine
