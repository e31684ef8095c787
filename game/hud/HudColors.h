#pragma once

#include "engine/core/Math.h"

namespace game::hud
{

// Counts the level can cover, and counts it lacks.
inline constexpr engine::Color ENOUGH_COLOR{0.0F, 0.0F, 80.0F / 255.0F, 1.0F};
inline constexpr engine::Color LACKING_COLOR{237.0F / 255.0F, 28.0F / 255.0F, 36.0F / 255.0F, 1.0F};

}  // namespace game::hud
