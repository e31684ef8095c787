#include "game/frontend/GameBonusesManager.h"

#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/ProvidedService.h"

#include <algorithm>

namespace game::frontend
{

namespace
{

bool ProfileIsCurrent()
{
    return foundation::PlayerProfileManager::I().GetCurrentProfile(false) != nullptr;
}

}  // namespace

void GameBonusesManager::RemoveUnactiveBonuses(foundation::GameBonusList& list)
{
    std::erase_if(list, [](const foundation::GameBonus& bonus) { return bonus.TimeDown <= 0; });
}

void GameBonusesManager::LoadRandomBlocks()
{
    // TODO: a bag the profile lacks is made and filled for the progress point once the bag rules
    // are built; until then it stays absent.
    m_prizeRandomBlock = foundation::UserData::I().GetPrizeRandomBlock();
    m_chestRandomBlock = foundation::UserData::I().GetChestRandomBlock();
}

void GameBonusesManager::LoadBonuses()
{
    bonuses = foundation::UserData::I().GetGameBonuses();
    RemoveUnactiveBonuses(*bonuses);
}

void GameBonusesManager::Clear()
{
    if (!ProfileIsCurrent())
    {
        return;
    }
    LoadRandomBlocks();
    LoadBonuses();
}

void GameBonusesManager::SaveRandomBlocks()
{
    foundation::UserData::I().SetPrizeRandomBlock(m_prizeRandomBlock);
    foundation::UserData::I().SetChestRandomBlock(m_chestRandomBlock);
}

void GameBonusesManager::SaveBonuses()
{
    RemoveUnactiveBonuses(*bonuses);
    foundation::UserData::I().SetGameBonuses(bonuses);
}

bool GameBonusesManager::BonuseIsActive(foundation::GameBonus::GameBonusTypes type)
{
    RemoveUnactiveBonuses(*bonuses);
    return std::any_of(bonuses->begin(), bonuses->end(),
                       [type](const foundation::GameBonus& bonus) { return bonus.BonusType == type; });
}

void GameBonusesManager::DoAwake()
{
    ProvideUnlessTaken<level::IGameBonusesManager>(world(), this);
    using foundation::PlayerProfileManager;
    // The bonuses and bags go into the profile being left while it is still loaded, then come
    // from the new one.
    PlayerProfileManager::ProfileLeaving().Add(
        [this](PlayerProfileManager& store)
        {
            if (store.GetCurrentProfile(false) != nullptr)
            {
                SaveBonuses();
                SaveRandomBlocks();
            }
        },
        this);
    PlayerProfileManager::ProfileEntered().Add([this](PlayerProfileManager&) { Clear(); }, this);
    Clear();
}

void GameBonusesManager::DoDestroy()
{
    foundation::PlayerProfileManager::ProfileLeaving().RemoveAll(this);
    foundation::PlayerProfileManager::ProfileEntered().RemoveAll(this);
    Withdraw<level::IGameBonusesManager>(world(), this);
    if (!ProfileIsCurrent())
    {
        return;
    }
    SaveRandomBlocks();
    SaveBonuses();
}

}  // namespace game::frontend
