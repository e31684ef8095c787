/*
 * Steps a world in quarter-second frames and checks the factors that tweens produce when played
 * once, reversed, bounced, looped, eased or run against a stopped clock. A recording tween stores
 * the factors it is handed with their finished flags, and the tests compare them with values
 * worked out by hand.
 */
#include "engine/anim/Tweener.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A quarter is exact in binary, so the sums of steps carry no rounding error; a tween of 1 s takes
// four steps.
constexpr float STEP = 0.25F;

// Records every factor it is handed.
class Recorder final : public engine::Tweener
{
public:
    struct Sample
    {
        float Factor;
        bool Finished;
    };

    std::vector<Sample> Samples;

    static Recorder& Begin(engine::GameObject& object, float duration)
    {
        return Tweener::Begin<Recorder>(object, duration);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override { Samples.push_back({factor, isFinished}); }
};

class TweenerTest : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    engine::World world;
    // Declared after the world because its initialiser creates the object in it.
    engine::GameObject& object = world.CreateObject("tweened");
};

TEST_F(TweenerTest, OncePlaysToTheEndAndSwitchesItselfOff)
{
    Recorder& tween = Recorder::Begin(object, 1.0F);
    Step(5);
    // Five steps give four samples: the tween switches itself off at factor 1, so the fifth step
    // records nothing.
    ASSERT_EQ(tween.Samples.size(), 4U);
    EXPECT_FLOAT_EQ(tween.Samples[1].Factor, 0.5F);
    EXPECT_FALSE(tween.Samples[2].Finished);
    EXPECT_FLOAT_EQ(tween.Samples[3].Factor, 1.0F);
    EXPECT_TRUE(tween.Samples[3].Finished);
    EXPECT_FALSE(tween.Enabled());
}

TEST_F(TweenerTest, ReverseRunsBackToZero)
{
    Recorder& tween = Recorder::Begin(object, 0.5F);
    // Two steps fill the 0.5 s, so the reverse run starts from 1 and needs two more to reach 0.
    Step(2);
    tween.PlayReverse();
    Step(2);
    EXPECT_FLOAT_EQ(tween.Samples.back().Factor, 0.0F);
    EXPECT_TRUE(tween.Samples.back().Finished);
}

TEST_F(TweenerTest, PingPongBouncesAndLoopWraps)
{
    Recorder& pingPong = Recorder::Begin(object, 1.0F);
    pingPong.Style = engine::TweenStyle::PingPong;
    // 1.5 s goes up to 1 and halfway back, leaving the factor at 0.5 on the way down.
    Step(6);
    EXPECT_FLOAT_EQ(pingPong.Samples.back().Factor, 0.5F);
    EXPECT_FALSE(pingPong.PlaysForward());

    engine::GameObject& other = world.CreateObject("looped");
    Recorder& loop = Recorder::Begin(other, 1.0F);
    loop.Style = engine::TweenStyle::Loop;
    Step(5);
    // After 1.25 s the loop has wrapped once and stands at 0.25.
    EXPECT_FLOAT_EQ(loop.Samples.back().Factor, 0.25F);
    EXPECT_TRUE(loop.Enabled());
}

TEST_F(TweenerTest, EaseShapesTheFactorAndUnscaledTimeIgnoresThePause)
{
    Recorder& tween = Recorder::Begin(object, 1.0F);
    tween.Ease = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    world.GetClock().TimeScale = 0.0F;
    Step(2);
    ASSERT_EQ(tween.Samples.size(), 2U);
    // The tween runs on although the time scale is 0, and the recorded factor is the eased one:
    // 0.25 becomes 0.15625.
    EXPECT_FLOAT_EQ(tween.Samples[0].Factor, 0.15625F);
    EXPECT_FLOAT_EQ(tween.Samples[1].Factor, 0.5F);
    // Once it follows the scaled clock, the stopped time holds it at 0.5.
    tween.IgnoreTimeScale = false;
    Step();
    EXPECT_FLOAT_EQ(tween.Samples.back().Factor, 0.5F);
}

}  // namespace
