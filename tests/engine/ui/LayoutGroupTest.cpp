/*
 * Checks where layout groups put their children and how large fitters make their owners. The tests
 * build a column on a screen canvas, lay it out either at once through a rebuild call or by
 * stepping the world, and compare positions measured from the top-left corner. The later part
 * covers timing: changes made between or during frames must be laid out by the next step, before
 * routines waiting for the end of the frame go on.
 */
#include "engine/ui/LayoutGroup.h"

#include "UiTestScene.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace
{

// A 300x400 column on a screen canvas, and helpers reading where its children landed.
class LayoutGroupTest : public testing::Test
{
protected:
    engine::World world;
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& column =
        testui::MakeElement(world, canvas.transform(), "column", {}, {300.0F, 400.0F});

    // Adds a child with default anchoring, so the size given is its actual size until a group or a
    // fitter changes it.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec2 size)
    {
        return testui::MakeElement(world, parent.transform(), name, {}, size);
    }

    // The child's rectangle in its parent's space: x from the left, y down from the top.
    static engine::Rect FromTopLeft(const engine::GameObject& child)
    {
        const auto& rect = testui::Need<engine::RectTransform>(child);
        const engine::Rect parent =
            testui::Need<engine::RectTransform>(child.transform().Parent()->Owner()).LocalRect();
        const engine::Rect own = rect.LocalRect();
        const engine::Vec2 at = child.transform().LocalPosition;
        // Local positions count upwards from the parent's origin, so the top is the distance from
        // the parent's top edge down to the child's. In the 300x400 column a 100x40 child centred
        // at (-90, 160) gives x = -90 - 50 + 150 = 10 and y = 200 - (160 - 20 + 40) = 20. The
        // child's scale is not taken into account.
        return {at.X + own.X - parent.X, (parent.Y + parent.Height) - (at.Y + own.Y + own.Height), own.Width,
                own.Height};
    }
};

TEST_F(LayoutGroupTest, ColumnStacksActiveChildrenAndSkipsHiddenAndIgnoredOnes)
{
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    // Left, right, top and bottom, as the expected numbers below bear out.
    group.Padding = {10.0F, 10.0F, 20.0F, 0.0F};
    group.Spacing = 5.0F;
    engine::GameObject& first = Child(column, "first", {100.0F, 40.0F});
    engine::GameObject& hidden = Child(column, "hidden", {100.0F, 40.0F});
    engine::GameObject& ignored = Child(column, "ignored", {100.0F, 40.0F});
    engine::GameObject& last = Child(column, "last", {80.0F, 30.0F});
    hidden.SetActive(false);
    // Unlike the hidden child, this one stays active and keeps the position set on the next line.
    ignored.AddComponent<engine::LayoutElement>().IgnoreLayout = true;
    testui::Need<engine::RectTransform>(ignored).SetAnchoredPosition({7.0F, 7.0F});

    group.RebuildNow();

    EXPECT_EQ(FromTopLeft(first), (engine::Rect{10.0F, 20.0F, 100.0F, 40.0F}));
    // The top padding of 20, the first child's 40 and one gap of 5 make 65. Skipped children add
    // neither height nor a gap.
    EXPECT_EQ(FromTopLeft(last), (engine::Rect{10.0F, 65.0F, 80.0F, 30.0F}));
    EXPECT_EQ(testui::Need<engine::RectTransform>(ignored).AnchoredPosition(), (engine::Vec2{7.0F, 7.0F}));
    // Padding is part of the content: 10 + 100 + 10 wide and 20 + 40 + 5 + 30 + 0 high.
    EXPECT_EQ(group.ContentSize(), (engine::Vec2{120.0F, 95.0F}));

    // Showing the hidden child makes room for it on the next rebuild.
    hidden.SetActive(true);
    group.RebuildNow();
    // The shown child adds its 40 and a second gap of 5 to the earlier 65.
    EXPECT_EQ(FromTopLeft(last).Y, 110.0F);
}

TEST_F(LayoutGroupTest, AlignmentPlacesTheContentInTheFreeSpace)
{
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.ChildAlignment = engine::TextAnchor::LowerCenter;
    engine::GameObject& only = Child(column, "only", {100.0F, 40.0F});
    group.RebuildNow();
    // Centred across: (300 - 100) / 2 = 100. Against the bottom: 400 - 40 = 360.
    EXPECT_EQ(FromTopLeft(only), (engine::Rect{100.0F, 360.0F, 100.0F, 40.0F}));
}

TEST_F(LayoutGroupTest, RowSizesChildrenToTheirPreferredWidthAndRebuildsAfterUpdates)
{
    auto& group = column.AddComponent<engine::HorizontalLayoutGroup>();
    // Lets the group replace the children's widths. Heights stay uncontrolled, so both children
    // keep their 30.
    group.ChildControlWidth = true;
    group.Spacing = 10.0F;
    // Deliberately narrower than its text, so that a width left untouched would fail the check
    // below.
    engine::GameObject& label = Child(column, "label", {5.0F, 30.0F});
    auto& text = label.AddComponent<engine::Text>();
    text.Content = "abcd";
    text.FontSize = 10;
    engine::GameObject& fixed = Child(column, "fixed", {50.0F, 30.0F});
    // The stated preference wins over the child's own width of 50.
    fixed.AddComponent<engine::LayoutElement>().PreferredWidth = 70.0F;

    // No rebuild is asked for here: an ordinary step has to lay the row out.
    world.Step(1.0F / 60, 1.0F / 60);

    const float textWidth = text.PreferredWidth();
    EXPECT_GT(textWidth, 5.0F);
    EXPECT_EQ(FromTopLeft(label).Width, textWidth);
    EXPECT_EQ(FromTopLeft(fixed), (engine::Rect{textWidth + 10.0F, 0.0F, 70.0F, 30.0F}));
}

TEST_F(LayoutGroupTest, NestedGroupReportsItsContentAsItsPreferredSize)
{
    auto& outer = column.AddComponent<engine::VerticalLayoutGroup>();
    outer.ChildControlHeight = true;
    engine::GameObject& row = Child(column, "row", {10.0F, 10.0F});
    auto& inner = row.AddComponent<engine::HorizontalLayoutGroup>();
    inner.Spacing = 4.0F;
    Child(row, "a", {20.0F, 25.0F});
    Child(row, "b", {30.0F, 15.0F});
    engine::GameObject& below = Child(column, "below", {10.0F, 10.0F});

    // Asked before any rebuild, so the answer comes from the children and not from the row's own
    // 10x10. The widths and the gap add up to 20 + 4 + 30 = 54, and the taller child sets the
    // height of 25.
    EXPECT_EQ(engine::LayoutGroup::PreferredSize(testui::Need<engine::RectTransform>(row)),
              (engine::Vec2{54.0F, 25.0F}));
    outer.RebuildNow();
    // The outer group has raised the row from 10 to its preferred 25, and without spacing the next
    // child starts right there.
    EXPECT_EQ(FromTopLeft(below).Y, 25.0F);
}

}  // namespace

