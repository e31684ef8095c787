#include "engine/render/Placeholder.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{
constexpr float OUTLINE_PIXELS = 2.0F;
constexpr float MIN_LABEL_WIDTH = 24.0F;
constexpr float MIN_LABEL_HEIGHT = 14.0F;
constexpr int MIN_LABEL_SIZE = 10;
constexpr int MAX_LABEL_SIZE = 16;
constexpr float SATURATION = 0.55F;
constexpr float BRIGHTNESS = 0.85F;

// The result depends on the bytes alone, so a name keeps its colour between runs, which std::hash
// does not promise. The unsigned multiplication is meant to wrap.
std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : text)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619U;
    }
    return hash;
}

Color FromHsv(float hue, float saturation, float value)
{
    const float c = value * saturation;
    const float h = hue / 60.0F;
    const float x = c * (1.0F - std::fabs(std::fmod(h, 2.0F) - 1.0F));
    const float m = value - c;
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    switch (static_cast<int>(h) % 6)
    {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0F};
}

// An edge of the area, turned with the whole area about the area's pivot.
ScreenRect Edge(const ScreenRect& whole, const Rect& part)
{
    const Vec2 pivot{whole.Area.X + whole.Pivot.X * whole.Area.Width,
                     whole.Area.Y + whole.Pivot.Y * whole.Area.Height};
    ScreenRect edge;
    edge.Area = part;
    edge.Rotation = whole.Rotation;
    // Restates the shared pivot as a fraction of the strip, often far outside 0 to 1. For an area
    // 100 wide at x 0 with pivot 0.5, the right strip at x 98, width 2, gets (50 - 98) / 2 = -24.
    // An empty side takes 0 to avoid dividing by zero.
    edge.Pivot = {part.Width > 0.0F ? (pivot.X - part.X) / part.Width : 0.0F,
                  part.Height > 0.0F ? (pivot.Y - part.Y) / part.Height : 0.0F};
    return edge;
}

void DrawLabel(Renderer& renderer, const ScreenRect& where, std::string_view name, Color fill, float alpha)
{
    const Rect& area = where.Area;
    if (area.Width < MIN_LABEL_WIDTH || area.Height < MIN_LABEL_HEIGHT || name.empty())
    {
        return;
    }
    // A quarter of the height, within limits: 20 pixels give 10, 48 give 12 and 200 give 16.
    const int size = std::clamp(static_cast<int>(area.Height * 0.25F), MIN_LABEL_SIZE, MAX_LABEL_SIZE);
    const Font* font = renderer.GetFont(DEFAULT_FONT, size);
    if (font == nullptr)
    {
        return;
    }
    std::u32string text = DecodeUtf8(name);
    const float room = area.Width - 2.0F * OUTLINE_PIXELS - 4.0F;
    const auto widthOf = [font](const std::u32string& s)
    {
        float width = 0.0F;
        for (const char32_t c : s)
        {
            width += font->Advance(c);
        }
        return width;
    };
    // Long names are cut short with an ellipsis.
    bool cut = false;
    // The ellipsis counts only once something was cut, so a name that fits stays whole. With
    // advances of 8 and room for 92, twelve characters shrink to ten plus the ellipsis, 88 in all.
    // The first character stays even if it is too wide.
    while (text.size() > 1 && widthOf(text) + (cut ? font->Advance(U'\u2026') : 0.0F) > room)
    {
        text.pop_back();
        cut = true;
    }
    if (cut)
    {
        text.push_back(U'\u2026');
    }
    const float luminance = 0.299F * fill.R + 0.587F * fill.G + 0.114F * fill.B;
    const Color ink = luminance > 0.55F ? Color{0.0F, 0.0F, 0.0F, alpha} : Color{1.0F, 1.0F, 1.0F, alpha};
    // The label stays upright at the turned area's centre.
    const Vec2 pivot{area.X + where.Pivot.X * area.Width, area.Y + where.Pivot.Y * area.Height};
    // Turns the offset from pivot to centre. With the pivot at the bottom left of a 100 x 40 area
    // and 90 degrees, (50, 20) becomes (-20, 50).
    const Vec2 local{area.X + area.Width * 0.5F - pivot.X, area.Y + area.Height * 0.5F - pivot.Y};
    const float radians = where.Rotation * 3.14159265F / 180.0F;
    const Vec2 centre{pivot.X + local.X * std::cos(radians) - local.Y * std::sin(radians),
                      pivot.Y + local.X * std::sin(radians) + local.Y * std::cos(radians)};
    // Rounding starts the text on whole pixels. An ascent of 12 and a descent of 4 put the
    // baseline 4 below the centre.
    Vec2 pen{std::round(centre.X - widthOf(text) * 0.5F),
             std::round(centre.Y - (font->Ascent() - font->Descent()) * 0.5F)};
    for (const char32_t c : text)
    {
        renderer.DrawGlyph(*font, c, pen, ink);
        pen.X += font->Advance(c);
    }
}
}  // namespace

Color PlaceholderColor(std::string_view name)
{
    const std::uint32_t hash = Fnv1a(name);
    return FromHsv(static_cast<float>(hash % 360U), SATURATION, BRIGHTNESS);
}

void DrawPlaceholder(Renderer& renderer, const ScreenRect& where, std::string_view name, float alpha)
{
    const Color base = PlaceholderColor(name);
    renderer.FillRect(where, {base.R, base.G, base.B, alpha});
    const Rect& a = where.Area;
    // Half a side is the limit, so opposite strips never overlap: an area 3 pixels high gets
    // strips of 1.5.
    const float t = std::min({OUTLINE_PIXELS, a.Width * 0.5F, a.Height * 0.5F});
    const Color line{base.R * 0.45F, base.G * 0.45F, base.B * 0.45F, alpha};
    renderer.FillRect(Edge(where, {a.X, a.Y, a.Width, t}), line);
    renderer.FillRect(Edge(where, {a.X, a.Y + a.Height - t, a.Width, t}), line);
    // The side strips fit between the other two, so a translucent outline is not blended twice at
    // the corners.
    renderer.FillRect(Edge(where, {a.X, a.Y + t, t, a.Height - 2.0F * t}), line);
    renderer.FillRect(Edge(where, {a.X + a.Width - t, a.Y + t, t, a.Height - 2.0F * t}), line);
    DrawLabel(renderer, where, name, base, alpha);
}

}  // namespace engine
