#pragma once

#include "game/level/BaseInObject.h"

#include <vector>

namespace game::objects
{

// Where a production building's output lands. It never takes an order, yet may be tapped while
// its node is free.
class ResourcesDropPoint : public level::BaseInObject
{
public:
    // What the production building drops here.
    std::vector<level::Resource> TargetResources;

    [[nodiscard]] bool CanBeUsed() const override { return false; }

    // It stays while its node is free.
    [[nodiscard]] bool StandsOnFreeNode() const override { return true; }
};

}  // namespace game::objects
