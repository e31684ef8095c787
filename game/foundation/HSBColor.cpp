/*
 * Converts colours between RGB and hue, saturation and brightness, and blends them in the latter
 * form. FromColor derives the hue from the largest channel, and ToColor reverses this through six
 * 60-degree sectors. Hue is stored as a fraction of a turn but worked on in degrees, so each
 * routine scales it on the way in or out. Alpha passes through both conversions unchanged.
 */
#include "game/foundation/HSBColor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game::foundation
{

namespace
{
constexpr float FULL_TURN = 360.0F;
constexpr float SECTOR = 60.0F;

float LerpFloat(float from, float to, float t)
{
    return from + (to - from) * t;
}

// Wraps into [0, 360).
float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its first operand, so -30 stays -30 and needs a full turn added to
    // give 330, while 390 gives 30 directly.
    const float wrapped = std::fmod(degrees, FULL_TURN);
    return wrapped < 0.0F ? wrapped + FULL_TURN : wrapped;
}
}  // namespace

HSBColor::HSBColor(const engine::Color& color)
    : HSBColor(FromColor(color))
{
}

// The largest channel picks the base angle and the other two shift it by up to 60 degrees. For RGB
// (0, 0.5, 1) blue leads: 240 + 60 * (0 - 0.5) / 1 = 210 degrees, stored as about 0.583.
HSBColor HSBColor::FromColor(const engine::Color& color)
{
    HSBColor result(0.0F, 0.0F, 0.0F, color.A);
    const float r = color.R;
    const float g = color.G;
    const float bl = color.B;
    const float max = std::max({r, g, bl});
    // Black has no hue or saturation, and leaving here also keeps max from being a zero divisor
    // below.
    if (max <= 0.0F)
    {
        return result;
    }
    const float min = std::min({r, g, bl});
    const float difference = max - min;
    float hue = 0.0F;
    // A grey has equal channels; its hue stays 0 and the division by difference is skipped.
    if (difference > 0.0F)
    {
        if (r == max)
        {
            hue = SECTOR * (g - bl) / difference;
        }
        else if (g == max)
        {
            hue = 2.0F * SECTOR + SECTOR * (bl - r) / difference;
        }
        else
        {
            hue = 4.0F * SECTOR + SECTOR * (r - g) / difference;
        }
        // Only the red branch can go negative: (1, 0, 0.5) gives -30, which becomes 330.
        if (hue < 0.0F)
        {
            hue += FULL_TURN;
        }
    }
    result.h = hue / FULL_TURN;
    result.s = difference / max;
    result.b = max;
    return result;
}

engine::Color HSBColor::ToColor(const HSBColor& hsbColor)
{
    float r = hsbColor.b;
    float g = hsbColor.b;
    float bl = hsbColor.b;
    // Without saturation the channels all stay at the brightness and the hue is not read.
    if (hsbColor.s != 0.0F)
    {
        const float max = hsbColor.b;
        const float difference = hsbColor.b * hsbColor.s;
        const float min = hsbColor.b - difference;
        const float hue = hsbColor.h * FULL_TURN;
        const float rise = difference / SECTOR;
        // In each sector one channel is at max, one at min and one slides between them. With h
        // 0.25, s 1 and b 1 the hue is 90, so red is (120 - 90) / 60 = 0.5, green 1 and blue 0.
        if (hue < SECTOR)
        {
            r = max;
            g = hue * rise + min;
            bl = min;
        }
        else if (hue < 2.0F * SECTOR)
        {
            r = (2.0F * SECTOR - hue) * rise + min;
            g = max;
            bl = min;
        }
        else if (hue < 3.0F * SECTOR)
        {
            r = min;
            g = max;
            bl = (hue - 2.0F * SECTOR) * rise + min;
        }
        else if (hue < 4.0F * SECTOR)
        {
            r = min;
            g = (4.0F * SECTOR - hue) * rise + min;
            bl = max;
        }
        else if (hue < 5.0F * SECTOR)
        {
            r = (hue - 4.0F * SECTOR) * rise + min;
            g = min;
            bl = max;
        }
        else if (hue <= FULL_TURN)
        {
            // The upper bound is inclusive so that h = 1 gives the same red as h = 0.
            r = max;
            g = min;
            bl = (FULL_TURN - hue) * rise + min;
        }
        else
        {
            r = 0.0F;
            g = 0.0F;
            bl = 0.0F;
        }
    }
    return {engine::Clamp01(r), engine::Clamp01(g), engine::Clamp01(bl), hsbColor.a};
}

std::string HSBColor::ToString() const
{
    return fmt::format("H:{} S:{} B:{}", h, s, b);
}

HSBColor HSBColor::Lerp(const HSBColor& from, const HSBColor& to, float t)
{
    t = engine::Clamp01(t);
    float hue = 0.0F;
    float saturation = 0.0F;
    if (from.b == 0.0F)
    {
        hue = to.h;
        saturation = to.s;
    }
    else if (to.b == 0.0F)
    {
        hue = from.h;
        saturation = from.s;
    }
    else
    {
        if (from.s == 0.0F)
        {
            hue = to.h;
        }
        else if (to.s == 0.0F)
        {
            hue = from.h;
        }
        else
        {
            const float start = from.h * FULL_TURN;
            // From 350 to 10 degrees the raw -340 wraps to 20, a short step forward. From 10 to
            // 350 it is 340, which the test below turns into -20. Exactly 180 stays positive.
            float delta = WrapDegrees(to.h * FULL_TURN - start);
            if (delta > FULL_TURN / 2.0F)
            {
                delta -= FULL_TURN;
            }
            hue = WrapDegrees(start + delta * t) / FULL_TURN;
        }
        saturation = LerpFloat(from.s, to.s, t);
    }
    return {hue, saturation, LerpFloat(from.b, to.b, t), LerpFloat(from.a, to.a, t)};
}

}  // namespace game::foundation
