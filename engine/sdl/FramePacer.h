#pragma once

namespace engine
{

// Paces the window's frames: at most one frame per display refresh whether or not the display
// honours vsync, and a low rate while the player cannot be watching it. Times are seconds on
// any steady clock; the pacer holds no clock of its own so it can be driven by tests.
class FramePacer
{
public:
    static constexpr double DEFAULT_REFRESH_HZ = 60.0;
    static constexpr double IDLE_HZ = 10.0;

    explicit FramePacer(double refreshHz = DEFAULT_REFRESH_HZ);

    // The display's refresh rate; zero, negative or absurd rates (unknown) mean 60 Hz.
    void SetRefreshRate(double hz);

    // Whether the window is on screen (not hidden or minimized) and has the focus.
    void SetWindowState(bool shown, bool focused)
    {
        m_shown = shown;
        m_focused = focused;
    }

    // Whether the last frame changed the picture.
    void SetAnimating(bool animating) { m_animating = animating; }

    // The frame rate drops to IDLE_HZ while the window is hidden, or out of focus with a still
    // picture; a change of the picture brings the full rate back at the next frame.
    [[nodiscard]] bool Idle() const { return !m_shown || (!m_focused && !m_animating); }

    // The time one frame may take at the current rate.
    [[nodiscard]] double Interval() const;

    // How long to wait at `now` before the frame that began at `frameStart` may end. A frame that
    // ran late waits nothing; the next one is paced from its own start, never caught up.
    [[nodiscard]] double WaitAfter(double frameStart, double now) const;

private:
    double m_refreshHz = DEFAULT_REFRESH_HZ;
    bool m_shown = true;
    bool m_focused = true;
    bool m_animating = false;
};

}  // namespace engine
