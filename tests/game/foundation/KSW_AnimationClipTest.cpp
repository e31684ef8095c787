/*
 * Covers reading animation clips from JSON text and from asset files, and the curve values and
 * lengths they give. Parse hands back a clip, or nothing, together with a problem text; unreadable
 * entries cost only themselves, while broken JSON costs the whole clip. Load works by bare clip
 * name and writes its problems to the log, so the last test runs on scratch assets with a log
 * capture.
 */
#include "game/foundation/KSW_AnimationClip.h"

#include "FoundationFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using game::foundation::KSW_AnimationClip;
using game::foundation::KSW_ClipProperty;
using game::foundation::KSW_UCurveAnimationProperty;

TEST(KSW_AnimationClip, ReadsPropertiesByNameOrNumberAndKeysInBothForms)
{
    std::string problem;
    const auto clip = KSW_AnimationClip::Parse(R"({"TimeDuration": 0.5, "AnimationProperty": [
        {"Property": "Opasity", "Curve": [[0, 0], [0.3, 1]]},
        {"Property": 13, "Curve": [{"time": 0, "value": 0.5, "outTangent": 2}, [0.4, 1, 0, 0]]}]})",
                                               problem);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_FLOAT_EQ(clip->TimeDuration, 0.5F);
    ASSERT_EQ(clip->AnimationProperty.size(), 2U);
    // The number 13 in the JSON and the name "Scale" stand for the same property.
    EXPECT_EQ(clip->AnimationProperty[1].Property, KSW_ClipProperty::Scale);
    EXPECT_FLOAT_EQ(clip->AnimationProperty[1].Curve.Keys().front().OutTangent, 2.0F);
    // The length comes from the curves, not from the stored duration.
    EXPECT_FLOAT_EQ(clip->Length(), 0.4F);
    EXPECT_TRUE(clip->PropertyExist(KSW_ClipProperty::Opasity));
    // Returns the asked properties that the clip does not animate yet, in the order asked: Scale
    // is taken and drops out.
    EXPECT_EQ(clip->GetAvailableProperty(
                  {KSW_ClipProperty::FillAmount, KSW_ClipProperty::Scale, KSW_ClipProperty::PositionX}),
              (std::vector<KSW_ClipProperty>{KSW_ClipProperty::FillAmount, KSW_ClipProperty::PositionX}));
}

TEST(KSW_AnimationClip, EntriesThatCannotBeReadAreLeftOutAndTheFirstIsNamed)
{
    std::string problem;
    const auto clip = KSW_AnimationClip::Parse(R"({"AnimationProperty": [
        {"Property": "Opasity", "Curve": [[0, 0], [0.3, 1]]},
        {"Property": "Wobble", "Curve": [[0, 0]]},
        {"Property": "Scale", "Curve": []}]})",
                                               problem);
    // A clip comes back even though the problem text is filled, so callers must not take a
    // non-empty problem for a failure.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->AnimationProperty.size(), 1U);
    // Entries count from 1. Wobble is the second; the Scale entry with its empty curve is the one
    // more.
    EXPECT_EQ(problem,
              "AnimationProperty entry 2: unknown property \"Wobble\", left out (1 more entries left out)");
}

TEST(KSW_AnimationClip, InvalidJsonNamesItsLine)
{
    std::string problem;
    EXPECT_FALSE(
        KSW_AnimationClip::Parse("{\n  \"AnimationProperty\": [\n    {\"Property\": 1,,\n", problem));
    EXPECT_EQ(problem, "line 3: not valid JSON");
}

TEST(KSW_AnimationClip, AClipWithoutEntriesHasNoLengthAndTheDefaultCurveEasesFromZeroToOne)
{
    EXPECT_EQ(KSW_AnimationClip{}.Length(), 0.0F);
    KSW_UCurveAnimationProperty entry(KSW_ClipProperty::Opasity);
    EXPECT_FLOAT_EQ(entry.GetMaxTime(), 1.0F);
    EXPECT_FLOAT_EQ(entry.Evaluate(0.5F), 0.5F);
    // The default curve is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625, where a
    // straight line would give 0.25.
    EXPECT_FLOAT_EQ(entry.Evaluate(0.25F), 3.0F * 0.0625F - 2.0F * 0.015625F);
    // Past the last key the curve holds its last value.
    EXPECT_FLOAT_EQ(entry.Evaluate(2.0F), 1.0F);
}

class ClipFiles : public foundation_test::FoundationTest
{
};

TEST_F(ClipFiles, ABadClipFileLogsOneLineNamingItAndIsLoadedOnce)
{
    WriteAsset("Clips/broken.json", "{\"AnimationProperty\": [}");
    WriteAsset("Clips/fine.json",
               R"({"AnimationProperty": [{"Property": "Scale", "Curve": [[0, 1], [0.2, 2]]}]})");
    // Must exist before the first Load, or the lines logged there would not be counted.
    const engine::log::Capture capture;
    EXPECT_EQ(KSW_AnimationClip::Load("broken"), nullptr);
    // A failed load is remembered too: this second call gives null again without a second log
    // line.
    EXPECT_EQ(KSW_AnimationClip::Load("broken"), nullptr);
    EXPECT_EQ(KSW_AnimationClip::Load("missing"), nullptr);
    const auto fine = KSW_AnimationClip::Load("fine");
    ASSERT_NE(fine, nullptr);
    // Compares pointers, so both calls must share one clip object.
    EXPECT_EQ(KSW_AnimationClip::Load("fine"), fine);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Clips/broken.json: line 1"), 1);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Clips/missing.json"), 1);
    // One line for the broken file and one for the missing file; the good one logs nothing.
    EXPECT_EQ(capture.Lines().size(), 2U);
}

}  // namespace
