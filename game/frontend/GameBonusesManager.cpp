/*
 * Connects the bonus list and the two draw bags to the stored profile data, and rebuilds or tops
 * up the bags from a fixed level table. Profile events drive the data flow: leaving a profile
 * saves into it, and entering one replaces all three objects through Clear. A coroutine started at
 * awake lowers the remaining times but removes nothing; expired entries go when the list is next
 * queried, extended, loaded or saved. Map loading refills the bags without touching the bonuses.
 */
#include "game/frontend/GameBonusesManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/ProvidedService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game::frontend
{

namespace
{

using foundation::GameBonus;
using GameBonusTypes = GameBonus::GameBonusTypes;

// One line of the prize table. Rows must stay sorted by rising FromLevel, because filling stops at
// the first row that is out of reach.
struct PrizeRow
{
    int FromLevel = 0;
    GameBonusTypes Type = GameBonusTypes::CharacterMoveSpeed;
    int Weight = 0;
};

// Taken in order while the progress level reaches the row.
constexpr std::array<PrizeRow, 8> PRIZE_ROWS = {{
    {1, GameBonusTypes::CharacterMoveSpeed, 8},
    {1, GameBonusTypes::CharacterWorkSpeed, 8},
    {3, GameBonusTypes::BuildsCost, 5},
    {4, GameBonusTypes::TwoWorkers, 3},
    {7, GameBonusTypes::Market, 7},
    {9, GameBonusTypes::EnemyCost, 5},
    {13, GameBonusTypes::LevelBonusCooldown, 4},
    {13, GameBonusTypes::LevelBonusDuration, 4},
}};

// Up to this progress level every chest holds a prize.
constexpr int EARLY_CHEST_LEVELS = 3;
constexpr int LATER_EMPTY_CHESTS = 2;
// Must stay above 2: FillChestRandomBlock recognises a bag already set up for the later levels by
// its having more than two trues, and would otherwise rebuild it on every map load.
constexpr int LATER_PRIZE_CHESTS = 3;

bool ProfileIsCurrent()
{
    return foundation::PlayerProfileManager::I().GetCurrentProfile(false) != nullptr;
}

// What a fresh profile has when none is current.
int ProgressLevel()
{
    return ProfileIsCurrent() ? foundation::UserData::I().GetLastLevelPassed() : 1;
}

// A stored entry of a type the game does not know can never be asked for or shown; it goes.
template <typename List, typename TypeOf>
void DropUnknownTypes(List& list, TypeOf typeOf, std::string_view what)
{
    // std::erase_if returns how many entries it erased, so the warning below appears only when
    // something was dropped.
    const auto removed =
        std::erase_if(list, [&](const auto& entry) { return !GameBonus::IsKnownType(typeOf(entry)); });
    if (removed > 0)
    {
        engine::log::Warning("{} stored entries of {} name no known bonus type; left out", removed, what);
    }
}

// Lets the bags, which hold bare types, go through the same filter as the bonus list, where the
// type is a field of each entry.
GameBonusTypes Itself(GameBonusTypes type)
{
    return type;
}

}  // namespace

bool GameBonusesManager::BonuseIsActive(GameBonusTypes type)
{
    RemoveUnactiveBonuses(*bonuses);
    return std::any_of(bonuses->begin(), bonuses->end(),
                       [type](const GameBonus& bonus) { return bonus.BonusType == type; });
}

void GameBonusesManager::StartBonus(GameBonusTypes type)
{
    // An expired entry of this type has to go first, or the search below would find it and extend
    // it instead of adding a fresh one.
    RemoveUnactiveBonuses(*bonuses);
    const auto running = std::find_if(bonuses->begin(), bonuses->end(),
                                      [type](const GameBonus& bonus) { return bonus.BonusType == type; });
    if (running != bonuses->end())
    {
        running->AddDuration(GameBonus::BASE_DURATION);
        return;
    }
    bonuses->emplace_back(type);
}

// The reference belongs to the list held at this moment. LoadBonuses puts another list in its
// place, so don't keep the reference across a change of profile.
foundation::GameBonusList& GameBonusesManager::GetActiveBonuses()
{
    RemoveUnactiveBonuses(*bonuses);
    return *bonuses;
}

void GameBonusesManager::RemoveUnactiveBonuses(foundation::GameBonusList& list)
{
    std::erase_if(list, [](const GameBonus& bonus) { return bonus.BonusOver(); });
}

void GameBonusesManager::CountDown(int seconds)
{
    for (GameBonus& bonus : *bonuses)
    {
        // The subtraction is done in 64 bits and held at the int32 minimum, since expired entries
        // keep counting down until they are removed and could otherwise overflow.
        bonus.TimeDown = static_cast<std::int32_t>(std::max<std::int64_t>(
            std::int64_t{bonus.TimeDown} - seconds, std::numeric_limits<std::int32_t>::min()));
    }
}

// Only adds to the template and never takes a type out. At level 4 an empty bag gets the rows for
// levels 1, 1, 3 and 4, with weights 8, 8, 5 and 3, and the loop breaks at the row for level 7.
void GameBonusesManager::FillPrizeRandomBlock(foundation::PrizeRandomBlock& bag, int lastLevelPassed)
{
    if (lastLevelPassed <= 0)
    {
        return;
    }
    for (const PrizeRow& row : PRIZE_ROWS)
    {
        if (row.FromLevel > lastLevelPassed)
        {
            break;
        }
        if (std::find(bag.TemplateItems.begin(), bag.TemplateItems.end(), row.Type)
            == bag.TemplateItems.end())
        {
            bag.AddTemplateItem(row.Type, row.Weight);
        }
    }
}

// The number of trues in the template tells which stage the bag was built for. An early bag has
// one true, so reaching level 4 rebuilds it; the rebuilt bag has three and is left alone from then
// on.
void GameBonusesManager::FillChestRandomBlock(foundation::ChestRandomBlock& bag, int lastLevelPassed)
{
    const auto trues = std::count(bag.TemplateItems.begin(), bag.TemplateItems.end(), true);
    if (lastLevelPassed <= EARLY_CHEST_LEVELS)
    {
        if (trues >= 1)
        {
            return;
        }
        bag.TemplateItems.clear();
        bag.Items.clear();
        bag.AddTemplateItem(true, 1);
        return;
    }
    if (trues > 2)
    {
        return;
    }
    bag.TemplateItems.clear();
    bag.Items.clear();
    bag.AddTemplateItem(false, LATER_EMPTY_CHESTS);
    bag.AddTemplateItem(true, LATER_PRIZE_CHESTS);
}

void GameBonusesManager::OnMapLoad()
{
    if (!m_prizeRandomBlock)
    {
        m_prizeRandomBlock = std::make_shared<foundation::PrizeRandomBlock>();
    }
    if (!m_chestRandomBlock)
    {
        m_chestRandomBlock = std::make_shared<foundation::ChestRandomBlock>();
    }
    // With no profile current this is 1, which gives new bags the two level 1 prize types and a
    // chest that always wins.
    const int progress = ProgressLevel();
    m_prizeRandomBlock->LevelNumber = progress;
    m_chestRandomBlock->LevelNumber = progress;
    FillPrizeRandomBlock(*m_prizeRandomBlock, progress);
    FillChestRandomBlock(*m_chestRandomBlock, progress);
}

void GameBonusesManager::LoadRandomBlocks()
{
    m_prizeRandomBlock = foundation::UserData::I().GetPrizeRandomBlock();
    m_chestRandomBlock = foundation::UserData::I().GetChestRandomBlock();
    const int progress = ProgressLevel();
    if (m_prizeRandomBlock)
    {
        // The template and the draws left in the current pass are stored separately, so an unknown
        // type has to be filtered from both.
        DropUnknownTypes(m_prizeRandomBlock->TemplateItems, Itself, "the prize bag");
        DropUnknownTypes(m_prizeRandomBlock->Items, Itself, "the prize bag's pass");
    }
    else
    {
        m_prizeRandomBlock = std::make_shared<foundation::PrizeRandomBlock>();
        m_prizeRandomBlock->LevelNumber = progress;
        FillPrizeRandomBlock(*m_prizeRandomBlock, progress);
    }
    if (!m_chestRandomBlock)
    {
        m_chestRandomBlock = std::make_shared<foundation::ChestRandomBlock>();
        m_chestRandomBlock->LevelNumber = progress;
        FillChestRandomBlock(*m_chestRandomBlock, progress);
    }
}

void GameBonusesManager::LoadBonuses()
{
    bonuses = foundation::UserData::I().GetGameBonuses();
    DropUnknownTypes(
        *bonuses, [](const GameBonus& bonus) { return bonus.BonusType; }, "\"game_bonuses\"");
    RemoveUnactiveBonuses(*bonuses);
}

void GameBonusesManager::Clear()
{
    // Without a profile, the bags and bonuses already in memory stay as they are.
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

engine::Routine GameBonusesManager::BonusWorker()
{
    // Whole seconds of real time since the last count: a long frame (a scene load, a stall of the
    // window) takes off every second it lasted rather than one.
    double counted = world().GetClock().Realtime();
    while (true)
    {
        co_await engine::WaitRealtimeSeconds(1.0);
        // Only whole seconds are taken and the fraction carries over. With the last count at 10.0,
        // waking at 11.3 takes off 1 and moves the count to 11.0; waking next at 16.7 takes off 5.
        const double elapsed = std::floor(world().GetClock().Realtime() - counted);
        if (elapsed >= 1.0)
        {
            counted += elapsed;
            // Capped before the cast, because converting a double beyond the int range is
            // undefined.
            CountDown(static_cast<int>(std::min<double>(elapsed, std::numeric_limits<std::int32_t>::max())));
        }
    }
}

void GameBonusesManager::DoAwake()
{
    ProvideUnlessTaken<level::IGameBonusesManager>(world(), this);
    using foundation::PlayerProfileManager;
    // The bags and bonuses go into the profile being left while it is still loaded, then come
    // from the new one.
    PlayerProfileManager::ProfileLeaving().Add(
        [this](PlayerProfileManager& store)
        {
            if (store.GetCurrentProfile(false) != nullptr)
            {
                SaveRandomBlocks();
                SaveBonuses();
            }
        },
        this);
    PlayerProfileManager::ProfileEntered().Add([this](PlayerProfileManager&) { Clear(); }, this);
    StartRoutine(BonusWorker());
    // Picks up a profile that was already current before the handlers above were added.
    Clear();
}

void GameBonusesManager::DoDestroy()
{
    // Both handlers capture this object, so they must be gone before it is.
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
