/*
 * Opens a gate when two button holds overlap. Each pressed button runs WaitOtherButton, and the
 * holds meet through the shared count nowActivateButtons.
 */
#include "game/objects/ButtonGateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;
}  // namespace

void ButtonGateObject::Awake()
{
    level::BaseInObject::Awake();
    effectOpen = steps::ChildParticles(gameObject(), effectOpenName);
}

engine::Routine ButtonGateObject::WaitOtherButton(float duration, engine::Ref<ButtonObject> button)
{
    nowActivateButtons += 1;
    float held = 0.0F;
    // A zero duration skips the loop, so the division is never reached.
    while (nowActivateButtons <= 1 && held < duration)
    {
        held += world().GetClock().DeltaTime();
        if (ButtonObject* live = button.live())
        {
            live->UpdateWorkBar(true, 1.0F - held / duration);
        }
        co_await engine::NextFrame();
    }
    if (ButtonObject* live = button.live())
    {
        live->UpdateWorkBar(false, 0.0F);
    }
    // A lone hold times out with a count of 1 and takes itself off. A second press makes it 2,
    // skips the wait and opens the gate; the first hold then wakes, finds opening set and leaves,
    // so the opening happens once.
    if (nowActivateButtons != NEED_BUTTONS || opening)
    {
        nowActivateButtons -= 1;
        co_return;
    }
    opening = true;
    steps::Play(effectOpen);
    if (!button.empty())
    {
        steps::UpdateTask(button->KeyAction);
    }
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    steps::ShowSprite(gameObject(), openedSprite);
    steps::PlaySfx("gate_opened");
    opened = true;
    OnDestroyed(Node);
}

}  // namespace game::objects
