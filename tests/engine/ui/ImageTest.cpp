/*
 * Draws one image on a screen canvas through a recording renderer and compares the recorded calls
 * with rectangles and tints worked out by hand. Each test sets up an element, changes its fields,
 * draws a frame and reads back the calls. The record holds the latest frame alone, so a test can
 * draw twice and judge the second frame by itself. Screen rectangles count y upwards while texture
 * rows count downwards, which is why the expected source rectangles look flipped.
 */
#include "engine/ui/Image.h"

#include "UiTestScene.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
using Call = engine::NullRenderer::DrawCall;

// Shares a world, a renderer that records its calls and a 64x32 texture. The sides of the texture
// differ from each other and from the 100x50 image, so a mixed-up axis or scale shows in the
// expected numbers.
class ImageTest : public testing::Test
{
protected:
    ImageTest()
    {
        // Only a pointer is handed over; the renderer stays a member of the fixture.
        world.Provide<engine::Renderer>(&renderer);
        // The tests read the calls back, so recording is on before the first frame is drawn.
        renderer.SetRecording(true);
        texture->Name = "bar";
        texture->Width = 64;
        texture->Height = 32;
    }

    // A 100x50 image in the middle of a 1280x720 screen canvas: its rectangle runs from (590, 335).
    engine::Image& MakeImage()
    {
        auto& canvas = testui::MakeScreenCanvas(world);
        engine::GameObject& object =
            testui::MakeElement(world, canvas.transform(), "image", {}, {100.0F, 50.0F});
        auto& image = object.AddComponent<engine::Image>();
        engine::Sprite sprite;
        sprite.Name = "bar";
        sprite.Source = texture;
        // Set last, once the sprite has its name and texture.
        image.SetSprite(sprite);
        return image;
    }

    engine::World world;
    engine::NullRenderer renderer;
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
};

// One fill setting and the two rectangles it must give: where it paints on the screen and which
// part of the texture it shows. A painted width of zero means that no draw call is expected.
struct FillCase
{
    std::string Name;
    engine::ImageFill Method;
    float Amount;
    engine::Rect Painted;
    engine::Rect Source;
};

// Names the case in test listings.
void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Adds the case parameter to the image fixture, so each case starts with a fresh world and
// renderer.
class ImageFillTest : public ImageTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(ImageFillTest, ShowsTheFilledPart)
{
    const FillCase& c = GetParam();
    auto& image = MakeImage();
    image.FillMethod = c.Method;
    image.FillAmount = c.Amount;
    engine::DrawFrame(world, renderer);
    // The empty cases leave both rectangles at zero. There is no call to compare then, so the test
    // ends here.
    if (c.Painted.Width == 0.0F)
    {
        EXPECT_TRUE(renderer.Calls().empty());
        return;
    }
    // Must hold before the first call is read below.
    ASSERT_EQ(renderer.Calls().size(), 1U);
    const Call& call = renderer.Calls()[0];
    EXPECT_EQ(call.What, Call::Kind::Texture);
    EXPECT_EQ(call.Where.Area, c.Painted);
    EXPECT_EQ(call.Source, c.Source);
}

// The fill cuts the screen and texture rectangles by the same share. A quarter of the width paints
// 100 * 0.25 = 25 pixels from 64 * 0.25 = 16 texels, so the picture is cropped and not squeezed.
// Amounts outside 0 to 1 act like the nearer end: 1.7 paints the whole image and -0.5 nothing.
// Without a fill method the amount has no effect, as the first case shows with 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ImageFillTest,
    testing::Values(FillCase{"Simple",
                             engine::ImageFill::None,
                             0.3F,
                             {590.0F, 335.0F, 100.0F, 50.0F},
                             {0.0F, 0.0F, 64.0F, 32.0F}},
                    FillCase{"HorizontalQuarterFromLeft",
                             engine::ImageFill::Horizontal,
                             0.25F,
                             {590.0F, 335.0F, 25.0F, 50.0F},
                             {0.0F, 0.0F, 16.0F, 32.0F}},
                    // The bottom half of the picture is the lower rows of the texture.
                    FillCase{"VerticalHalfFromBottom",
                             engine::ImageFill::Vertical,
                             0.5F,
                             {590.0F, 335.0F, 100.0F, 25.0F},
                             {0.0F, 16.0F, 64.0F, 16.0F}},
                    FillCase{"FullIsWhole",
                             engine::ImageFill::Vertical,
                             1.0F,
                             {590.0F, 335.0F, 100.0F, 50.0F},
                             {0.0F, 0.0F, 64.0F, 32.0F}},
                    FillCase{"OverfullClamps",
                             engine::ImageFill::Horizontal,
                             1.7F,
                             {590.0F, 335.0F, 100.0F, 50.0F},
                             {0.0F, 0.0F, 64.0F, 32.0F}},
                    FillCase{"EmptyPaintsNothing", engine::ImageFill::Horizontal, 0.0F, {}, {}},
                    FillCase{"NegativePaintsNothing", engine::ImageFill::Vertical, -0.5F, {}, {}}),
    [](const testing::TestParamInfo<FillCase>& param) { return param.param.Name; });

