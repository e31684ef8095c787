/*
 * Evaluates small animation curves at chosen times and compares the results with values worked out
 * by hand. A table of named cases runs through one parameterised test, covering times before, on,
 * between and after the keys. Two separate tests read curves from JSON, one with its keys out of
 * order and one with a key that lacks its time.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct CurveCase
{
    std::string Name;
    engine::AnimationCurve Curve;
    float Time;
    float Expected;
};

class AnimationCurveCases : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P(AnimationCurveCases, Evaluates)
{
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.Curve.Evaluate(c.Time), c.Expected, 1e-5F);
}

// With flat ends this is 3t^2 - 2t^3, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
const engine::AnimationCurve EASE = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
// Up to 1.2 at the middle and back to 1: a pulse as the counters use it.
const engine::AnimationCurve
    PULSE({{0.0F, 1.0F, 0.0F, 0.0F}, {0.5F, 1.2F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F, 0.0F}});

// SecondSegment lies halfway from 1.2 down to 1, giving 1.1. In TangentsScaleWithSpan a slope of 1
// over 10 units makes a straight line, so 2.5 gives 2.5; unscaled tangents would give about 1.66.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve,
    AnimationCurveCases,
    ::testing::Values(
        CurveCase{"EmptyIsZero", engine::AnimationCurve(), 0.5F, 0.0F},
        CurveCase{"OneKeyHoldsItsValue", engine::AnimationCurve({{2.0F, 3.0F, 5.0F, 5.0F}}), 7.0F, 3.0F},
        CurveCase{"FlatTangentsGiveSmoothStep", EASE, 0.25F, 3 * 0.0625F - 2 * 0.015625F},
        CurveCase{"HoldsFirstValueBefore", PULSE, -1.0F, 1.0F},
        CurveCase{"HoldsLastValueAfter", PULSE, 3.0F, 1.0F},
        CurveCase{"HitsAnInnerKey", PULSE, 0.5F, 1.2F},
        CurveCase{"SecondSegment", PULSE, 0.75F, 1.1F},
        CurveCase{"LinearTangents", engine::AnimationCurve::Linear(0.0F, 2.0F, 4.0F, 6.0F), 1.0F, 3.0F},
        // Tangents are slopes per unit of time, scaled by the segment's length.
        CurveCase{"TangentsScaleWithSpan",
                  engine::AnimationCurve({{0.0F, 0.0F, 0.0F, 1.0F}, {10.0F, 10.0F, 1.0F, 0.0F}}), 2.5F,
                  2.5F}),
    [](const auto& param) { return param.param.Name; });

TEST(AnimationCurve, SortsKeysAndReadsTemplateJson)
{
    const auto json = nlohmann::json::parse(
        R"([{"time": 1, "value": 4}, {"time": 0, "value": 2, "inTangent": 0.5, "outTangent": 2}])");
    const auto curve = json.get<engine::AnimationCurve>();
    ASSERT_EQ(curve.Keys().size(), 2U);
    // The key at time 0 comes second in the JSON but first here, with its own tangents still
    // attached.
    EXPECT_EQ(curve.Keys()[0], (engine::Keyframe{0.0F, 2.0F, 0.5F, 2.0F}));
    EXPECT_FLOAT_EQ(curve.Length(), 1.0F);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0F), 4.0F);
}

TEST(AnimationCurve, RejectsAKeyWithoutATime)
{
    const auto json = nlohmann::json::parse(R"([{"value": 4}])");
    // A missing time must throw instead of falling back to 0, which would quietly misplace the
    // key.
    EXPECT_THROW((void)json.get<engine::AnimationCurve>(), nlohmann::json::exception);
}

}  // namespace
