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

    // 0 to MAX_LEVEL: the step from level L to L + 1 takes 9 + 3 L points.
    [[nodiscard]] static int LevelFromPoints(int points);
    // (100 + 5 level) / 100 for the current profile's points of the tool; 1 without a profile.
    [[nodiscard]] static float GetSlotPrizeValue(foundation::SlotPrizeType prizeType);
};

}  // namespace game::frontend
