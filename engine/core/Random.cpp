/*
 * Maps raw 64-bit engine draws to integer and float ranges; the number of draws taken is part of
 * what a seed replays.
 */
#include "engine/core/Random.h"

namespace engine
{

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
    {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is UINT64_MAX - 5, so the six highest values are drawn again.
    std::uint64_t draw = m_engine();
    while (draw >= limit)
    {
        draw = m_engine();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value()
{
    // 24 random bits over [0, 1], both ends reachable.
    return static_cast<float>(m_engine() >> 40U) / static_cast<float>((1U << 24U) - 1U);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

}  // namespace engine
