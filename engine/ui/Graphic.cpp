/*
 * Geometry and colour shared by the UI elements that paint. A derived DrawGraphic turns a local
 * rectangle into a screen area with ScreenArea, trims it together with its source rectangle in
 * ClipArea and takes its colour from PaintColor. Contains runs the other way, from a screen point
 * to the local rectangle. The two directions of UiProjection must stay inverse, or clicks would
 * miss what is painted.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

Vec2 UiProjection::ToScreen(Vec2 point) const
{
    if (!WorldSpace)
    {
        return point;
    }
    // A world canvas without a camera passes points through unchanged, in both directions.
    return View != nullptr ? View->WorldToScreen(point, ScreenSize) : point;
}

Vec2 UiProjection::FromScreen(Vec2 screen) const
{
    if (!WorldSpace)
    {
        return screen;
    }
    return View != nullptr ? View->ScreenToWorld(screen, ScreenSize) : screen;
}

RectTransform* Graphic::Rect() const
{
    return GetComponent<RectTransform>();
}

bool Graphic::Contains(Vec2 screen, const UiProjection& projection) const
{
    const RectTransform* rect = Rect();
    if (rect == nullptr)
    {
        return false;
    }
    const Vec2 local = transform().InverseTransformPoint(projection.FromScreen(screen));
    return rect->LocalRect().Contains(local);
}

ScreenRect Graphic::ScreenArea(const engine::Rect& local, const UiProjection& projection) const
{
    const Transform& t = transform();
    // Origin, width end and height end are enough to recover a turned or mirrored rectangle; their
    // order matters.
    return ScreenRectFromCorners(projection.ToScreen(t.TransformPoint({local.X, local.Y})),
                                 projection.ToScreen(t.TransformPoint({local.X + local.Width, local.Y})),
                                 projection.ToScreen(t.TransformPoint({local.X, local.Y + local.Height})));
}

bool Graphic::ClipArea(ScreenRect& where, engine::Rect& source, const std::optional<engine::Rect>& clip)
{
    if (!clip)
    {
        return true;
    }
    if (where.Rotation != 0.0F || where.FlipX || where.FlipY)
    {
        return true;
    }
    const engine::Rect area = where.Area;
    const engine::Rect kept = Intersect(area, *clip);
    if (kept.Width <= 0.0F || kept.Height <= 0.0F)
    {
        return false;
    }
    if (area.Width > 0.0F && area.Height > 0.0F)
    {
        const float sx = source.Width / area.Width;
        const float sy = source.Height / area.Height;
        // Screen rows run upwards, picture rows downwards: a cut at the top moves the picture's
        // first row.
        const float cutTop = (area.Y + area.Height) - (kept.Y + kept.Height);
        // A 100 x 50 area showing 200 x 100 pixels has sx = sy = 2. Cutting 20 off the left and 10
        // off the top moves the source by (40, 20) and leaves 160 x 80.
        source = {source.X + (kept.X - area.X) * sx, source.Y + cutTop * sy, kept.Width * sx,
                  kept.Height * sy};
    }
    where.Area = kept;
    return true;
}

Color Graphic::Multiply(Color a, Color b)
{
    return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A};
}

Color Graphic::PaintColor(float groupAlpha) const
{
    Color c = Multiply(Tint, StateTint);
    c.A *= groupAlpha;
    return c;
}

}  // namespace engine
