#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game::hud
{

// Tweens the local scale of its own object between `from` and `to` (the interface's pulses).
class TweenScale final : public engine::Tweener
{
public:
    engine::Vec2 from{1.0F, 1.0F};
    engine::Vec2 to{1.0F, 1.0F};

    void SetStartToCurrentValue() override
    {
        from = transform().LocalScale;
    }

    void SetEndToCurrentValue() override
    {
        to = transform().LocalScale;
    }

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override
    {
        transform().LocalScale = engine::Vec2::Lerp(from, to, factor);
    }
};

}  // namespace game::hud
