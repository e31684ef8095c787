/*
 * Checks the conversion between RGB and hue, saturation and brightness, the blending of two such
 * colours, and their text form. One table of colour pairs drives both directions of the
 * conversion. Hue is a fraction of a full turn, so green lies at 1/3 and blue at 2/3.
 */
#include "game/foundation/HSBColor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using game::foundation::HSBColor;

::testing::AssertionResult Near(const HSBColor& actual, const HSBColor& expected)
{
    // Hue is compared as a plain number, so 0 and 1 do not match although they name the same hue.
    constexpr float TOLERANCE = 1e-5F;
    if (std::abs(actual.h - expected.h) < TOLERANCE && std::abs(actual.s - expected.s) < TOLERANCE
        && std::abs(actual.b - expected.b) < TOLERANCE && std::abs(actual.a - expected.a) < TOLERANCE)
    {
        return ::testing::AssertionSuccess();
    }
    // Alpha is added by hand because ToString leaves it out.
    return ::testing::AssertionFailure() << actual.ToString() << " A:" << actual.a << " is not "
                                         << expected.ToString() << " A:" << expected.a;
}

struct ColorCase
{
    std::string Name;
    engine::Color Rgb;
    HSBColor Hsb;
};

class HSBColorCases : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(HSBColorCases, ConvertsBothWays)
{
    const ColorCase& c = GetParam();
    EXPECT_TRUE(Near(HSBColor::FromColor(c.Rgb), c.Hsb));
    // Starts from the table's value, not from the result above, so errors in the two directions
    // cannot cancel out.
    const engine::Color back = c.Hsb.ToColor();
    EXPECT_NEAR(back.R, c.Rgb.R, 1e-5F);
    EXPECT_NEAR(back.G, c.Rgb.G, 1e-5F);
    EXPECT_NEAR(back.B, c.Rgb.B, 1e-5F);
    EXPECT_EQ(back.A, c.Rgb.A);
}

// DarkOrange by hand: the largest channel gives brightness 0.5, the smallest is 0, so saturation
// is 1, and the hue is 0.25 / 0.5 / 6 = 1/12. Grey and black have no hue and expect 0.
INSTANTIATE_TEST_SUITE_P(
    HSBColor,
    HSBColorCases,
    ::testing::Values(ColorCase{"Red", {1, 0, 0, 1}, {0.0F, 1.0F, 1.0F, 1.0F}},
                      ColorCase{"Green", {0, 1, 0, 1}, {1.0F / 3.0F, 1.0F, 1.0F, 1.0F}},
                      ColorCase{"Blue", {0, 0, 1, 0.5F}, {2.0F / 3.0F, 1.0F, 1.0F, 0.5F}},
                      ColorCase{"Magenta", {1, 0, 1, 1}, {5.0F / 6.0F, 1.0F, 1.0F, 1.0F}},
                      ColorCase{"DarkOrange", {0.5F, 0.25F, 0, 1}, {1.0F / 12.0F, 1.0F, 0.5F, 1.0F}},
                      ColorCase{"Grey", {0.5F, 0.5F, 0.5F, 1}, {0.0F, 0.0F, 0.5F, 1.0F}},
                      ColorCase{"Black", {0, 0, 0, 0.25F}, {0.0F, 0.0F, 0.0F, 0.25F}}),
    [](const auto& param) { return param.param.Name; });

TEST(HSBColor, LerpTurnsTheShortWayAndTakesHueFromAColouredEnd)
{
    // From 0.9 to 0.1 the short way is 0.2 forward over the wrap, so the middle is 1.0, given as
    // 0.
    EXPECT_TRUE(Near(HSBColor::Lerp({0.9F, 1, 1}, {0.1F, 1, 1}, 0.5F), {0.0F, 1, 1}));
    EXPECT_TRUE(Near(HSBColor::Lerp({0.2F, 1, 1}, {0.4F, 0, 1}, 0.5F), {0.2F, 0.5F, 1}));
    // The first colour is black, so hue and saturation both come from the second and only
    // brightness and alpha are blended.
    EXPECT_TRUE(Near(HSBColor::Lerp({0.7F, 0.6F, 0, 0}, {0.3F, 0.8F, 1, 1}, 0.5F), {0.3F, 0.8F, 0.5F, 0.5F}));
    // A factor above 1 is held at 1.
    EXPECT_TRUE(Near(HSBColor::Lerp({0.1F, 1, 1}, {0.3F, 1, 1}, 7.0F), {0.3F, 1, 1}));
}

TEST(HSBColor, TextForm)
{
    EXPECT_EQ(HSBColor(0.5F, 1.0F, 0.25F).ToString(), "H:0.5 S:1 B:0.25");
}

}  // namespace
