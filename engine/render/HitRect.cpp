/*
 * Tests points in the object's own space, where the area stays upright, so the transform alone
 * accounts for rotation and scale.
 */
#include "engine/render/HitRect.h"

#include "engine/core/Transform.h"

namespace engine
{

bool HitRect::ContainsWorldPoint(Vec2 world) const
{
    return Area.Contains(transform().InverseTransformPoint(world));
}

Vec2 HitRect::WorldCentre() const
{
    return transform().TransformPoint({Area.X + Area.Width * 0.5F, Area.Y + Area.Height * 0.5F});
}

}  // namespace engine
