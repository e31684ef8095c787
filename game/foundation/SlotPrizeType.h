#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game::foundation
{

// The slot-machine tools and the slot-machine gems.
enum class SlotPrizeType
{
    Boots = 0,
    Axe = 1,
    Shovel = 2,
    Sword = 3,
    Hammer = 4,
    Pickaxe = 5,
    Gem = 6
};

// The value's name, which is also its per-profile key.
[[nodiscard]] constexpr std::string_view SlotPrizeTypeName(SlotPrizeType type)
{
    constexpr std::array<std::string_view, 7> NAMES = {"Boots",  "Axe",     "Shovel", "Sword",
                                                       "Hammer", "Pickaxe", "Gem"};
    const auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view();
}

}  // namespace game::foundation
