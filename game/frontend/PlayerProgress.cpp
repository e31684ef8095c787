/*
 * Passes a level's questions and results on to the stores that hold them: the user data, the star
 * bonus progress and the slot utilities. It keeps no state of its own. DoAwake offers the object
 * to the world under two interfaces and DoDestroy takes both back.
 */
#include "game/frontend/PlayerProgress.h"

#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/ProvidedService.h"
#include "game/frontend/SlotUtils.h"

namespace game::frontend
{

namespace
{
constexpr int MODE_NORMAL = 0;

// Asked before the game mode and the three-star marks are read, but not before anything is
// written.
bool ProfileIsCurrent()
{
    return foundation::PlayerProfileManager::I().GetCurrentProfile(false) != nullptr;
}
}  // namespace

int PlayerProgress::GameMode()
{
    return ProfileIsCurrent() ? foundation::UserData::I().GameMode() : MODE_NORMAL;
}

void PlayerProgress::SetGems(int gems)
{
    foundation::UserData::I().SetGems(gems);
}

bool PlayerProgress::GetLevel3StarsStatus(int levelNumber)
{
    return ProfileIsCurrent() && foundation::UserData::I().GetLevel3StarsStatus(levelNumber);
}

void PlayerProgress::SaveLevel3StarsStatus(int levelNumber, bool value)
{
    foundation::UserData::I().SaveLevel3StarsStatus(levelNumber, value);
}

void PlayerProgress::AddStars(int stars, int levelNumber)
{
    GameBonusesProgressManager::I().AddStars(stars, levelNumber);
}

float PlayerProgress::GetSlotPrizeValue(level::SlotPrizeType prizeType)
{
    return SlotUtils::GetSlotPrizeValue(prizeType);
}

void PlayerProgress::DoAwake()
{
    // The two interfaces are offered separately, so if another object already serves one, this one
    // can still serve the other.
    ProvideUnlessTaken<level::ILevelProgress>(world(), this);
    ProvideUnlessTaken<level::ISlotUtils>(world(), this);
}

void PlayerProgress::DoDestroy()
{
    Withdraw<level::ILevelProgress>(world(), this);
    Withdraw<level::ISlotUtils>(world(), this);
}

}  // namespace game::frontend
