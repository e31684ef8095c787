/*
 * Checks that a rectangle mask limits both what its children paint and where they take the
 * pointer. The fixture puts one picture in one mask; the tests place the picture, then draw a
 * frame into a recording renderer or ask the pointer router which object lies under a point.
 */
#include "engine/ui/RectMask.h"

#include "UiTestScene.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Call = engine::NullRenderer::DrawCall;

// A 100x100 mask in the middle of the screen (590..690, 310..410) holding a 200x50 picture that
// reaches out of it on both sides.
class RectMaskTest : public testing::Test
{
protected:
    RectMaskTest()
    {
        world.Provide<engine::Renderer>(&renderer);
        renderer.SetRecording(true);
        texture->Name = "strip";
        texture->Width = 200;
        texture->Height = 50;
        mask.AddComponent<engine::RectMask>();
        engine::Sprite sprite;
        sprite.Name = "strip";
        sprite.Source = texture;
        image.SetSprite(sprite);
    }

    const Call& Painted()
    {
        engine::DrawFrame(world, renderer);
        EXPECT_EQ(renderer.Calls().size(), 1U);
        return renderer.Calls().front();
    }

    // The order of these members matters: the canvas is built from the world, the mask from the
    // canvas, the strip from the mask and the image from the strip.
    engine::World world;
    engine::NullRenderer renderer;
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& mask = testui::MakeElement(world, canvas.transform(), "mask", {}, {100.0F, 100.0F});
    engine::GameObject& strip =
        testui::MakeElement(world, mask.transform(), "strip", {0.0F, 10.0F}, {200.0F, 50.0F});
    engine::Image& image = strip.AddComponent<engine::Image>();
};

TEST_F(RectMaskTest, ChildrenPaintOnlyInsideTheMaskWithTheMatchingPartOfThePicture)
{
    const Call& call = Painted();
    // The strip spans 540..740 across, so 50 pixels are cut on each side and the source starts 50
    // columns in. Upright it spans 345..395, which fits whole.
    EXPECT_EQ(call.Where.Area, (engine::Rect{590.0F, 345.0F, 100.0F, 50.0F}));
    EXPECT_EQ(call.Source, (engine::Rect{50.0F, 0.0F, 100.0F, 50.0F}));
}

TEST_F(RectMaskTest, ACutAtTheTopMovesThePicturesFirstRow)
{
    testui::Need<engine::RectTransform>(strip).SetAnchoredPosition({0.0F, 40.0F});
    const Call& call = Painted();
    // The strip now spans 375..425 and the mask ends at 410, so 15 rows are cut. Source rows count
    // from the top, which makes 15 the first one shown.
    EXPECT_EQ(call.Where.Area, (engine::Rect{590.0F, 375.0F, 100.0F, 35.0F}));
    EXPECT_EQ(call.Source, (engine::Rect{50.0F, 15.0F, 100.0F, 35.0F}));
}

TEST_F(RectMaskTest, NothingOutsideTheMaskPaintsOrTakesThePointer)
{
    testui::Need<engine::RectTransform>(strip).SetAnchoredPosition({0.0F, 200.0F});
    engine::DrawFrame(world, renderer);
    EXPECT_TRUE(renderer.Calls().empty());

    testui::Need<engine::RectTransform>(strip).SetAnchoredPosition({0.0F, 10.0F});
    const engine::PointerRouter router;
    EXPECT_EQ(router.HitTest(world, {640.0F, 370.0F}).Object, &strip);
    // This point lies in the strip but left of the mask's edge at 590. With the mask disabled the
    // same point reaches the strip.
    EXPECT_EQ(router.HitTest(world, {560.0F, 370.0F}).Object, nullptr);
    testui::Need<engine::RectMask>(mask).SetEnabled(false);
    EXPECT_EQ(router.HitTest(world, {560.0F, 370.0F}).Object, &strip);
}

}  // namespace
