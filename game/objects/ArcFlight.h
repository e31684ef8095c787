#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <optional>

namespace engine
{
class GameObject;
}

namespace game::objects
{

// Flies `target` from `from` to `to` on a quadratic arc paced along the straight line at `speed`
// units per second; a flight that runs mostly sideways bows upwards. It ends exactly on `to` once
// it has passed it on both axes or comes within 3 units. With `startScale` the object grows from
// that uniform scale to 1 over the straight distance and ends at scale 1. A flight onto its own
// start point ends at once and changes nothing.
[[nodiscard]] engine::Routine ArcFlight(engine::Ref<engine::GameObject> target,
                                        engine::Vec2 from,
                                        engine::Vec2 to,
                                        float speed,
                                        std::optional<float> startScale);

}  // namespace game::objects
