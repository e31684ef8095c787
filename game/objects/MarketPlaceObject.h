#pragma once

#include "game/level/BaseInObject.h"

#include <algorithm>

namespace game::objects
{

// The market, on which several orders may work at once.
// TODO: its deals, work routine and flash are not built yet; today it is a plain map object.
class MarketPlaceObject : public level::BaseInObject
{
public:
    // What a deal gives.
    ResourceList Resources;

    // A deal hides the character that makes it.
    [[nodiscard]] bool HidesCharacterAtWork() const override { return true; }

    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override
    {
        return std::any_of(Resources.begin(), Resources.end(),
                           [type](const level::Resource& r) { return r.Type == type; });
    }
};

}  // namespace game::objects
