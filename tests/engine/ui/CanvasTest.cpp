/*
 * Checks how a canvas scales to the screen, finds elements under a point and shares painting with
 * canvases nested in it. Each test builds a small world through the testui helpers, and the layout
 * tests set their properties first, call UpdateLayout with a screen size and then read world
 * corners. The later tests compare draw order and raycast results, which must agree: what is
 * painted last is hit first.
 */
#include "engine/ui/Canvas.h"

#include "UiTestScene.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// One row of the scaling table. Match leans from the width ratio at 0 to the height ratio at 1,
// and Expected is the resulting factor.
struct ScaleCase
{
    std::string Name;
    engine::Vec2 Reference;
    float Match;
    engine::Vec2 Screen;
    float Expected;
};

// Names the case in test listings.
void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CanvasScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(CanvasScale, FitsTheReferenceResolution)
{
    const ScaleCase& c = GetParam();
    engine::World world;
    auto& canvas = testui::MakeScreenCanvas(world);
    canvas.ReferenceResolution = c.Reference;
    canvas.MatchWidthOrHeight = c.Match;
    EXPECT_NEAR(canvas.ScaleFactor(c.Screen), c.Expected, 1e-5);
    // The corners are read after this call, as they depend on the screen size passed in.
    canvas.UpdateLayout(c.Screen);
    // Corner 0 is the one at the origin and corner 2 the one diagonally opposite, so these two pin
    // down the whole rectangle.
    const auto corners = canvas.GetComponent<engine::RectTransform>()->WorldCorners();
    // Whatever the scale, the canvas covers the screen exactly.
    EXPECT_NEAR(corners[0].X, 0.0F, 1e-3);
    EXPECT_NEAR(corners[0].Y, 0.0F, 1e-3);
    EXPECT_NEAR(corners[2].X, c.Screen.X, 1e-2);
    EXPECT_NEAR(corners[2].Y, c.Screen.Y, 1e-2);
}

// The wide screen has ratios 2560 / 1280 = 2 and 720 / 720 = 1, so the match decides: 0 gives 2, 1
// gives 1, and 0.5 gives the square root of 2 and not the average 1.5. The blend is therefore
// geometric. With no reference size the factor stays 1.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CanvasScale,
    testing::Values(ScaleCase{"NoReference", {}, 0.0F, {1920.0F, 1080.0F}, 1.0F},
                    ScaleCase{"SameSize", {1280.0F, 720.0F}, 0.5F, {1280.0F, 720.0F}, 1.0F},
                    ScaleCase{"SameAspect", {1280.0F, 720.0F}, 0.0F, {1920.0F, 1080.0F}, 1.5F},
                    ScaleCase{"WideMatchWidth", {1280.0F, 720.0F}, 0.0F, {2560.0F, 720.0F}, 2.0F},
                    ScaleCase{"WideMatchHeight", {1280.0F, 720.0F}, 1.0F, {2560.0F, 720.0F}, 1.0F},
                    ScaleCase{"WideBlend", {1280.0F, 720.0F}, 0.5F, {2560.0F, 720.0F}, std::sqrt(2.0F)}),
    [](const testing::TestParamInfo<ScaleCase>& param) { return param.param.Name; });

TEST(Canvas, CornerAnchoredElementFollowsTheScreenCorner)
{
    engine::World world;
    auto& canvas = testui::MakeScreenCanvas(world);
    canvas.ReferenceResolution = {1280.0F, 720.0F};
    engine::GameObject& badge =
        testui::MakeElement(world, canvas.transform(), "badge", {-10.0F, -10.0F}, {50.0F, 20.0F});
    auto* rect = badge.GetComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the far corner, so the position of -10, -10 is the gap between
    // the element's own corner and the screen's.
    rect->SetAnchors({1.0F, 1.0F}, {1.0F, 1.0F});
    rect->SetPivot({1.0F, 1.0F});
    canvas.UpdateLayout({1920.0F, 1080.0F});
    const auto corners = rect->WorldCorners();
    // Scaled by 1.5: ten units from the corner are fifteen pixels.
    EXPECT_NEAR(corners[2].X, 1920.0F - 15.0F, 1e-3);
    EXPECT_NEAR(corners[2].Y, 1080.0F - 15.0F, 1e-3);
    // The width scales too: 50 units become 75 pixels, which puts the near edge at 1830.
    EXPECT_NEAR(corners[0].X, 1920.0F - 15.0F - 75.0F, 1e-3);
}

