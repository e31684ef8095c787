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

    static constexpr int COUNT_TYPES = 8;
    // Seconds one win is worth, and the most seconds a bonus may have left.
    static constexpr std::int32_t BASE_DURATION = 600;
    static constexpr std::int32_t MAX_DURATION = 1800;

    GameBonus() = default;

    explicit GameBonus(GameBonusTypes bonusType)
        : GameBonus(bonusType, BASE_DURATION)
    {
    }

    GameBonus(GameBonusTypes bonusType, std::int32_t timeDown)
        : BonusType(bonusType)
        , TimeDown(timeDown)
        , Duration(BASE_DURATION)
    {
    }

    // Every stored field, as a file holds them.
    GameBonus(GameBonusTypes bonusType, std::uint64_t usedTime, std::int32_t timeDown, std::int32_t duration)
        : BonusType(bonusType)
        , UsedTime(usedTime)
        , TimeDown(timeDown)
        , Duration(duration)
    {
    }

    // Adds to the seconds left and granted, the seconds left capped at MAX_DURATION.
    void AddDuration(std::int32_t duration)
    {
        // Widened: a stored record may hold any 32-bit values.
        const std::int64_t left = std::int64_t{TimeDown} + duration;
        const std::int64_t added = left >= MAX_DURATION ? std::int64_t{MAX_DURATION} - TimeDown : duration;
        TimeDown = static_cast<std::int32_t>(std::int64_t{TimeDown} + added);
        Duration = static_cast<std::int32_t>(std::int64_t{Duration} + added);
    }

    [[nodiscard]] std::int32_t PassedTime() const { return Duration - TimeDown; }

    // Over once no seconds are left.
    [[nodiscard]] bool BonusOver() const { return TimeDown <= 0; }

    // A type this game knows (a stored record may hold any number).
    [[nodiscard]] static bool IsKnownType(GameBonusTypes type)
    {
        const auto value = static_cast<std::int32_t>(type);
        return value >= 0 && value < COUNT_TYPES;
    }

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
