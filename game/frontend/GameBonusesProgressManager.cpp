#include "game/frontend/GameBonusesProgressManager.h"

#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"

#include <algorithm>
#include <cstdint>

namespace game::frontend
{

void GameBonusesProgressManager::Load()
{
    // A player named current by the settings file is read on first use, so a fresh start shows
    // the stars stored for them.
    if (foundation::PlayerProfileManager::I().CurrentProfileName().empty())
    {
        return;
    }
    CountStars = foundation::UserData::I().GetEarnedStars();
    LastCountStars = CountStars;
    LastPassedLevel = foundation::UserData::I().GetBonusLastLevelPassed();
}

void GameBonusesProgressManager::AddStars(int countStars, int levelNumber)
{
    LastPassedLevel = levelNumber;
    // Widened: the stored count and the added one may each be near the int limit.
    CountStars =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{CountStars} + countStars, 0, MAX_STARS));
    foundation::UserData::I().SetEarnedStars(CountStars);
    foundation::UserData::I().SetBonusLastLevelPassed(levelNumber);
}

void GameBonusesProgressManager::ClearOnUse()
{
    CountStars = 0;
    LastCountStars = 0;
    foundation::UserData::I().SetEarnedStars(0);
    foundation::UserData::I().SetBonusLastLevelPassed(NO_LEVEL);
}

void GameBonusesProgressManager::DoAwake()
{
    foundation::PlayerProfileManager::ProfileEntered().Add(
        [this](foundation::PlayerProfileManager&) { Load(); }, this);
    Load();
}

void GameBonusesProgressManager::DoDestroy()
{
    foundation::PlayerProfileManager::ProfileEntered().RemoveAll(this);
}

}  // namespace game::frontend
