#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/level/NeighbourServices.h"

#include <string_view>

namespace game::frontend
{

// What a level asks of the current player and hands back at its end: the game mode, the level
// gems, the three-star marks, the star chest and the slot-machine tools' multipliers. While it
// lives it is the world's service for these, unless another has been provided first.
//
// With no current profile the level plays in normal mode, with no three-star marks and tools at
// level 0, asking nothing of the profile (the clock asks the mode every frame); what a finish
// would store is refused by the profile with an error, so nothing is stored in silence.
class PlayerProgress final : public foundation::GlobalSingletonBehaviour<PlayerProgress>,
                             public level::ILevelProgress,
                             public level::ISlotUtils
{
public:
    static constexpr std::string_view TYPE_NAME = "PlayerProgress";

    [[nodiscard]] int GameMode() override;
    void SetGems(int gems) override;
    [[nodiscard]] bool GetLevel3StarsStatus(int levelNumber) override;
    void SaveLevel3StarsStatus(int levelNumber, bool value) override;
    // Into the star chest.
    void AddStars(int stars, int levelNumber) override;
    [[nodiscard]] float GetSlotPrizeValue(level::SlotPrizeType prizeType) override;

protected:
    void DoAwake() override;
    void DoDestroy() override;
};

}  // namespace game::frontend
