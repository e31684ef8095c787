/*
 * Checks how long the main loop should wait between frames. The interval follows the display's
 * reported rate, adjusted for whether the window is shown, focused and animating, and WaitAfter
 * subtracts the time the frame has already used.
 */
#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace
{
using engine::FramePacer;

struct RateCase
{
    const char* Name;
    double ReportedHz;
    bool Shown;
    bool Focused;
    bool Animating;
    // In seconds, as are the times passed to WaitAfter.
    double ExpectedInterval;
};

class FramePacerRate : public testing::TestWithParam<RateCase>
{
};

TEST_P(FramePacerRate, IntervalFollowsTheDisplayAndDropsWhileIdle)
{
    const RateCase& c = GetParam();
    FramePacer pacer(c.ReportedHz);
    pacer.SetWindowState(c.Shown, c.Focused);
    pacer.SetAnimating(c.Animating);
    EXPECT_DOUBLE_EQ(pacer.Interval(), c.ExpectedInterval);
}

// Rates that are zero, negative or absurdly high count as 60 Hz. A hidden window slows to 0.1 s
// even while animating; an unfocused one slows only when nothing moves. Idling never shortens the
// interval, so a 5 Hz display stays at 0.2 s.
INSTANTIATE_TEST_SUITE_P(
    Rates,
    FramePacerRate,
    testing::Values(RateCase{"Display60", 60.0, true, true, false, 1.0 / 60.0},
                    RateCase{"Display144", 144.0, true, true, true, 1.0 / 144.0},
                    RateCase{"UnknownIsSixty", 0.0, true, true, false, 1.0 / 60.0},
                    RateCase{"NegativeIsSixty", -5.0, true, true, false, 1.0 / 60.0},
                    RateCase{"AbsurdIsSixty", 100000.0, true, true, false, 1.0 / 60.0},
                    RateCase{"HiddenIsTenHz", 144.0, false, true, true, 0.1},
                    RateCase{"UnfocusedAndStillIsTenHz", 60.0, true, false, false, 0.1},
                    RateCase{"UnfocusedButMovingKeepsTheRate", 60.0, true, false, true, 1.0 / 60.0},
                    RateCase{"IdleNeverFasterThanDisplay", 5.0, false, false, false, 0.2}),
    [](const testing::TestParamInfo<RateCase>& param) { return param.param.Name; });

TEST(FramePacer, WaitsOutTheRestOfTheFrameAndNeverCatchesUp)
{
    FramePacer pacer(50.0);  // 20 ms a frame
    // 5 ms of the 20 ms are used up, so 15 ms remain.
    EXPECT_NEAR(pacer.WaitAfter(1.000, 1.005), 0.015, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(1.000, 1.020), 0.0);
    // A frame that ran long waits nothing: the lost time is not made up by shorter frames.
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(1.000, 1.500), 0.0);
    pacer.SetWindowState(false, true);
    // Hidden, the interval is 100 ms, which leaves 95 ms after the same 5 ms of work.
    EXPECT_NEAR(pacer.WaitAfter(1.000, 1.005), 0.095, 1e-9);
}
}  // namespace
