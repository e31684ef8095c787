#pragma once

#include "game/objects/BuildObject.h"

namespace game::objects
{

// A harbour on the shore, where characters board and leave boats.
// TODO: boarding, landing and its build key are not built yet; today it is a plain map object.
class PortObject : public BuildObject
{
};

}  // namespace game::objects
