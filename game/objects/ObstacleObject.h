#pragma once

#include "game/objects/NormalResourceObject.h"

namespace game::objects
{

// Something that blocks the way: its node stays occupied until a crew clears it, perhaps for a
// reward; it always counts for the obstacle trophy and leaves the map.
class ObstacleObject : public NormalResourceObject
{
public:
    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // The hover title keeps the whole key ("title_take_stone01").
    void OnPointerEnter(const engine::PointerEvent& event) override;
};

}  // namespace game::objects
