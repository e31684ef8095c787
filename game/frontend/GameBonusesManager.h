#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/foundation/PersistentObject.h"
#include "game/level/NeighbourServices.h"

#include <memory>
#include <string_view>

namespace game::frontend
{

// The timed game bonuses and the two draw bags of the current profile: the chest bag (true: the
// picked chest holds a prize) and the prize bag (which bonus the prize is). It counts the bonuses
// down on real time, in every scene and through pauses, fills the bags by the player's progress
// on every map load, and keeps all three with their profile: loaded from it at start and after a
// change of profile, stored into it before a change and at quit. Once a list or bag came from the
// profile or was stored into it, the profile holds that very object, so every later write of the
// profile file carries its current state. While it lives it is the world's game-bonus service for
// the levels, unless another has been provided first.
class GameBonusesManager final : public foundation::GlobalSingletonBehaviour<GameBonusesManager>,
                                 public level::IGameBonusesManager
{
public:
    using GameBonusTypes = foundation::GameBonus::GameBonusTypes;

    static constexpr std::string_view TYPE_NAME = "GameBonusesManager";

    // The running bonuses, at most one live entry per type, in the order they were added.
    std::shared_ptr<foundation::GameBonusList> bonuses = std::make_shared<foundation::GameBonusList>();

    // The bags; none until loaded or made (with no profile at start, until the first map load).
    [[nodiscard]] const std::shared_ptr<foundation::PrizeRandomBlock>& PrizeRandomBlock() const
    {
        return m_prizeRandomBlock;
    }

    [[nodiscard]] const std::shared_ptr<foundation::ChestRandomBlock>& ChestRandomBlock() const
    {
        return m_chestRandomBlock;
    }

    // Drops the expired entries, then answers whether one of that type remains.
    [[nodiscard]] bool BonuseIsActive(GameBonusTypes type) override;
    // A won bonus: 600 s more on a running one of the type (at most 1800 s left), else a new entry
    // of 600 s. Stores nothing.
    void StartBonus(GameBonusTypes type);
    // The list itself, expired entries dropped.
    [[nodiscard]] foundation::GameBonusList& GetActiveBonuses();
    // Removes every entry whose time has run out (seconds left at 0 or below).
    static void RemoveUnactiveBonuses(foundation::GameBonusList& list);

    // On every map load: makes a missing bag, then fills both for the player's progress.
    void OnMapLoad();

    // Both bags from the current profile; a bag the profile lacks is made and filled for the
    // player's progress. A stored bag is taken as it is.
    void LoadRandomBlocks();
    // The list from the current profile (a new empty one when absent), expired entries dropped.
    void LoadBonuses();
    // With a profile current: LoadRandomBlocks, then LoadBonuses; else nothing.
    void Clear();

    // The prize bag, then the chest bag, into the current profile.
    void SaveRandomBlocks();
    // Drops the expired entries, then stores the list into the current profile.
    void SaveBonuses();

    // The prize bag's types by progress level: each type once, with its weight, when the level
    // reaches its row; a type already in the template keeps its count. Nothing at 0 or below.
    static void FillPrizeRandomBlock(foundation::PrizeRandomBlock& bag, int lastLevelPassed);
    // The chest bag: one true (every chest wins) up to progress level 3; from 4 on two falses and
    // three trues, set once, dropping the pass under way.
    static void FillChestRandomBlock(foundation::ChestRandomBlock& bag, int lastLevelPassed);

    // Takes whole seconds of real time off every entry, expired ones too.
    void CountDown(int seconds);

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    // The countdown, on real time, for as long as the manager lives.
    [[nodiscard]] engine::Routine BonusWorker();

    std::shared_ptr<foundation::PrizeRandomBlock> m_prizeRandomBlock;
    std::shared_ptr<foundation::ChestRandomBlock> m_chestRandomBlock;
};

}  // namespace game::frontend
