/*
 * Supplies stepping, tolerant comparison, hex colour parsing and JSON conversion for the small
 * value types. The JSON library finds the to_json and from_json overloads by argument-dependent
 * lookup, so they must stay in the namespace of those types.
 */
#include "engine/core/Math.h"

#include <limits>

namespace engine
{

Vec2 Vec2::MoveTowards(Vec2 from, Vec2 to, float maxStep)
{
    const Vec2 delta = to - from;
    const float distance = delta.Length();
    // Returning the target itself makes the last step land exactly, and the zero test keeps a
    // negative maxStep from dividing by zero. From (0, 0) to (3, 4) with maxStep 2 the distance is
    // 5, giving about (1.2, 1.6).
    if (distance <= maxStep || distance == 0.0F)
    {
        return to;
    }
    return from + delta / distance * maxStep;
}

bool Approximately(float a, float b)
{
    // The denormal floor lets 0 match 0 under the strict comparison; near 1 the tolerance is about
    // 0.000001.
    const float tolerance = std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0F);
    return std::fabs(b - a) < tolerance;
}

namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}
}  // namespace

bool ParseHexColor(std::string_view text, Color& out)
{
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
    {
        return false;
    }
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // For "#FF8000", i takes 0, 2 and 4 and fills the bytes with 255, 128 and 0, while alpha keeps
    // its 255. A bad digit returns before out is touched.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
        {
            return false;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void to_json(nlohmann::json& j, const Vec2& v)
{
    j = nlohmann::json::array({v.X, v.Y});
}

void from_json(const nlohmann::json& j, Vec2& v)
{
    if (j.is_array())
    {
        v = {j.at(0).get<float>(), j.at(1).get<float>()};
    }
    else
    {
        v = {j.at("x").get<float>(), j.at("y").get<float>()};
    }
}

void to_json(nlohmann::json& j, const Color& c)
{
    j = nlohmann::json::array({c.R, c.G, c.B, c.A});
}

void from_json(const nlohmann::json& j, Color& c)
{
    if (j.is_string())
    {
        if (!ParseHexColor(j.get<std::string>(), c))
        {
            throw nlohmann::json::other_error::create(501, "colour must be #RRGGBB or #RRGGBBAA", &j);
        }
        return;
    }
    c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
         j.size() > 3 ? j.at(3).get<float>() : 1.0F};
}

void from_json(const nlohmann::json& j, Rect& r)
{
    r = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

}  // namespace engine
