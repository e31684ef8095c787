#pragma once

#include "engine/core/Event.h"
#include "game/objects/NormalResourceObject.h"

#include <cstdint>

namespace game::objects
{

// A fire shrine: while it burns the production buildings of its resource work.
// TODO: the lighting and burning come with the first-family objects issue.
class CredenceObject : public NormalResourceObject
{
public:
    // The resource whose production a shrine governs; its order differs from Resource::Types.
    enum class Type : std::int32_t
    {
        Wood = 0,
        Stone = 1,
        Gold = 2,
        Food = 3,
    };

    // Set on the template.
    Type CredenceType = Type::Wood;
    // The shrine burns.
    bool isFire = false;
    // Raised on a change of burning, before the new state is stored.
    engine::Event<Type, bool> OnCredenceStateChanged;
};

}  // namespace game::objects
