#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::objects
{

// Tweens the scale of its own object between `from` and `to` (the pulse of the altar's sign).
class TweenScale final : public engine::Tweener
{
public:
    engine::Vec2 from{1.0F, 1.0F};
    engine::Vec2 to{1.0F, 1.0F};

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override
    {
        gameObject().transform().LocalScale = engine::Vec2::Lerp(from, to, factor);
    }
};

}  // namespace game::objects
