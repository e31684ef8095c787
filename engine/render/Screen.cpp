/*
 * Supplies the output size and converts three quad corners into the area, rotation and flip that
 * renderers take. The quad is treated as a rectangle.
 */
#include "engine/render/Screen.h"

#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace engine
{

Vec2 ScreenSize(const World& world)
{
    const Renderer* renderer = world.Service<Renderer>();
    return renderer != nullptr ? renderer->OutputSize() : DEFAULT_SCREEN_SIZE;
}

ScreenRect ScreenRectFromCorners(Vec2 bottomLeft, Vec2 bottomRight, Vec2 topLeft)
{
    const Vec2 across = bottomRight - bottomLeft;
    const Vec2 up = topLeft - bottomLeft;
    const float width = across.Length();
    const float height = up.Length();
    ScreenRect result;
    result.Rotation = std::atan2(across.Y, across.X) * 180.0F / std::numbers::pi_v<float>;
    // Drops rounding noise, so an unturned quad has a rotation of exactly zero.
    if (std::fabs(result.Rotation) < 1e-4F)
    {
        result.Rotation = 0.0F;
    }
    // A negative cross product means `up` lies clockwise of `across`. Corners (0, 0), (10, 0) and
    // (0, -5) give -50, hence area {0, -5, 10, 5} pivoting on its top-left.
    const bool mirrored = across.X * up.Y - across.Y * up.X < 0.0F;
    if (mirrored)
    {
        // In the turned frame the quad lies below its first edge, with the picture upside down.
        result.Area = {bottomLeft.X, bottomLeft.Y - height, width, height};
        result.Pivot = {0.0F, 1.0F};
        result.FlipY = true;
    }
    else
    {
        result.Area = {bottomLeft.X, bottomLeft.Y, width, height};
    }
    return result;
}

}  // namespace engine
