/*
 * Checks how a UI rectangle gets its size and position from its parent. A table of cases pins the
 * rule: size is the anchor span times the parent's size plus the size delta, and the pivot lands
 * at its own fraction of the anchor span, moved by the anchored position. Two further tests pin
 * when the rule is applied: again whenever the parent or the rectangle itself is resized, and not
 * before an object under construction wakes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// One row of the table: the inputs down to SizeDelta, then the results. Where both anchors agree
// on an axis, the element hangs on a point and the size delta is its whole size. Where they
// differ, the delta is added to the stretched span, so a negative one insets the element.
struct RectCase
{
    std::string Name;
    engine::Vec2 AnchorMin;
    engine::Vec2 AnchorMax;
    engine::Vec2 Pivot;
    engine::Vec2 Position;
    engine::Vec2 SizeDelta;
    // Measured from the parent's pivot, not from its corner. The lower left anchor of the 200x100
    // parent is at (-100, -50), so an offset of (5, 5) gives (-95, -45).
    engine::Vec2 ExpectedLocalPosition;
    engine::Vec2 ExpectedSize;
};

// Names the case in test listings.
void PrintTo(const RectCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RectPlacement : public testing::TestWithParam<RectCase>
{
};

// The parent is a 200x100 root with its pivot in the middle: its rectangle runs from (-100, -50).
TEST_P(RectPlacement, PlacesTheElementInItsParent)
{
    const RectCase& c = GetParam();
    engine::World world;
    engine::GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<engine::RectTransform>().SetSizeDelta({200.0F, 100.0F});
    engine::GameObject& child = world.CreateObject("child", &parent.transform());
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.SetAnchors(c.AnchorMin, c.AnchorMax);
    rect.SetPivot(c.Pivot);
    rect.SetSizeDelta(c.SizeDelta);
    rect.SetAnchoredPosition(c.Position);

    // The child is already awake when the setters run, so the placement can be read straight away,
    // without stepping the world.
    EXPECT_EQ(child.transform().LocalPosition, c.ExpectedLocalPosition);
    EXPECT_EQ(rect.Size(), c.ExpectedSize);
    const auto corners = rect.WorldCorners();
    // The parent stays at the origin, so world and local coordinates agree. Corner 0 lies on the
    // left edge, pivot times size before the pivot; corner 2 lies on the top edge, the rest of the
    // size beyond it. For BottomLeftCorner that is -95 - 0 = -95 and -45 + 30 = -15.
    EXPECT_FLOAT_EQ(corners[0].X, c.ExpectedLocalPosition.X - c.Pivot.X * c.ExpectedSize.X);
    EXPECT_FLOAT_EQ(corners[2].Y, c.ExpectedLocalPosition.Y + (1.0F - c.Pivot.Y) * c.ExpectedSize.Y);
}

// Two cases traced: BottomBar spans the full width and no height, so its size is (200 + 0, 0 +
// 30), and its pivot lands halfway along the bottom edge at (0, -50). LeftColumnPivotRight has its
// pivot on its right edge: from the anchor at x -100 the offset of 50 puts that edge at -50, and
// the column covers -90..-50. The names become part of the test names, so they must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases,
                         RectPlacement,
                         testing::Values(RectCase{"Centred",
                                                  {0.5F, 0.5F},
                                                  {0.5F, 0.5F},
                                                  {0.5F, 0.5F},
                                                  {10.0F, 5.0F},
                                                  {40.0F, 20.0F},
                                                  {10.0F, 5.0F},
                                                  {40.0F, 20.0F}},
                                         RectCase{"StretchedFull",
                                                  {0.0F, 0.0F},
                                                  {1.0F, 1.0F},
                                                  {0.5F, 0.5F},
                                                  {},
                                                  {0.0F, 0.0F},
                                                  {0.0F, 0.0F},
                                                  {200.0F, 100.0F}},
                                         RectCase{"StretchedInset",
                                                  {0.0F, 0.0F},
                                                  {1.0F, 1.0F},
                                                  {0.5F, 0.5F},
                                                  {},
                                                  {-20.0F, -10.0F},
                                                  {0.0F, 0.0F},
                                                  {180.0F, 90.0F}},
                                         RectCase{"BottomLeftCorner",
                                                  {0.0F, 0.0F},
                                                  {0.0F, 0.0F},
                                                  {0.0F, 0.0F},
                                                  {5.0F, 5.0F},
                                                  {30.0F, 30.0F},
                                                  {-95.0F, -45.0F},
                                                  {30.0F, 30.0F}},
                                         RectCase{"TopRightCorner",
                                                  {1.0F, 1.0F},
                                                  {1.0F, 1.0F},
                                                  {1.0F, 1.0F},
                                                  {-5.0F, -5.0F},
                                                  {30.0F, 30.0F},
                                                  {95.0F, 45.0F},
                                                  {30.0F, 30.0F}},
                                         RectCase{"BottomBar",
                                                  {0.0F, 0.0F},
                                                  {1.0F, 0.0F},
                                                  {0.5F, 0.0F},
                                                  {},
                                                  {0.0F, 30.0F},
                                                  {0.0F, -50.0F},
                                                  {200.0F, 30.0F}},
                                         RectCase{"LeftColumnPivotRight",
                                                  {0.0F, 0.0F},
                                                  {0.0F, 1.0F},
                                                  {1.0F, 0.5F},
                                                  {50.0F, 0.0F},
                                                  {40.0F, 0.0F},
                                                  {-50.0F, 0.0F},
                                                  {40.0F, 100.0F}}),
                         [](const testing::TestParamInfo<RectCase>& param) { return param.param.Name; });

TEST(RectTransform, ResizingTheParentReplacesTheChildren)
{
    engine::World world;
    engine::GameObject& parent = world.CreateObject("parent");
    auto& parentRect = parent.AddComponent<engine::RectTransform>();
    parentRect.SetSizeDelta({200.0F, 100.0F});
    engine::GameObject& corner = world.CreateObject("corner", &parent.transform());
    auto& cornerRect = corner.AddComponent<engine::RectTransform>();
    cornerRect.SetAnchors({1.0F, 1.0F}, {1.0F, 1.0F});
    engine::GameObject& grandchild = world.CreateObject("grandchild", &corner.transform());
    auto& inner = grandchild.AddComponent<engine::RectTransform>();
    inner.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    inner.SetSizeDelta({0.0F, 0.0F});

    // Only the parent is touched here; the corner must follow by itself. Its anchor is half the
    // parent's size from the middle, so it moves from (100, 50) to (200, 150).
    parentRect.SetSizeDelta({400.0F, 300.0F});
    EXPECT_EQ(corner.transform().LocalPosition, (engine::Vec2{200.0F, 150.0F}));
    // One level further down: the grandchild stretches over the corner with a zero delta, so it
    // takes exactly the corner's new size.
    cornerRect.SetSizeDelta({60.0F, 20.0F});
    EXPECT_EQ(inner.Size(), (engine::Vec2{60.0F, 20.0F}));

    inner.SetAnchors({0.0F, 0.0F}, {0.5F, 1.0F});
    // SetSize takes the size wanted and solves for the delta. Half of the corner's 60 is 30, so a
    // width of 50 needs 20 more; the full height gives 20, so 25 needs 5 more.
    inner.SetSize({50.0F, 25.0F});
    EXPECT_EQ(inner.Size(), (engine::Vec2{50.0F, 25.0F}));
    EXPECT_EQ(inner.SizeDelta(), (engine::Vec2{20.0F, 5.0F}));
}

TEST(RectTransform, ValuesSetBeforeWakingApplyWhenItWakes)
{
    engine::World world;
    engine::GameObject& parent = world.BeginBuild("parent");
    parent.AddComponent<engine::RectTransform>().SetSizeDelta({200.0F, 100.0F});
    engine::GameObject& child = world.CreateInBuild("child", parent.transform());
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    rect.SetAnchoredPosition({10.0F, 10.0F});
    // Inside the build the objects are still asleep, so the setters have stored their values
    // without moving the child.
    EXPECT_EQ(child.transform().LocalPosition, (engine::Vec2{}));
    world.EndBuild(parent);
    // Waking applies the stored values: -100 + 10 and -50 + 10 from the parent's lower left
    // corner.
    EXPECT_EQ(child.transform().LocalPosition, (engine::Vec2{-90.0F, -40.0F}));
}
}  // namespace
