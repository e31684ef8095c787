/*
 * Checks how a bar turns a value and a maximum into a label and into the positions of its fills.
 * The fixture builds the bar from plain UI objects, and each test calls UpdateBar and reads the
 * label and the fills back. A fill is moved, not resized: its X runs from minus its width when
 * empty to 0 when full.
 */
#include "game/level/HudBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace
{

using game::level::HudBar;

// A bar 40 wide whose fill sits 3 above the middle, with a label and a second fill.
class HudBarTest : public ::testing::Test
{
protected:
    HudBarTest()
    {
        engine::GameObject& root = world.CreateObject("workbar");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({40.0F, 8.0F});
        root.AddComponent<engine::Canvas>().Mode = engine::CanvasMode::WorldSpace;
        fill = &Element(root, "Fill");
        // Minus the full width is the empty position. The Y of 3 differs from that of the second
        // fill, so a bar that reset or mixed up heights would be noticed.
        fill->SetAnchoredPosition({-40.0F, 3.0F});
        damp = &Element(root, "Damp");
        damp->SetAnchoredPosition({-40.0F, 1.0F});
        label = &Element(root, "Label").gameObject().AddComponent<engine::Text>();
        bar = &root.AddComponent<HudBar>();
        bar->Fill.Set(fill);
        bar->DampFill.Set(damp);
        bar->Text.Set(label);
    }

    engine::RectTransform& Element(engine::GameObject& parent, const std::string& name)
    {
        auto& rect = world.CreateObject(name, &parent.transform()).AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({40.0F, 8.0F});
        return rect;
    }

    engine::World world;
    HudBar* bar = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* damp = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(HudBarTest, ShowsTheShareAndTheWholeNumbers)
{
    bar->UpdateBar(3.0F, 12.0F, false);
    EXPECT_EQ(label->Content, "3/12");
    // A quarter of the width of 40 is 10, so X is -40 + 10 = -30, and Y stays as it was set.
    EXPECT_EQ(fill->AnchoredPosition(), (engine::Vec2{-30.0F, 3.0F}));
    bar->UpdateBar(12.7F, 20.0F, false);
    EXPECT_EQ(label->Content, "12/20") << "cut toward zero";
}

TEST_F(HudBarTest, IgnoresAZeroMaximum)
{
    bar->UpdateBar(3.0F, 12.0F, false);
    bar->UpdateBar(5.0F, 0.0F, false);
    // A share of a zero maximum cannot be computed, so the call leaves both label and fill as the
    // previous one set them.
    EXPECT_EQ(label->Content, "3/12");
    EXPECT_EQ(fill->AnchoredPosition().X, -30.0F);
}

TEST_F(HudBarTest, MoreThanTheMaximumPushesPastFull)
{
    bar->UpdateBar(15.0F, 10.0F, false);
    // The share is not limited to 1: -40 + 40 * 1.5 = 20.
    EXPECT_FLOAT_EQ(fill->AnchoredPosition().X, 20.0F);
}

TEST_F(HudBarTest, SecondFillIsHiddenAndFollowsOnlyWhenNotSmooth)
{
    bar->UpdateBar(5.0F, 10.0F, false);
    EXPECT_FALSE(damp->gameObject().ActiveSelf());
    EXPECT_EQ(damp->AnchoredPosition(), (engine::Vec2{-20.0F, 1.0F}));
    bar->UpdateBar(10.0F, 10.0F, true);
    // With the smooth flag the second fill stays at the half mark, -40 + 20 = -20, although the
    // value is now full.
    EXPECT_EQ(damp->AnchoredPosition(), (engine::Vec2{-20.0F, 1.0F}));
}

}  // namespace
