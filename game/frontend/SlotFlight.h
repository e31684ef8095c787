#pragma once

#include "engine/core/Math.h"

namespace game::frontend
{

// The curved flight the slot machine's star, gem and prize symbols share: a quadratic arc from
// `from` to a fixed `to` whose control point sits half the distance off the midpoint, to the left
// or right of the line. One step per frame; it ends near the target or once it has strayed
// further than the whole way.
class SlotFlight
{
public:
    static constexpr float ARRIVE_DISTANCE = 50.0F;
    static constexpr float GIVE_UP_FACTOR = 1.05F;

    SlotFlight(engine::Vec2 from, engine::Vec2 to, bool leftFlight);

    // True when there is no way to go: the flight ends before its first step.
    [[nodiscard]] bool AtTarget() const { return m_distance <= 0.0F; }

    // Moves on by `travelled` units; true when the flight ended with this step, its position then
    // exactly the target.
    bool Step(float travelled);

    [[nodiscard]] engine::Vec2 Position() const { return m_position; }

    // The share of the way flown, clamped to 0..1 (for the flights that change size).
    [[nodiscard]] float Progress() const;

private:
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    engine::Vec2 m_control;
    engine::Vec2 m_position;
    float m_distance = 0.0F;
    float m_travelled = 0.0F;
};

}  // namespace game::frontend
