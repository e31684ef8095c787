#pragma once

#include "engine/core/Component.h"

namespace game::objects
{

// The work bar over a map object, as the map objects drive it.
// TODO: its text and sliding fill come with the level interface issue; until then it keeps the
// last values it was given.
class HudBar : public engine::Component
{
public:
    float Value = 0.0F;
    float MaxValue = 0.0F;

    // Nothing when `maxValue` is 0.
    void UpdateBar(float value, float maxValue, bool /*smooth*/)
    {
        if (maxValue == 0.0F)
        {
            return;
        }
        Value = value;
        MaxValue = maxValue;
    }
};

}  // namespace game::objects
