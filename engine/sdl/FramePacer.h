#pragma once

namespace engine
{

// Paces the window's frames: at most one frame per display refresh whether or not the display
// honours vsync, and a low rate while the window is hidden or out of focus. Times are seconds on
// any steady clock; the pacer holds no clock of its own so it can be driven by tests.
class FramePacer
{
public:
    static constexpr double DEFAULT_REFRESH_HZ = 60.0;
    static constexpr double IDLE_HZ = 10.0;

    explicit FramePacer(double refreshHz = DEFAULT_REFRESH_HZ);

    // The display's refresh rate; zero, negative or absurd rates (unknown) mean 60 Hz.
    void SetRefreshRate(double hz);

    // Hidden, minimized or out of focus: the frame rate drops to IDLE_HZ.
    void SetIdle(bool idle) { m_idle = idle; }

    [[nodiscard]] bool Idle() const { return m_idle; }

    // The time one frame may take at the current rate.
    [[nodiscard]] double Interval() const;

    // How long to wait at `now` before the frame that began at `frameStart` may end. A frame that
    // ran late waits nothing; the next one is paced from its own start, never caught up.
    [[nodiscard]] double WaitAfter(double frameStart, double now) const;

private:
    double m_refreshHz = DEFAULT_REFRESH_HZ;
    bool m_idle = false;
};

}  // namespace engine
