#include "game/foundation/Scaller.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game::foundation
{

void Scaller::Play()
{
    StopAllRoutines();
    StartRoutine(IEPlay());
}

engine::Routine Scaller::IEPlay()
{
    // The value at exactly t = duration is never applied: the last step is the last t below it.
    float t = 0.0F;
    while (t < duration)
    {
        const float v = curve.Evaluate(t / duration);
        transform().LocalScale = {v * static_cast<float>(factor), v};
        t += world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace game::foundation
