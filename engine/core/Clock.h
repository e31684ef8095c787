#pragma once

#include <cstdint>

namespace engine
{

// The run's time bases. Scaled time stops at time scale 0; unscaled and real time go on. The
// window feeds it from the wall clock, the headless loop with a fixed step.
class Clock
{
public:
    // The longest scaled step one frame may take, so a stall does not teleport the simulation.
    static constexpr float MAX_DELTA_TIME = 1.0F / 3.0F;
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02F;

    // Starts a new frame: frameSeconds of unscaled time and realSeconds of wall time have passed.
    void Advance(float frameSeconds, float realSeconds);

    float TimeScale = 1.0F;
    float FixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;

    [[nodiscard]] float DeltaTime() const { return m_deltaTime; }

    [[nodiscard]] float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }

    [[nodiscard]] double Time() const { return m_time; }

    [[nodiscard]] double UnscaledTime() const { return m_unscaledTime; }

    [[nodiscard]] double Realtime() const { return m_realtime; }

    [[nodiscard]] std::int64_t FrameCount() const { return m_frameCount; }

    // Fixed updates due this frame, from the scaled-time accumulator.
    [[nodiscard]] int TakeFixedSteps();

private:
    float m_deltaTime = 0.0F;
    float m_unscaledDeltaTime = 0.0F;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_realtime = 0.0;
    double m_fixedAccumulator = 0.0;
    std::int64_t m_frameCount = 0;
};

}  // namespace engine
