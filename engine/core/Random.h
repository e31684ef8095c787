#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The run's seedable random source. Own range maps keep results identical across standard
// libraries, so a seed replays the same game.
class Random
{
public:
    explicit Random(std::uint64_t seed = 1)
        : m_engine(seed)
    {
    }

    void Seed(std::uint64_t seed) { m_engine.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    [[nodiscard]] int Range(int min, int maxExclusive);
    // A float in [min, max].
    [[nodiscard]] float Range(float min, float max);
    // A float in [0, 1].
    [[nodiscard]] float Value();

    [[nodiscard]] std::uint64_t Next() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
