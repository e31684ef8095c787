#include "game/frontend/GameBonusesProgressManager.h"

#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"

namespace game::frontend
{

void GameBonusesProgressManager::Load()
{
    if (foundation::PlayerProfileManager::I().GetCurrentProfile(false) == nullptr)
    {
        return;
    }
    CountStars = foundation::UserData::I().GetEarnedStars();
    LastCountStars = CountStars;
    LastPassedLevel = foundation::UserData::I().GetBonusLastLevelPassed();
}

}  // namespace game::frontend
