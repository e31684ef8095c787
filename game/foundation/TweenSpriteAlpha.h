#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

#include <concepts>

namespace game::foundation
{

// What the alpha tween needs of a sprite renderer: a colour it paints with.
template <typename R>
concept TintedSprite = std::derived_from<R, engine::Component> && requires(R renderer)
{
    {
        renderer.Tint
        } -> std::convertible_to<engine::Color>;
};

// Tweens the alpha of the sprite renderer on its own object from `from` to `to`. `Renderer` is
// the engine's sprite renderer; the game names the instance `TweenSpriteAlpha`.
template <TintedSprite Renderer>
class TweenSpriteAlphaFor final : public engine::Tweener
{
public:
    float from = 1.0F;
    float to = 1.0F;
    // Kept for the scenes that set it; this tween does not use it.
    bool updateTable = false;

    // The renderer colour's alpha, 0 without a renderer; writing sets only the alpha.
    [[nodiscard]] float value()
    {
        Renderer* renderer = cachedSpriteRenderer();
        return renderer != nullptr ? renderer->Tint.A : 0.0F;
    }

    void value(float alpha)
    {
        if (Renderer* renderer = cachedSpriteRenderer())
        {
            renderer->Tint.A = alpha;
        }
    }

    [[nodiscard]] float alpha() { return value(); }

    void alpha(float newAlpha) { value(newAlpha); }

    // Starts a tween of the object's alpha from its current value to `alpha` over `duration`
    // seconds; a duration of 0 or less applies the end at once and leaves the tween off.
    static TweenSpriteAlphaFor& Begin(engine::GameObject& go, float duration, float alpha)
    {
        auto& tween = Tweener::Begin<TweenSpriteAlphaFor>(go, duration);
        tween.from = tween.value();
        tween.to = alpha;
        if (duration <= 0.0F)
        {
            tween.Sample(1.0F, true);
            tween.SetEnabled(false);
        }
        return tween;
    }

    void SetStartToCurrentValue() override { from = value(); }

    void SetEndToCurrentValue() override { to = value(); }

    void SetCurrentValueToStart() { value(from); }

    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override { value(from * (1.0F - factor) + to * factor); }

private:
    Renderer* cachedSpriteRenderer()
    {
        if (!mSpriteRenderer.alive())
        {
            mSpriteRenderer = GetComponent<Renderer>();
        }
        return mSpriteRenderer.live();
    }

    engine::Ref<Renderer> mSpriteRenderer;
};

// The alpha tween of the engine's sprite renderer.
using TweenSpriteAlpha = TweenSpriteAlphaFor<engine::SpriteRenderer>;

}  // namespace game::foundation