TEST_F(ImageTest, CanvasGroupsMultiplyAlphaAndZeroPaintsNothing)
{
    auto& image = MakeImage();
    image.Tint = {1.0F, 0.5F, 0.5F, 0.8F};
    // This group sits on the canvas, the image's parent, and the inner one on the image itself, so
    // both apply to the image.
    auto& outer = image.transform().Parent()->Owner().AddComponent<engine::CanvasGroup>();
    outer.Alpha = 0.5F;
    auto& inner = image.gameObject().AddComponent<engine::CanvasGroup>();
    inner.Alpha = 0.5F;
    engine::DrawFrame(world, renderer);
    ASSERT_EQ(renderer.Calls().size(), 1U);
    // 0.8 of the tint times 0.5 and 0.5 of the two groups is 0.2. Green stays at 0.5 because
    // groups scale alpha alone.
    EXPECT_FLOAT_EQ(renderer.Calls()[0].Tint.A, 0.2F);
    EXPECT_FLOAT_EQ(renderer.Calls()[0].Tint.G, 0.5F);
    outer.Alpha = 0.0F;
    engine::DrawFrame(world, renderer);
    // A fully transparent image is left out of the frame instead of being drawn with zero alpha.
    EXPECT_TRUE(renderer.Calls().empty());
}

TEST_F(ImageTest, WithoutSpriteIsATintedRectangleAndAMissingSpriteIsThePlaceholder)
{
    auto& image = MakeImage();
    // An empty sprite is a valid state: the image becomes a plain rectangle in its tint.
    image.SetSprite({});
    image.Tint = {0.2F, 0.4F, 0.6F, 1.0F};
    engine::DrawFrame(world, renderer);
    ASSERT_EQ(renderer.Calls().size(), 1U);
    EXPECT_EQ(renderer.Calls()[0].What, Call::Kind::Fill);
    EXPECT_EQ(renderer.Calls()[0].Tint, image.Tint);

    image.SetSpriteName("Tasks_Icons/missing");
    engine::DrawFrame(world, renderer);
    // The placeholder takes more than one call. The first carries the colour derived from the
    // missing name, not the image's own tint.
    ASSERT_GT(renderer.Calls().size(), 1U);
    EXPECT_EQ(renderer.Calls()[0].Tint, engine::PlaceholderColor("Tasks_Icons/missing"));
}

TEST_F(ImageTest, RawImagePaintsItsUvRectangle)
{
    auto& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& object = testui::MakeElement(world, canvas.transform(), "raw", {}, {100.0F, 50.0F});
    auto& raw = object.AddComponent<engine::RawImage>();
    raw.Picture = texture;
    // Given in shares of the texture with y counted from the bottom. The left edge is 0.5 * 64 =
    // 32, and the top row is (1 - 0 - 0.25) * 32 = 24.
    raw.UvRect = {0.5F, 0.0F, 0.5F, 0.25F};
    engine::DrawFrame(world, renderer);
    ASSERT_EQ(renderer.Calls().size(), 1U);
    // The bottom quarter of the right half: texture rows 24 to 32.
    EXPECT_EQ(renderer.Calls()[0].Source, (engine::Rect{32.0F, 24.0F, 32.0F, 8.0F}));
}
}  // namespace
