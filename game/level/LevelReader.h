#pragma once

#include "game/level/Level.h"

#include <string_view>

namespace game::level
{

// Reads a level file's JSON text. Members missing from the file keep their defaults and unknown
// members are ignored; the layers' "$type" tags pick one of the four layer classes. The level must
// be buildable: its object and path layers first, unique point ids, and no link to a point that
// does not exist. Anything else is a LevelError naming the level and the place in the file.
[[nodiscard]] Level ReadLevel(std::string_view jsonText, int numLevel);

}  // namespace game::level
