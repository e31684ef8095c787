#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace
{
using engine::FramePacer;

struct RateCase
{
    const char* Name;
    double ReportedHz;
    bool Idle;
    double ExpectedInterval;
};

class FramePacerRate : public testing::TestWithParam<RateCase>
{
};

TEST_P(FramePacerRate, IntervalFollowsTheDisplayAndDropsWhileIdle)
{
    const RateCase& c = GetParam();
    FramePacer pacer(c.ReportedHz);
    pacer.SetIdle(c.Idle);
    EXPECT_DOUBLE_EQ(pacer.Interval(), c.ExpectedInterval);
}

INSTANTIATE_TEST_SUITE_P(Rates,
                         FramePacerRate,
                         testing::Values(RateCase{"Display60", 60.0, false, 1.0 / 60.0},
                                         RateCase{"Display144", 144.0, false, 1.0 / 144.0},
                                         RateCase{"UnknownIsSixty", 0.0, false, 1.0 / 60.0},
                                         RateCase{"NegativeIsSixty", -5.0, false, 1.0 / 60.0},
                                         RateCase{"AbsurdIsSixty", 100000.0, false, 1.0 / 60.0},
                                         RateCase{"IdleIsTenHz", 144.0, true, 0.1},
                                         RateCase{"IdleNeverFasterThanDisplay", 5.0, true, 0.2}),
                         [](const testing::TestParamInfo<RateCase>& param) { return param.param.Name; });

TEST(FramePacer, WaitsOutTheRestOfTheFrameAndNeverCatchesUp)
{
    FramePacer pacer(50.0);  // 20 ms a frame
    EXPECT_NEAR(pacer.WaitAfter(1.000, 1.005), 0.015, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(1.000, 1.020), 0.0);
    // A frame that ran long waits nothing: the lost time is not made up by shorter frames.
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(1.000, 1.500), 0.0);
    pacer.SetIdle(true);
    EXPECT_NEAR(pacer.WaitAfter(1.000, 1.005), 0.095, 1e-9);
}
}  // namespace
