/*
 * Turns a tool's points into a level and the multiplier it gives.
 */
#include "game/frontend/SlotUtils.h"

#include "game/foundation/UserData.h"

namespace game::frontend
{

SlotUtils::ToolLevel SlotUtils::LevelAndRest(int points)
{
    ToolLevel result{0, points};
    int step = FIRST_STEP;
    // With 25 points the steps 9 and 12 are paid, leaving level 2 and a rest of 4, short of 15.
    while (result.Rest > 0 && result.Level < MAX_LEVEL && result.Rest >= step)
    {
        result.Rest -= step;
        ++result.Level;
        step += INCREMENT_PROGRESS;
    }
    return result;
}

float SlotUtils::GetSlotPrizeValue(foundation::SlotPrizeType prizeType)
{
    const int level = LevelFromPoints(foundation::UserData::I().GetSlotPrizeValue(prizeType));
    return static_cast<float>(100 + PercentOf(level)) / 100.0F;
}

}  // namespace game::frontend
