#pragma once

#include "game/level/Resource.h"

#include <optional>
#include <utility>
#include <vector>

namespace game::level
{

// One row of the actions table: what an action costs, what it yields and how long the work
// takes. Handed out as a copy that its receiver may change.
struct PlayerAction
{
    PlayerAction() = default;

    PlayerAction(std::vector<Resource> need, float duration)
        : NeedResources(std::move(need))
        , Duration(duration)
    {
    }

    PlayerAction(Resource get, float duration)
        : GetResources(get)
        , Duration(duration)
    {
    }

    PlayerAction(std::vector<Resource> need, std::optional<Resource> get, float duration)
        : NeedResources(std::move(need))
        , GetResources(get)
        , Duration(duration)
    {
    }

    // Costs in the table's column order; Worker, Jaison and Medea entries are the characters sent.
    std::vector<Resource> NeedResources;
    std::optional<Resource> GetResources;
    // Seconds of work at the object.
    float Duration = 0.0F;

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

}  // namespace game::level
