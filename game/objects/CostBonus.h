#pragma once

#include "game/level/Resource.h"

#include <vector>

namespace game::objects
{

// The cheaper-cost rule of the timed game bonuses: a quarter of the cost's total units (characters
// included, halves rounded to the even neighbour) comes off the entries in list order, each entry
// keeping at least 1 and entries of 1 or less left alone.
void ReduceCostByQuarter(std::vector<level::Resource>& resources);

}  // namespace game::objects
