#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/foundation/PersistentObject.h"
#include "game/level/NeighbourServices.h"

#include <memory>
#include <string_view>

namespace game::frontend
{

// The timed game bonuses and the two draw bags of the current profile. So far what keeps them
// with their profile (loading them from it and storing them into it, on every change of
// profile) and the question a level asks; the countdown, the draws and the bag fills come with the bonus rules. While it lives it is
// the world's game-bonus service for the levels, unless another has been provided first.
class GameBonusesManager final : public foundation::GlobalSingletonBehaviour<GameBonusesManager>,
                                 public level::IGameBonusesManager
{
public:
    static constexpr std::string_view TYPE_NAME = "GameBonusesManager";

    // The running bonuses, at most one live entry per type, in the order they were added.
    std::shared_ptr<foundation::GameBonusList> bonuses = std::make_shared<foundation::GameBonusList>();

    [[nodiscard]] const std::shared_ptr<foundation::PrizeRandomBlock>& PrizeRandomBlock() const
    {
        return m_prizeRandomBlock;
    }

    [[nodiscard]] const std::shared_ptr<foundation::ChestRandomBlock>& ChestRandomBlock() const
    {
        return m_chestRandomBlock;
    }

    // Removes every entry whose time has run out (seconds left at 0 or below).
    static void RemoveUnactiveBonuses(foundation::GameBonusList& list);

    // Both bags from the current profile; a bag the profile lacks stays absent for now.
    void LoadRandomBlocks();
    // The list from the current profile (a new empty one when absent), expired entries dropped.
    void LoadBonuses();
    // With a profile current: LoadRandomBlocks, then LoadBonuses; else nothing.
    void Clear();

    // The prize bag, then the chest bag, into the current profile.
    void SaveRandomBlocks();
    // Drops the expired entries, then stores the list into the current profile.
    void SaveBonuses();
    // Drops the expired entries, then answers whether one of that type remains.
    [[nodiscard]] bool BonuseIsActive(foundation::GameBonus::GameBonusTypes type) override;

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    std::shared_ptr<foundation::PrizeRandomBlock> m_prizeRandomBlock;
    std::shared_ptr<foundation::ChestRandomBlock> m_chestRandomBlock;
};

}  // namespace game::frontend
