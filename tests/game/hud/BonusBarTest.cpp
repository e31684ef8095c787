/*
 * Checks how the bonus bar shows its charge, the time left while the bonus runs, and the pulse
 * that draws attention to it. The fixture builds the bar's parts in a small world, links them to
 * the bar and makes one step, after which each test calls the bar directly and reads the parts.
 * UpdateFillBar and UpdateSpendBar work on the same parts: each one hides what the other shows.
 * Only the pulse needs more steps, as it runs over time.
 */
#include "game/hud/BonusBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using game::hud::BonusBar;

// Seconds per world step; the waits in the tests are multiples of it.
constexpr float STEP = 0.1F;

// A bar as the level scene builds it: charge fill 80 high, spend fill under its own parent, the
// glow marker, the full effect, the puff, the button and the pulse tween.
class BonusBarTest : public ::testing::Test
{
protected:
    BonusBarTest()
    {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = world.CreateObject("SpeedBar", &canvas.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta({80.0F, 80.0F});
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        tween = &object.AddComponent<engine::TweenScale>();
        tween->To = {1.2F, 1.2F};
        tween->Duration = 0.3F;
        tween->IgnoreTimeScale = false;
        // Off from the start, so the scale changes only once Ping turns the tween on.
        tween->SetEnabled(false);

        fill = &Child(object, "Fill").AddComponent<engine::Image>();
        fill->Rect()->SetSizeDelta({80.0F, 80.0F});
        engine::GameObject& spendParent = Child(object, "Spend");
        spend = &Child(spendParent, "Fill").AddComponent<engine::Image>();
        glow = Child(object, "Glow").GetComponent<engine::RectTransform>();
        // The X of 7 is there to show that charging moves the glow in Y alone.
        glow->SetAnchoredPosition({7.0F, 0.0F});
        filled = &Child(object, "Filled");
        puff = &Child(object, "Puff").AddComponent<engine::ParticleSystem>();
        puff->PlayOnAwake = false;

        bar = &object.AddComponent<BonusBar>();
        bar->fillImage.Set(fill);
        bar->spendFillImage.Set(spend);
        bar->effectFill.Set(glow);
        bar->effectFilled.Set(filled);
        bar->effectPuff.Set(puff);
        // The full effect and the button are deliberately left on, the opposite of a bar at rest.
        // The step below has to turn both off, which is what the first test reads.
        filled->SetActive(true);
        button->SetInteractable(true);
        world.Step(STEP, STEP);
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name)
    {
        engine::GameObject& child = world.CreateObject(name, &parent.transform());
        child.AddComponent<engine::RectTransform>();
        return child;
    }

    void Seconds(float seconds)
    {
        // Rounded, because a float quotient just below a whole number would lose a step when cut:
        // 0.3 s has to give 3 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / STEP)); ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    // The spend fill is shown and hidden through its parent, so the parent's own flag is read, not
    // the image's.
    [[nodiscard]] bool SpendShown() const { return spend->transform().Parent()->Owner().ActiveSelf(); }

    engine::World world;
    BonusBar* bar = nullptr;
    engine::Button* button = nullptr;
    engine::TweenScale* tween = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* spend = nullptr;
    engine::RectTransform* glow = nullptr;
    engine::GameObject* filled = nullptr;
    engine::ParticleSystem* puff = nullptr;
};

TEST_F(BonusBarTest, StartsNotClickableWithoutTheFullEffect)
{
    EXPECT_FALSE(bar->Clickable());
    EXPECT_FALSE(filled->ActiveSelf());
}

TEST_F(BonusBarTest, ChargingFillsAndTheGlowRidesTheEdge)
{
    // Shows the spend fill first, so that the later check proves that charging hides it.
    bar->UpdateSpendBar(1.0F, 2.0F);
    bar->UpdateFillBar(2.5F, 10.0F);
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.25F);
    // A charge of 2.5 of 10 fills 0.25, and 0.25 of the fill's height of 80 puts the edge at 20.
    EXPECT_EQ(glow->AnchoredPosition(), (engine::Vec2{7.0F, 20.0F}));
    EXPECT_TRUE(glow->gameObject().ActiveSelf());
    EXPECT_FALSE(SpendShown());
    EXPECT_FALSE(bar->Clickable());
    EXPECT_FALSE(filled->ActiveSelf());
}

TEST_F(BonusBarTest, OnlyAFullChargeIsClickable)
{
    // A charge just short of the maximum must not be rounded up to full.
    bar->UpdateFillBar(9.99F, 10.0F);
    EXPECT_FALSE(bar->Clickable());
    bar->UpdateFillBar(10.0F, 10.0F);
    EXPECT_TRUE(bar->Clickable());
    EXPECT_TRUE(filled->ActiveSelf());
}

TEST_F(BonusBarTest, ZeroMaximumCountsAsFullNotNaN)
{
    // 0 / 0 would be NaN. With a maximum of 0 the charge counts as full, while the spend fill
    // below counts as empty, with no time left.
    bar->UpdateFillBar(0.0F, 0.0F);
    EXPECT_FLOAT_EQ(fill->FillAmount, 1.0F);
    EXPECT_TRUE(bar->Clickable());
    bar->UpdateSpendBar(0.0F, 0.0F);
    EXPECT_FLOAT_EQ(spend->FillAmount, 0.0F);
}

TEST_F(BonusBarTest, RunningShowsTheTimeLeftAndEmptiesTheCharge)
{
    // Starts from a full, clickable bar, so the checks below show that running takes all of that
    // back.
    bar->UpdateFillBar(10.0F, 10.0F);
    bar->UpdateSpendBar(3.0F, 12.0F);
    // 3 of 12 seconds left gives 0.25.
    EXPECT_FLOAT_EQ(spend->FillAmount, 0.25F);
    EXPECT_TRUE(SpendShown());
    EXPECT_FLOAT_EQ(fill->FillAmount, 0.0F);
    EXPECT_FALSE(glow->gameObject().ActiveSelf());
    EXPECT_FALSE(filled->ActiveSelf());
    EXPECT_FALSE(bar->Clickable());
}

TEST_F(BonusBarTest, PingPulsesThenRestsAndRepeatsUntilStopped)
{
    bar->Ping();
    // As long as the tween's Duration, so the scale is near its peak of 1.2.
    Seconds(0.3F);
    EXPECT_GT(bar->transform().LocalScale.X, 1.1F) << "the tween plays forward";
    // At 0.7 s the pulse is over: the scale is exactly 1 and the tween is off until the next one.
    Seconds(0.4F);
    EXPECT_EQ(bar->transform().LocalScale, (engine::Vec2{1.0F, 1.0F})) << "rests at scale 1";
    EXPECT_FALSE(tween->Enabled());
    Seconds(3.0F);
    EXPECT_TRUE(tween->Enabled()) << "the next pulse";
    // Called in the middle of a pulse. The scale must be back at 1 without a further step, and
    // after four more seconds the tween must be off, so the repeat has to end too.
    bar->StopAnimation();
    EXPECT_EQ(bar->transform().LocalScale, (engine::Vec2{1.0F, 1.0F}));
    Seconds(4.0F);
    EXPECT_FALSE(tween->Enabled());
    EXPECT_EQ(bar->transform().LocalScale, (engine::Vec2{1.0F, 1.0F}));
}

TEST_F(BonusBarTest, PuffReplays)
{
    bar->PlayPuffEffect();
    EXPECT_TRUE(puff->IsPlaying());
}

}  // namespace
