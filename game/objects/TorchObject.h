#pragma once

#include "game/objects/BuildObject.h"

namespace game::objects
{

// A torch: lit while its building level is 1, it makes the objects around it available.
// TODO: lighting (`radiusActivate`, `light`) is not built yet; today it is a plain map object.
class TorchObject : public BuildObject
{
public:
    [[nodiscard]] bool IsLit() const { return Upgrade == 1; }
};

}  // namespace game::objects
