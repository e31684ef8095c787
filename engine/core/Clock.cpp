/*
 * Advance adds a frame to each time base, then TakeFixedSteps spends the scaled part in whole
 * fixed steps.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine
{

void Clock::Advance(float frameSeconds, float realSeconds)
{
    ++m_frameCount;
    m_unscaledDeltaTime = std::min(frameSeconds, MAX_DELTA_TIME);
    m_deltaTime = m_unscaledDeltaTime * std::max(TimeScale, 0.0F);
    m_time += m_deltaTime;
    m_unscaledTime += m_unscaledDeltaTime;
    m_realtime += realSeconds;
    m_fixedAccumulator += m_deltaTime;
}

int Clock::TakeFixedSteps()
{
    if (FixedDeltaTime <= 0.0F)
    {
        return 0;
    }
    int steps = 0;
    // A small epsilon keeps 1/60 s frames from dropping a step to rounding.
    while (m_fixedAccumulator + 1e-9 >= FixedDeltaTime && steps < 8)
    {
        m_fixedAccumulator -= FixedDeltaTime;
        ++steps;
    }
    if (steps == 8)
    {
        // Drops the backlog so slow frames cannot pile up updates: a capped 1/3 s frame holds 16
        // steps of 0.02 s, but 8 run.
        m_fixedAccumulator = 0.0;
    }
    return steps;
}

}  // namespace engine
