#pragma once

#include <cstdint>
#include <vector>

namespace game::foundation
{

// One timed game bonus won from the star chest, as the profile stores it.
struct GameBonus
{
    // Stored as a 32-bit enumeration; the names also form text keys.
    enum class GameBonusTypes : std::int32_t
    {
        CharacterMoveSpeed = 0,
        CharacterWorkSpeed = 1,
        BuildsCost = 2,
        TwoWorkers = 3,
        Market = 4,
        EnemyCost = 5,
        LevelBonusCooldown = 6,
        LevelBonusDuration = 7
    };

    GameBonusTypes BonusType = GameBonusTypes::CharacterMoveSpeed;
    // A date and time in the stored form (ticks of 100 ns since 0001-01-01 in the low 62 bits, the
    // kind in the top two). Never set or read by the game, kept so a file reads back as it was.
    std::uint64_t UsedTime = 0;
    // Seconds left; falls below 0 after expiry until the entry is dropped.
    std::int32_t TimeDown = 0;
    // Seconds granted in all.
    std::int32_t Duration = 0;

    bool operator==(const GameBonus&) const = default;
};

using GameBonusList = std::vector<GameBonus>;

}  // namespace game::foundation
