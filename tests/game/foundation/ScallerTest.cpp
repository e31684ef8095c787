/*
 * Checks a scale pulse that follows a curve over time: Play applies the curve's start at once, and
 * later steps move along it until the end is reached.
 */
#include "game/foundation/Scaller.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{

constexpr float STEP = 0.25F;

using game::foundation::Scaller;

class ScallerTest : public ::testing::Test
{
protected:
    ScallerTest()
    {
        // Maps time 0 to 1 onto scale 1 to 2, so a step of 0.25 s raises the scale by 0.25.
        scaller.curve = engine::AnimationCurve::Linear(0.0F, 1.0F, 1.0F, 2.0F);
        // Play is called during a frame, whose frame time the first step takes.
        Step();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    engine::Vec2 Scale() const { return scaller.transform().LocalScale; }

    engine::World world;
    Scaller& scaller = world.CreateObject("counter").AddComponent<Scaller>();
};

TEST_F(ScallerTest, FollowsTheCurveAndStopsBeforeItsEnd)
{
    scaller.Play();
    EXPECT_EQ(Scale(), (engine::Vec2{1.0F, 1.0F}));
    Step();
    EXPECT_EQ(Scale(), (engine::Vec2{1.25F, 1.25F}));
    Step(5);
    // t = 1 is never applied: the last step was t = 0.75.
    EXPECT_EQ(Scale(), (engine::Vec2{1.75F, 1.75F}));
}

TEST_F(ScallerTest, MinusOneMirrorsThePulse)
{
    scaller.factor = -1;
    scaller.Play();
    Step();
    // The factor flips X only; Y keeps the plain curve value.
    EXPECT_EQ(Scale(), (engine::Vec2{-1.25F, 1.25F}));
}

TEST_F(ScallerTest, StandsStillWhileThePauseHoldsAndRestartsOnPlay)
{
    scaller.Play();
    Step(2);
    EXPECT_EQ(Scale(), (engine::Vec2{1.5F, 1.5F}));
    world.GetClock().TimeScale = 0.0F;
    // The first of these steps still adds the 0.25 s of the frame before the pause, taking 1.5 to
    // 1.75; the other three add nothing.
    Step(4);
    EXPECT_EQ(Scale(), (engine::Vec2{1.75F, 1.75F}));
    world.GetClock().TimeScale = 1.0F;
    scaller.Play();
    EXPECT_EQ(Scale(), (engine::Vec2{1.0F, 1.0F}));
}

}  // namespace
