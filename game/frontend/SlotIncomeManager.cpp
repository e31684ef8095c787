#include "game/frontend/SlotIncomeManager.h"

#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/SlotPrizeType.h"
#include "game/foundation/UserData.h"

namespace game::frontend
{

void SlotIncomeManager::Update()
{
    if (timeDown >= incomeDuration)
    {
        // The store refuses a setter without a profile; the full period waits for one.
        if (foundation::PlayerProfileManager::I().GetCurrentProfile(false) == nullptr)
        {
            return;
        }
        foundation::UserData::I().AddSlotPrizeValue(foundation::SlotPrizeType::Gem, INCOME_GEMS);
        timeDown = 0.0F;
        OnIncome();
        return;
    }
    timeDown += world().GetClock().DeltaTime();
}

}  // namespace game::frontend
