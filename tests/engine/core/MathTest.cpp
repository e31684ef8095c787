#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace
{

using engine::Vec2;

TEST(Math, BezierPassesItsEndsAndBowsTowardTheControl)
{
    const Vec2 start{0.0F, 0.0F};
    const Vec2 control{50.0F, 100.0F};
    const Vec2 end{100.0F, 0.0F};
    EXPECT_EQ(engine::QuadraticBezier(start, control, end, 0.0F), start);
    EXPECT_EQ(engine::QuadraticBezier(start, control, end, 1.0F), end);
    // Half way: a quarter of each end and half the control.
    EXPECT_EQ(engine::QuadraticBezier(start, control, end, 0.5F), (Vec2{50.0F, 50.0F}));
}

TEST(Math, BezierIsNotLimitedToItsEnds)
{
    // Past t = 1 the curve goes on beyond the end, as flights that overshoot rely on.
    const Vec2 past = engine::QuadraticBezier({0.0F, 0.0F}, {50.0F, 100.0F}, {100.0F, 0.0F}, 1.5F);
    EXPECT_FLOAT_EQ(past.X, 150.0F);
    EXPECT_FLOAT_EQ(past.Y, -150.0F);
}

TEST(Math, NormalizedGivesAUnitVectorOrNoneForATinyOne)
{
    EXPECT_EQ(engine::Normalized({3.0F, -4.0F}), (Vec2{0.6F, -0.8F}));
    EXPECT_EQ(engine::Normalized({0.0F, 0.00001F}), Vec2{});
    EXPECT_EQ(engine::Normalized({0.0F, 0.00002F}), (Vec2{0.0F, 1.0F}));
}

}  // namespace
