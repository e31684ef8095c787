#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game::foundation
{

// Put on a window's shadow: while `NeedCheck` is on, the shadow takes the opacity of the
// window's canvas group every frame.
class ShadowController final : public engine::Component
{
public:
    bool NeedCheck = false;
    // The window beside the shadow, in the same tree: a link that holds no memory.
    engine::WeakRef<engine::CanvasGroup> TargetCanvasGroup;

protected:
    // After the frame's routines, so the shadow shows the opacity the window has this frame.
    void LateUpdate() override;
};

}  // namespace game::foundation
