#pragma once

#include "engine/core/Math.h"

namespace game::hud
{

// Small vector helpers that the interface's flights share.
struct Utils
{
    // The quadratic Bezier point of every arc flight (engine::QuadraticBezier).
    [[nodiscard]] static engine::Vec2
    GetBezier2Point(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, float t)
    {
        return engine::QuadraticBezier(start, control, end, t);
    }

    // Component by component.
    [[nodiscard]] static constexpr engine::Vec2 MultiplyVectors(engine::Vec2 a, engine::Vec2 b)
    {
        return {a.X * b.X, a.Y * b.Y};
    }
};

}  // namespace game::hud
