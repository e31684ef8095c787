#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

#include <algorithm>
#include <vector>

namespace game::frontend
{

using TweenerLinks = std::vector<engine::ComponentLink<engine::Tweener>>;

// Plays every tween of a screen's sliding buttons one way (the missing ones are skipped) and
// answers the longest duration among them, which a slide-out waits before leaving.
inline float PlayTweeners(TweenerLinks& tweeners, const engine::Component& holder, bool forward)
{
    float longest = 0.0F;
    for (auto& link : tweeners)
    {
        if (engine::Tweener* tween = link.Get(holder))
        {
            longest = std::max(longest, tween->Duration);
            tween->Play(forward);
        }
    }
    return longest;
}

}  // namespace game::frontend
