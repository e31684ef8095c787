#include "game/frontend/SlotUtils.h"

#include "game/foundation/UserData.h"

namespace game::frontend
{

int SlotUtils::LevelFromPoints(int points)
{
    int level = 0;
    int step = FIRST_STEP;
    int rest = points;
    while (rest > 0 && level < MAX_LEVEL)
    {
        if (rest - step < 0)
        {
            break;
        }
        rest -= step;
        ++level;
        step += INCREMENT_PROGRESS;
    }
    return level;
}

float SlotUtils::GetSlotPrizeValue(foundation::SlotPrizeType prizeType)
{
    const int level = LevelFromPoints(foundation::UserData::I().GetSlotPrizeValue(prizeType));
    return static_cast<float>(100 + INCREMENT_LEVEL_BONUS * level) / 100.0F;
}

}  // namespace game::frontend
