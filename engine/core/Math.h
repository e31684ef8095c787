#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{

struct Vec2
{
    float X = 0.0F;
    float Y = 0.0F;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }

    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }

    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.X * s, a.Y * s}; }

    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.X * s, a.Y * s}; }

    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.X / s, a.Y / s}; }

    constexpr Vec2& operator+=(Vec2 b)
    {
        X += b.X;
        Y += b.Y;
        return *this;
    }

    constexpr Vec2& operator-=(Vec2 b)
    {
        X -= b.X;
        Y -= b.Y;
        return *this;
    }

    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;

    [[nodiscard]] float Length() const { return std::sqrt(X * X + Y * Y); }

    [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

    [[nodiscard]] static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    // Moves towards the target by at most maxStep without overshooting.
    [[nodiscard]] static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
};

// Axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect
{
    float X = 0.0F;
    float Y = 0.0F;
    float Width = 0.0F;
    float Height = 0.0F;

    [[nodiscard]] constexpr bool Contains(Vec2 p) const
    {
        return p.X >= X && p.X <= X + Width && p.Y >= Y && p.Y <= Y + Height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Colour with float channels 0..1.
struct Color
{
    float R = 1.0F;
    float G = 1.0F;
    float B = 1.0F;
    float A = 1.0F;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    [[nodiscard]] static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        return {r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F};
    }
};

// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not one of these.
[[nodiscard]] bool ParseHexColor(std::string_view text, Color& out);

[[nodiscard]] inline float Clamp01(float v)
{
    return std::clamp(v, 0.0F, 1.0F);
}

// Float equality within a tolerance scaled to the operands.
[[nodiscard]] bool Approximately(float a, float b);

// The unit vector along v; the zero vector when v is no longer than 0.00001, so the direction
// from a point to itself is none rather than a division by zero.
[[nodiscard]] inline Vec2 Normalized(Vec2 v)
{
    constexpr float SHORTEST = 0.00001F;
    const float length = v.Length();
    return length > SHORTEST ? v / length : Vec2{};
}

// The quadratic Bezier point (1 - t)^2 start + 2t(1 - t) control + t^2 end. `t` is not limited to
// 0..1, so a flight that overshoots its target keeps going along the curve. Worked in double
// precision: flights compare the result against their target coordinate by coordinate.
[[nodiscard]] inline float QuadraticBezier(float start, float control, float end, float t)
{
    const double u = 1.0 - static_cast<double>(t);
    const double s = static_cast<double>(t);
    return static_cast<float>(u * u * start + 2.0 * s * u * control + s * s * end);
}

[[nodiscard]] inline Vec2 QuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t)
{
    return {QuadraticBezier(start.X, control.X, end.X, t), QuadraticBezier(start.Y, control.Y, end.Y, t)};
}

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, Rect& r);

}  // namespace engine
