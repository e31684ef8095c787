#pragma once

#include "engine/core/Math.h"

#include <string>

namespace game::foundation
{

// A colour as hue (a fraction of the colour circle, 0..1), saturation, brightness and alpha.
struct HSBColor
{
    float h = 0.0F;
    float s = 0.0F;
    float b = 0.0F;
    float a = 1.0F;

    HSBColor() = default;

    HSBColor(float hue, float saturation, float brightness, float alpha = 1.0F)
        : h(hue)
        , s(saturation)
        , b(brightness)
        , a(alpha)
    {
    }

    explicit HSBColor(const engine::Color& color);

    [[nodiscard]] static HSBColor FromColor(const engine::Color& color);
    // The six-sector conversion; each channel clamped to 0..1.
    [[nodiscard]] static engine::Color ToColor(const HSBColor& hsbColor);

    [[nodiscard]] engine::Color ToColor() const { return ToColor(*this); }

    // "H:<h> S:<s> B:<b>".
    [[nodiscard]] std::string ToString() const;

    // t clamped to 0..1. A black end takes the other end's hue and saturation, a grey end its
    // hue; otherwise the hue turns the shorter way round the circle.
    [[nodiscard]] static HSBColor Lerp(const HSBColor& from, const HSBColor& to, float t);
};

}  // namespace game::foundation
