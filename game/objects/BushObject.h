#pragma once

#include "game/objects/NormalResourceObject.h"

namespace game::objects
{

// A bush whose fruit ripens; the level counts it as a source only while the fruit is ripe.
// TODO: the grow and take phases come with the first-family objects issue.
class BushObject : public NormalResourceObject
{
public:
    // The fruit is ripe (set on the template).
    bool isRiped = false;
};

}  // namespace game::objects
