/*
 * Copies the target group's alpha to the canvas group on its own object; if either is missing,
 * nothing changes.
 */
#include "game/foundation/ShadowController.h"

#include "engine/core/GameObject.h"

namespace game::foundation
{

void ShadowController::LateUpdate()
{
    const engine::CanvasGroup* target = TargetCanvasGroup.live();
    if (!NeedCheck || target == nullptr)
    {
        return;
    }
    if (engine::CanvasGroup* own = GetComponent<engine::CanvasGroup>())
    {
        own->Alpha = target->Alpha;
    }
}

}  // namespace game::foundation