namespace
{

// A tooltip body: a column of rows, each row fitted to its children, the body fitted to the
// column, measured by a routine after the frame's layout.
engine::Routine MeasureAtEndOfFrame(engine::RectTransform* body, engine::Vec2* measured)
{
    // Everything after this runs once the frame has been laid out. Both pointers must still be
    // valid then, which holds as the test steps the world before its locals go out of scope.
    co_await engine::WaitEndOfFrame();
    *measured = body->Size();
}

TEST_F(LayoutGroupTest, FittersSizeInnerGroupsFirstAndTheFrameLaysOutBeforeEndOfFrameRoutines)
{
    auto& outer = column.AddComponent<engine::VerticalLayoutGroup>();
    outer.Spacing = 5.0F;
    auto& bodyFit = column.AddComponent<engine::ContentSizeFitter>();
    bodyFit.HorizontalFit = engine::FitMode::PreferredSize;
    bodyFit.VerticalFit = engine::FitMode::PreferredSize;
    engine::GameObject& row = Child(column, "row", {1.0F, 1.0F});
    row.AddComponent<engine::HorizontalLayoutGroup>().Spacing = 4.0F;
    auto& rowFit = row.AddComponent<engine::ContentSizeFitter>();
    rowFit.HorizontalFit = engine::FitMode::PreferredSize;
    rowFit.VerticalFit = engine::FitMode::PreferredSize;
    Child(row, "a", {20.0F, 25.0F});
    engine::GameObject& b = Child(row, "b", {30.0F, 15.0F});
    engine::GameObject& ignored = Child(column, "strike", {500.0F, 500.0F});
    // Its 500x500 would dominate both sums if the fitter counted ignored children.
    ignored.AddComponent<engine::LayoutElement>().IgnoreLayout = true;
    Child(column, "below", {40.0F, 10.0F});

    engine::RebuildLayoutImmediate(column);
    EXPECT_EQ(testui::Need<engine::RectTransform>(row).Size(), (engine::Vec2{54.0F, 25.0F}));
    // The wider of 54 and 40, and 25 + 5 + 10 = 40 high. This needs the row fitted first: with its
    // starting size of 1x1 the column would come to 40x16.
    EXPECT_EQ(testui::Need<engine::RectTransform>(column).Size(), (engine::Vec2{54.0F, 40.0F}));

    // A change made during the frame is laid out before routines that wait for its end.
    testui::Need<engine::RectTransform>(b).SetSizeDelta({60.0F, 15.0F});
    engine::Vec2 measured;
    // Started before the step, so that the routine waits for the end of that very frame.
    canvas.StartRoutine(MeasureAtEndOfFrame(&testui::Need<engine::RectTransform>(column), &measured));
    world.Step(1.0F / 60, 1.0F / 60);
    EXPECT_EQ(measured, (engine::Vec2{84.0F, 40.0F}));
}

}  // namespace

