#pragma once

#include "game/objects/BaseInObject.h"

namespace game::objects
{

// The market, on which several orders may work at once.
// TODO: its deals, work routine and flash are not built yet; today it is a plain map object.
class MarketPlaceObject : public BaseInObject
{
public:
    // What a deal gives.
    ResourceList Resources;
};

}  // namespace game::objects
