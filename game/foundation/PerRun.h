#pragma once

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <cstdint>

namespace game::foundation
{

// State that the game keeps in statics for one run of the world: a new world (each test makes
// its own) starts it afresh instead of finding references into the previous one. `Tag` keeps
// states of the same type apart.
template <typename Tag, typename T>
[[nodiscard]] T& PerRun()
{
    struct Slot
    {
        std::uint64_t RunId = 0;
        T Value{};
    };

    static Slot slot;
    const engine::World* world = engine::World::CurrentOrNull();
    CW_ASSERT(world != nullptr, "run state needs a world");
    if (slot.RunId != world->RunId())
    {
        slot.Value = T{};
        slot.RunId = world->RunId();
    }
    return slot.Value;
}

}  // namespace game::foundation
