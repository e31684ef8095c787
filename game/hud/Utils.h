#pragma once

#include "engine/core/Math.h"

namespace game::hud
{

// Small vector helpers that the interface's flights share.
struct Utils
{
    // The quadratic Bezier point (1 - t)^2 start + 2t(1 - t) control + t^2 end. `t` is not limited
    // to 0..1, so a flight that overshoots its target keeps going along the curve. Worked in
    // double precision: flights compare the result against their target coordinate by coordinate.
    [[nodiscard]] static engine::Vec2
    GetBezier2Point(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, float t)
    {
        return {Bezier(start.X, control.X, end.X, t), Bezier(start.Y, control.Y, end.Y, t)};
    }

    [[nodiscard]] static float GetBezier2Point(float start, float control, float end, float t)
    {
        return Bezier(start, control, end, t);
    }

    // Component by component.
    [[nodiscard]] static constexpr engine::Vec2 MultiplyVectors(engine::Vec2 a, engine::Vec2 b)
    {
        return {a.X * b.X, a.Y * b.Y};
    }

private:
    [[nodiscard]] static float Bezier(float start, float control, float end, float t)
    {
        const double u = 1.0 - static_cast<double>(t);
        const double s = static_cast<double>(t);
        return static_cast<float>(u * u * start + 2.0 * s * u * control + s * s * end);
    }
};

}  // namespace game::hud
