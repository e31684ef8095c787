#pragma once

#include "engine/core/Routine.h"

namespace game::services
{

// The tester's level actions, one implementation for the debug keys and the cheats panel. The
// moves are routines the caller starts on an object that outlives the scene change they make; the
// rest act on the level's manager when a level is loaded and do nothing otherwise.
class CheatsLevelActions
{
public:
    // Passes the current level with 3 stars and enters the next (`step` 1) or the previous
    // (`step` -1) one with its comic. Nothing is saved or loaded, only logged, when the current
    // level or the target has no data or the target lies outside the campaign.
    [[nodiscard]] static engine::Routine MoveLevel(int step);
    // Marks the comic after each level as shown and passes every level with data with 3 stars,
    // stopping at the first level without data; then restarts the active scene.
    [[nodiscard]] static engine::Routine OpenLevels();
    // True when the level ships a file that reads as a level.
    [[nodiscard]] static engine::Task<bool> LevelHasData(int number);

    // Finishes the level as with that many stars (0 to 3).
    static void PassLevel(int stars);
    // Food, Stone, Wood and Gold 10 each, without the delivery pop-ups.
    static void AddResources();
    // Every in-level bonus bar full.
    static void FillBonuses();
};

}  // namespace game::services
