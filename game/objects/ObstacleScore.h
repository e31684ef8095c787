#pragma once

#include "game/level/Resource.h"

#include <vector>

namespace game::objects
{

// The score of a trap or a captive: 10 per unit of its reward, and for an obstacle 10 per unit of
// its cost as well, which also counts for the obstacle trophy.
[[nodiscard]] int ObstacleScore(const std::vector<level::Resource>& reward,
                                const std::vector<level::Resource>& cost,
                                bool isObstacle);

}  // namespace game::objects
