/*
 * Lets level code call services owned elsewhere: each function looks its service up in the current
 * world again on every call and, while none is provided, skips the action or returns a neutral
 * answer.
 */
#include "game/level/NeighbourServices.h"

#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "game/foundation/PlayerProfileManager.h"

namespace game::level
{

void UpdateAward(std::string_view key, int increaseValue)
{
    if (auto* awards = engine::World::Current().Service<IAwardHandler>())
    {
        awards->UpdateAward(key, increaseValue);
    }
}

bool BonuseIsActive(GameBonusTypes type)
{
    auto* bonuses = engine::World::Current().Service<IGameBonusesManager>();
    return bonuses != nullptr && bonuses->BonuseIsActive(type);
}

IGameGUIManager* GameGUIManagerOrNull()
{
    return engine::World::Current().Service<IGameGUIManager>();
}

bool PlayerIsCurrent()
{
    // The data folder is tested first, so without one the profile manager is never asked; an empty
    // profile name counts as no player.
    return engine::World::Current().Service<engine::DataFolder>() != nullptr
           && !foundation::PlayerProfileManager::Instance().CurrentProfileName().empty();
}

ILevelProgress* LevelProgressOrNull()
{
    return engine::World::Current().Service<ILevelProgress>();
}

float GetSlotPrizeValue(SlotPrizeType prizeType)
{
    auto* slots = engine::World::Current().Service<ISlotUtils>();
    // The neutral factor: a value of 40 multiplied by it stays 40.
    return slots != nullptr ? slots->GetSlotPrizeValue(prizeType) : 1.0F;
}

}  // namespace game::level
