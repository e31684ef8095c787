/*
 * Checks that three tweens on one object run side by side while game time stands still, stop at
 * their end values and disable themselves. The test steps the world frame by frame, looks once
 * halfway and once well past the end.
 */
#include "engine/ui/UiTweens.h"

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace
{
// A badge pops in while the game is paused: scale, slide and fade together.
TEST(UiTweens, PlayOnUnscaledTimeToTheirEndAndSwitchOff)
{
    engine::World world;
    world.GetClock().TimeScale = 0.0F;
    auto& canvas = testui::MakeScreenCanvas(world);
    engine::GameObject& badge = testui::MakeElement(world, canvas.transform(), "badge", {}, {50.0F, 50.0F});
    auto& group = badge.AddComponent<engine::CanvasGroup>();
    auto& image = badge.AddComponent<engine::Image>();
    auto& scale = badge.AddComponent<engine::TweenScale>();
    scale.From = {3.0F, 3.0F};
    scale.To = {1.0F, 1.0F};
    auto& slide = badge.AddComponent<engine::TweenAnchoredPosition>();
    slide.From = {0.0F, 100.0F};
    slide.To = {0.0F, 0.0F};
    auto& fade = badge.AddComponent<engine::TweenAlpha>();
    fade.From = 0.0F;
    fade.To = 1.0F;
    // Duration is reached through the shared base type, so one loop sets it for three different
    // tweens.
    for (engine::Tweener* tween : std::initializer_list<engine::Tweener*>{&scale, &slide, &fade})
    {
        tween->Duration = 0.5F;
    }

    // 15 frames are 0.25 s, half the duration: alpha is near 0.5 and scale midway from 3 to 1. The
    // tolerances are below one frame's progress, about 0.033 for alpha and 0.067 for scale.
    for (int frame = 0; frame < 15; ++frame)
    {
        world.Step(1.0F / 60, 1.0F / 60);
    }
    EXPECT_NEAR(group.Alpha, 0.5F, 0.02F);
    EXPECT_NEAR(badge.transform().LocalScale.X, 2.0F, 0.05F);
    EXPECT_FLOAT_EQ(image.Tint.A, 1.0F);  // The group carries the fade, not the tint.

    // This makes 0.75 s in all, so a tween that ran on past its end would miss the exact values
    // below.
    for (int frame = 0; frame < 30; ++frame)
    {
        world.Step(1.0F / 60, 1.0F / 60);
    }
    EXPECT_FLOAT_EQ(group.Alpha, 1.0F);
    EXPECT_EQ(badge.transform().LocalScale, (engine::Vec2{1.0F, 1.0F}));
    EXPECT_EQ(testui::Need<engine::RectTransform>(badge).AnchoredPosition(), (engine::Vec2{0.0F, 0.0F}));
    EXPECT_FALSE(scale.Enabled());
    EXPECT_FALSE(fade.Enabled());
}
}  // namespace
