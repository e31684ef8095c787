#include "game/foundation/TweenSpriteAlpha.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{

// A quarter of a second is exact in binary, so four steps add up to exactly one second.
constexpr float STEP = 0.25F;

// Stands for the engine's sprite renderer: a colour it paints with.
class TintedSprite final : public engine::Component
{
public:
    engine::Color Tint{1.0F, 0.5F, 0.25F, 1.0F};
};

using TweenSpriteAlpha = game::foundation::TweenSpriteAlphaFor<TintedSprite>;

class TweenSpriteAlphaTest : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    engine::World world;
    engine::GameObject& object = world.CreateObject("character");
    TintedSprite& sprite = object.AddComponent<TintedSprite>();
};

TEST_F(TweenSpriteAlphaTest, BeginWithNoDurationSetsTheAlphaAtOnce)
{
    TweenSpriteAlpha& tween = TweenSpriteAlpha::Begin(object, 0.0F, 0.2F);
    EXPECT_FLOAT_EQ(sprite.Tint.A, 0.2F);
    // The tween may touch only the alpha, so the green channel must keep its value.
    EXPECT_FLOAT_EQ(sprite.Tint.G, 0.5F);
    EXPECT_FALSE(tween.Enabled());
    Step();
    EXPECT_FLOAT_EQ(sprite.Tint.A, 0.2F);
}

TEST_F(TweenSpriteAlphaTest, FadesFromTheCurrentAlphaOverTheDuration)
{
    sprite.Tint.A = 0.8F;
    TweenSpriteAlpha& tween = TweenSpriteAlpha::Begin(object, 1.0F, 0.0F);
    EXPECT_FLOAT_EQ(tween.from, 0.8F);
    // Two steps are half of the one second, so 0.8 has fallen to 0.4.
    Step(2);
    EXPECT_FLOAT_EQ(sprite.Tint.A, 0.4F);
    Step(2);
    EXPECT_FLOAT_EQ(sprite.Tint.A, 0.0F);
    EXPECT_FALSE(tween.Enabled());
}

TEST_F(TweenSpriteAlphaTest, WithoutASpriteTheAlphaReadsZero)
{
    engine::GameObject& bare = world.CreateObject("bare");
    TweenSpriteAlpha& tween = bare.AddComponent<TweenSpriteAlpha>();
    EXPECT_EQ(tween.value(), 0.0F);
    // With no sprite to hold it the value is dropped, so from becomes 0 and not 0.5.
    tween.value(0.5F);
    tween.SetStartToCurrentValue();
    EXPECT_EQ(tween.from, 0.0F);
}

}  // namespace
