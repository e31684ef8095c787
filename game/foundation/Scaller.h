#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::foundation
{

// A scale pulse along a curve over 0..1, played on demand (counters pulse their numbers).
class Scaller final : public engine::Component
{
public:
    engine::AnimationCurve curve;
    // Multiplies the x scale: -1 mirrors the pulse.
    int factor = 1;
    // Seconds of game time; the pulse stands still while the game is paused.
    float duration = 1.0F;

    // Restarts the pulse.
    void Play();

private:
    engine::Routine IEPlay();
};

}  // namespace game::foundation
