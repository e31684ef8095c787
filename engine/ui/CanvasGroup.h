#pragma once

#include "engine/core/Component.h"

namespace engine
{

// Fades every UI element below it by `Alpha`; with `BlocksRaycasts` off nothing below it takes the
// pointer. An element at alpha 0 still blocks while the flag is on.
class CanvasGroup final : public Component
{
public:
    float Alpha = 1.0F;
    bool BlocksRaycasts = true;
};

}  // namespace engine
