/*
 * Flies a point along a fixed quadratic arc: the constructor settles the control point once, and
 * each Step adds to the distance flown and divides it by the straight-line length to get the curve
 * parameter.
 */
#include "game/frontend/SlotFlight.h"

#include <algorithm>

namespace game::frontend
{

SlotFlight::SlotFlight(engine::Vec2 from, engine::Vec2 to, bool leftFlight)
    : m_from(from)
    , m_to(to)
    , m_position(from)
    , m_distance(engine::Vec2::Distance(from, to))
{
    if (AtTarget())
    {
        m_control = from;
        return;
    }
    const engine::Vec2 d = (to - from) / m_distance;
    const engine::Vec2 side = leftFlight ? engine::Vec2{d.Y, -d.X} : engine::Vec2{-d.Y, d.X};
    // From (0,0) to (100,0), a left flight gets side (0,-1) and control point (50,-50), a right
    // one (50,50).
    m_control = (from + to) * 0.5F + side * (m_distance / 2.0F);
}

bool SlotFlight::Step(float travelled)
{
    if (AtTarget())
    {
        m_position = m_to;
        return true;
    }
    m_travelled += travelled;
    m_position = engine::QuadraticBezier(m_from, m_control, m_to, m_travelled / m_distance);
    const float left = engine::Vec2::Distance(m_position, m_to);
    if (left < ARRIVE_DISTANCE || left >= GIVE_UP_FACTOR * m_distance)
    {
        m_position = m_to;
        return true;
    }
    return false;
}

float SlotFlight::Progress() const
{
    return AtTarget() ? 1.0F : std::clamp(m_travelled / m_distance, 0.0F, 1.0F);
}

}  // namespace game::frontend
