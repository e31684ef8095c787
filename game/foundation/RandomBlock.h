#pragma once

#include <cstdint>
#include <vector>

namespace game::foundation
{

// A draw bag, as the profile stores it: the full bag with each value as often as its weight, what
// is left of the pass under way, and the progress level its owner last filled it for.
// T is bool or GameBonus::GameBonusTypes.
template <typename T>
struct RandomBlock
{
    std::vector<T> TemplateItems;
    std::vector<T> Items;
    std::int32_t LevelNumber = 0;

    bool operator==(const RandomBlock&) const = default;
};

}  // namespace game::foundation
