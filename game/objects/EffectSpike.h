#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::objects
{

// Sits on effect templates: draws the start colour of the particles of its effect (and of its
// first child's) between two colours, fully opaque.
class EffectSpike : public engine::Component
{
public:
    engine::Color effectColor1;
    engine::Color effectColor2;

protected:
    void Awake() override;
};

}  // namespace game::objects
