#pragma once

#include "game/objects/BaseInObject.h"

#include <vector>

namespace game::objects
{

// Where a production building's output lands. It never takes an order, yet may be tapped while
// its node is free.
class ResourcesDropPoint : public BaseInObject
{
public:
    // What the production building drops here.
    std::vector<level::Resource> TargetResources;

    [[nodiscard]] bool CanBeUsed() const override { return false; }
};

}  // namespace game::objects