namespace
{

// What changes between two frames in a laid-out column: each must move the sibling below.
struct FrameChange
{
    // Also compared in the test body to pick out the text case, so renaming that case means
    // changing the comparison too.
    const char* Name;
    // A plain function pointer, so the lambdas given for it cannot capture anything. Each gets all
    // three objects and changes the one its case is about.
    void (*Apply)(engine::GameObject& resized, engine::GameObject& label, engine::GameObject& hidden);
    // The room above the sibling besides the label's row.
    float FixedAbove;
};

void PrintTo(const FrameChange& change, std::ostream* out)
{
    *out << change.Name;
}

// Builds a fresh column for each change, so no layout from one case carries over into another.
class StaleLayoutTest : public testing::TestWithParam<FrameChange>
{
protected:
    engine::World world;
    engine::Canvas& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& column =
        testui::MakeElement(world, canvas.transform(), "column", {}, {300.0F, 400.0F});
};

// A column of: a 20-high box, a row holding a 10-high label, a hidden 30-high box, the sibling
// below. Laid out by a frame, changed, laid out by the next frame.
TEST_P(StaleLayoutTest, NextFrameMovesTheSiblingBelow)
{
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    // The column sets its children's heights to their preferred ones. A plain box such as the
    // first child prefers the height it already has.
    group.ChildControlHeight = true;
    engine::GameObject& resized =
        testui::MakeElement(world, column.transform(), "resized", {}, {50.0F, 20.0F});
    engine::GameObject& row = testui::MakeElement(world, column.transform(), "row", {}, {100.0F, 1.0F});
    // Makes the row's preferred height follow the label's text, so a change in the text has to
    // travel up through two groups.
    row.AddComponent<engine::HorizontalLayoutGroup>().ChildControlHeight = true;
    engine::GameObject& label = testui::MakeElement(world, row.transform(), "label", {}, {100.0F, 10.0F});
    auto& text = label.AddComponent<engine::Text>();
    text.Content = "one";
    text.FontSize = 10;
    engine::GameObject& hidden = testui::MakeElement(world, column.transform(), "hidden", {}, {50.0F, 30.0F});
    hidden.SetActive(false);
    engine::GameObject& below = testui::MakeElement(world, column.transform(), "below", {}, {50.0F, 5.0F});
    // The change must come after a finished layout. Without this frame the next one would be a
    // first layout, and a missed change would go unnoticed.
    world.Step(1.0F / 60, 1.0F / 60);
    const float lineHeight = text.PreferredHeight();
    ASSERT_GT(lineHeight, 0.0F);
    const auto belowY = [&]
    {
        // The top of the sibling, measured down from the column's top edge.
        const engine::Rect own = testui::Need<engine::RectTransform>(below).LocalRect();
        // The column is 400 high around its origin, so its top edge lies 200 above it.
        return 200.0F - (below.transform().LocalPosition.Y + own.Y + own.Height);
    };
    // Confirms the starting point: the 20-high box plus one line of text, with the hidden box
    // taking no room.
    ASSERT_EQ(belowY(), 20.0F + lineHeight);

    GetParam().Apply(resized, label, hidden);
    world.Step(1.0F / 60, 1.0F / 60);

    // Makes sure that the text really grew. Otherwise the last check would also pass with the
    // sibling left where it was.
    if (std::string(GetParam().Name) == "TextGrowsALine")
    {
        EXPECT_GT(text.PreferredHeight(), lineHeight);
    }
    // The text height is read again after the change, so the text case keeps a fixed part of 20
    // and the growth comes from this term.
    EXPECT_EQ(belowY(), GetParam().FixedAbove + text.PreferredHeight());
}

// The fixed part is the room taken by the boxes above the sibling. It is 45 once the first box is
// resized, 20 + 30 = 50 once the hidden box shows, and 33 when a layout element states a
// preference over the box's own 20.
INSTANTIATE_TEST_SUITE_P(
    Changes,
    StaleLayoutTest,
    testing::Values(FrameChange{"ChildResized",
                                [](engine::GameObject& resized, engine::GameObject&, engine::GameObject&) {
                                    testui::Need<engine::RectTransform>(resized).SetSizeDelta({50.0F, 45.0F});
                                },
                                45.0F},
                    FrameChange{"TextGrowsALine",
                                [](engine::GameObject&, engine::GameObject& label, engine::GameObject&)
                                { testui::Need<engine::Text>(label).Content = "one\ntwo"; },
                                20.0F},
                    FrameChange{"HiddenShown",
                                [](engine::GameObject&, engine::GameObject&, engine::GameObject& hidden)
                                { hidden.SetActive(true); },
                                50.0F},
                    FrameChange{"PreferredHeightSet",
                                [](engine::GameObject& resized, engine::GameObject&, engine::GameObject&)
                                { resized.AddComponent<engine::LayoutElement>().PreferredHeight = 33.0F; },
                                33.0F}),
    [](const testing::TestParamInfo<FrameChange>& testCase) { return std::string(testCase.param.Name); });

}  // namespace
