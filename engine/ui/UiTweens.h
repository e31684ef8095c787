#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Math.h"

namespace engine
{

// The interface tweens: each moves one value of its own object from `From` to `To` while it is on
// (a scale, a rectangle's anchored position, an opacity), on unscaled time unless told otherwise.

class TweenScale final : public Tweener
{
public:
    Vec2 From{1.0F, 1.0F};
    Vec2 To{1.0F, 1.0F};

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenAnchoredPosition final : public Tweener
{
public:
    Vec2 From;
    Vec2 To;

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// The opacity of the canvas group on the object, or else of its graphics' tints.
class TweenAlpha final : public Tweener
{
public:
    float From = 1.0F;
    float To = 1.0F;

    [[nodiscard]] float Value() const;
    void SetValue(float alpha);

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
