#include "game/hud/Utils.h"

#include <gtest/gtest.h>

namespace
{

using engine::Vec2;
using game::hud::Utils;

TEST(Utils, BezierPassesItsEndsAndBowsTowardTheControl)
{
    const Vec2 start{0.0F, 0.0F};
    const Vec2 control{50.0F, 100.0F};
    const Vec2 end{100.0F, 0.0F};
    EXPECT_EQ(Utils::GetBezier2Point(start, control, end, 0.0F), start);
    EXPECT_EQ(Utils::GetBezier2Point(start, control, end, 1.0F), end);
    // Half way: a quarter of each end and half the control.
    EXPECT_EQ(Utils::GetBezier2Point(start, control, end, 0.5F), (Vec2{50.0F, 50.0F}));
}

TEST(Utils, BezierIsNotLimitedToItsEnds)
{
    // Past t = 1 the curve goes on beyond the end, as flights that overshoot rely on.
    const Vec2 past = Utils::GetBezier2Point({0.0F, 0.0F}, {50.0F, 100.0F}, {100.0F, 0.0F}, 1.5F);
    EXPECT_FLOAT_EQ(past.X, 150.0F);
    EXPECT_FLOAT_EQ(past.Y, -150.0F);
}

TEST(Utils, MultipliesComponentByComponent)
{
    EXPECT_EQ(Utils::MultiplyVectors({2.0F, -3.0F}, {4.0F, 0.5F}), (Vec2{8.0F, -1.5F}));
}

}  // namespace