TEST(Canvas, RaycastAllListsHitsFrontToBack)
{
    engine::World world;
    auto& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& back = testui::MakeElement(world, canvas.transform(), "back", {}, {400.0F, 400.0F});
    back.AddComponent<engine::Image>();
    engine::GameObject& front = testui::MakeElement(world, back.transform(), "front", {}, {100.0F, 100.0F});
    front.AddComponent<engine::Image>();
    // Lies over the same spot as "front" but has RaycastTarget off, so it must be missing from the
    // hits below.
    testui::MakeElement(world, canvas.transform(), "ghost", {}, {100.0F, 100.0F})
        .AddComponent<engine::Image>()
        .RaycastTarget = false;
    EXPECT_EQ(canvas.RaycastAll({640.0F, 360.0F}), (std::vector<engine::GameObject*>{&front, &back}));
    // 150 pixels right of the middle is outside "front", which reaches 50 to each side, but inside
    // "back", which reaches 200.
    EXPECT_EQ(canvas.RaycastAll({640.0F + 150.0F, 360.0F}), (std::vector<engine::GameObject*>{&back}));
    EXPECT_TRUE(canvas.RaycastAll({10.0F, 10.0F}).empty());
}

TEST(Canvas, NestedCanvasIsPaintedByTheOuterOne)
{
    engine::World world;
    auto& outer = testui::MakeScreenCanvas(world);
    engine::GameObject& innerObject =
        testui::MakeElement(world, outer.transform(), "inner", {}, {10.0F, 10.0F});
    auto& inner = innerObject.AddComponent<engine::Canvas>();
    EXPECT_TRUE(outer.IsDrawRoot());
    // With OverrideSorting left alone, a canvas below another does not draw for itself.
    EXPECT_FALSE(inner.IsDrawRoot());
}
}  // namespace

namespace
{
TEST(Canvas, NestedCanvasWithItsOwnSortingPaintsAboveLaterSiblingsAndKeepsTheGroupAlpha)
{
    engine::World world;
    auto& outer = testui::MakeScreenCanvas(world);
    engine::GameObject& panel = testui::MakeElement(world, outer.transform(), "panel", {}, {200.0F, 200.0F});
    // The group sits above the nested canvas, so its alpha has to cross the canvas boundary to
    // reach the icon.
    panel.AddComponent<engine::CanvasGroup>().Alpha = 0.5F;
    engine::GameObject& nestedObject =
        testui::MakeElement(world, panel.transform(), "nested", {}, {200.0F, 200.0F});
    auto& nested = nestedObject.AddComponent<engine::Canvas>();
    nested.OverrideSorting = true;
    nested.SortingOrder = 5;
    engine::GameObject& icon =
        testui::MakeElement(world, nestedObject.transform(), "icon", {}, {50.0F, 50.0F});
    auto& iconImage = icon.AddComponent<engine::Image>();
    // A later sibling of the panel that covers the middle of the screen. In plain tree order it
    // would hide the icon, which makes it the test for the separate sorting.
    engine::GameObject& cover = testui::MakeElement(world, outer.transform(), "cover", {}, {400.0F, 400.0F});
    cover.AddComponent<engine::Image>();

    EXPECT_TRUE(nested.IsDrawRoot());
    // The nested canvas is given no mode of its own in this test, yet it must count as an overlay.
    EXPECT_TRUE(nested.IsOverlay());
    EXPECT_EQ(engine::DrawOrder(world), (std::vector<engine::Renderable*>{&outer, &nested}));
    // The outer canvas leaves the nested tree to its own canvas.
    for (const engine::Canvas::Element& element : outer.Elements())
    {
        EXPECT_NE(element.Item, &iconImage);
    }
    const std::vector<engine::Canvas::Element> own = nested.Elements();
    ASSERT_EQ(own.size(), 1U);
    EXPECT_EQ(own[0].Item, &iconImage);
    EXPECT_FLOAT_EQ(own[0].Alpha, 0.5F);
    // Painted last, it is also the first to take the pointer.
    EXPECT_EQ(nested.Raycast({640.0F, 360.0F}, nullptr, {1280.0F, 720.0F}), &iconImage);

    // Without its own sorting it is painted by the outer canvas in tree order again.
    nested.OverrideSorting = false;
    // The outer canvas is the only draw root again, and the same point now hits the cover, since
    // it comes after the panel in the tree.
    EXPECT_EQ(engine::DrawOrder(world), (std::vector<engine::Renderable*>{&outer}));
    EXPECT_EQ(outer.Raycast({640.0F, 360.0F}, nullptr, {1280.0F, 720.0F}),
              cover.GetComponent<engine::Image>());
}
}  // namespace
