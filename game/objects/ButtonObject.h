#pragma once

#include "game/objects/NormalResourceObject.h"

#include <cstdint>

namespace game::objects
{

// One of the two buttons that Jason and Medea press to open a button gate.
// TODO: the press and the gate link come with the first-family objects issue.
class ButtonObject : public NormalResourceObject
{
public:
    // Buttons with equal tags form a pair (set on the template).
    std::int32_t ButtonTag = 0;
};

}  // namespace game::objects
