#pragma once

#include "game/foundation/SlotPrizeType.h"

namespace game::frontend
{

// The level of a slot-machine tool from its points, and the multiplier that level gives.
class SlotUtils
{
public:
    static constexpr int FIRST_STEP = 9;
    static constexpr int INCREMENT_PROGRESS = 3;
    static constexpr int INCREMENT_LEVEL_BONUS = 5;
    static constexpr int MAX_LEVEL = 5;

    // A tool's level and the points gathered towards the next one.
    struct ToolLevel
    {
        int Level = 0;
        int Rest = 0;
    };

    // 0 to MAX_LEVEL: the step from level L to L + 1 takes 9 + 3 L points; points beyond the
    // highest level stay in the rest and change nothing.
    [[nodiscard]] static ToolLevel LevelAndRest(int points);

    [[nodiscard]] static int LevelFromPoints(int points) { return LevelAndRest(points).Level; }

    // The points from `level` to the next one.
    [[nodiscard]] static constexpr int StepToNext(int level)
    {
        return FIRST_STEP + INCREMENT_PROGRESS * level;
    }

    // The percentage a level is worth: 0 to 25.
    [[nodiscard]] static constexpr int PercentOf(int level) { return INCREMENT_LEVEL_BONUS * level; }

    // (100 + 5 level) / 100 for the current profile's points of the tool; 1 without a profile.
    [[nodiscard]] static float GetSlotPrizeValue(foundation::SlotPrizeType prizeType);
};

}  // namespace game::frontend
