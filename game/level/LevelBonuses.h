#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/NeighbourServices.h"

#include <string>

namespace game::level
{

class GameManager;

// The in-level bonuses of a level controller: resource, speed, worker and work. Each offered
// bonus charges over its cooldown and, once spent, runs for its duration; spending one drains the
// others. The bars are the interface's: they are told what to show through the level's interface
// service.
class LevelBonuses
{
public:
    // Per bonus: the charge gathered (0 to the cooldown; the level build sets it to 0) and the
    // active time left, in seconds.
    float resourceCooldownBonusDown = 0.0F;
    float speedCooldownBonusDown = 0.0F;
    float workerCooldownBonusDown = 0.0F;
    float workCooldownBonusDown = 0.0F;
    float resourceDurationBonusDown = 0.0F;
    float speedDurationBonusDown = 0.0F;
    float workerDurationBonusDown = 0.0F;
    float workDurationBonusDown = 0.0F;
    // The bar was full at the last check, so the ready signal is given once.
    bool resourceBonusLastAvailable = false;
    bool speedBonusLastAvailable = false;
    bool workerBonusLastAvailable = false;
    bool workBonusLastAvailable = false;
    // Charge and active times in seconds, set in the scene.
    float resourceBonusCooldown = 0.0F;
    float speedBonusCooldown = 0.0F;
    float workerBonusCooldown = 0.0F;
    float workBonusCooldown = 0.0F;
    float resourceBonusDuration = 0.0F;
    float speedBonusDuration = 0.0F;
    float workerBonusDuration = 0.0F;
    float workBonusDuration = 0.0F;
    // The level offers the bonus (copied from the level file by the level build).
    bool ResourceBonusNeed = false;
    bool SpeedBonusNeed = false;
    bool WorkerBonusNeed = false;
    bool WorkBonusNeed = false;
    // The bonus is running.
    bool ResourceBonusActive = false;
    bool SpeedBonusActive = false;
    bool WorkerBonusActive = false;
    bool WorkBonusActive = false;
    // The bonus's interface button, where the score of a spend shows.
    engine::Ref<engine::GameObject> resourceBonusObject;
    engine::Ref<engine::GameObject> speedBonusObject;
    engine::Ref<engine::GameObject> workerBonusObject;
    engine::Ref<engine::GameObject> workBonusObject;
    // The four buttons as the scene names them, taken at their first use.
    engine::ComponentLink<engine::GameObject> resourceBonusLink;
    engine::ComponentLink<engine::GameObject> speedBonusLink;
    engine::ComponentLink<engine::GameObject> workerBonusLink;
    engine::ComponentLink<engine::GameObject> workBonusLink;
    // "Resource", "Speed", "Worker" or "Work": every frame a bar is full, and at a spend.
    engine::Event<const std::string&> OnBonusCameAvailable;
    engine::Event<const std::string&> OnBonusCameActive;

    // The scene's values, x 0.9 (cooldown) and x 1.1 (duration) while the timed game bonuses that
    // shorten and lengthen them run; asked afresh at every use.
    [[nodiscard]] float ResourceBonusCooldown() const;
    [[nodiscard]] float SpeedBonusCooldown() const;
    [[nodiscard]] float WorkerBonusCooldown() const;
    [[nodiscard]] float WorkBonusCooldown() const;
    [[nodiscard]] float ResourceBonusDuration() const;
    [[nodiscard]] float SpeedBonusDuration() const;
    [[nodiscard]] float WorkerBonusDuration() const;
    [[nodiscard]] float WorkBonusDuration() const;

    // One frame of the bonus timer over `dt` seconds of level time: offered bonuses that are not
    // running charge, then running ones run down. `controller` is the level controller these
    // bonuses belong to: its camp houses the worker bonus's worker.
    void Tick(float dt, GameManager& controller);
    // Spends a full, idle bonus; the other three lose half their own cooldown of charge. The score
    // goes to `controller`, whose object the scene's button paths start from.
    void TryActive(LevelBonusType type, GameManager& controller);
    // Adds `precent` per cent of its cooldown to the charge of each offered bonus.
    void AddFillBonusPrecent(float precent);
    // Every bonus fully charged.
    void FillBonuses();
};

}  // namespace game::level
