#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

// The area of a world object that takes pointer presses, set on its template, in the object's own
// space (world units before its scale and rotation, relative to its position).
class HitRect final : public Component
{
public:
    Rect Area{-0.5F, -0.5F, 1.0F, 1.0F};

    [[nodiscard]] bool ContainsWorldPoint(Vec2 world) const;
    [[nodiscard]] Vec2 WorldCentre() const;
};

}  // namespace engine
