/*
 * Drives the level's bonuses: a routine ticks the shared Bonuses member once per frame, and the
 * remaining methods hand it activation and fill requests, passing this manager along on
 * activation.
 */
#include "engine/core/World.h"
#include "game/level/GameManager.h"

namespace game::level
{

engine::Routine GameManager::BonusTimer()
{
    // The flag is read once per frame, so the routine ends at its first resume after DoFinishLevel
    // has set it.
    while (!GameIsEnd)
    {
        // Level time: nothing charges or runs down while the level is paused.
        Bonuses.Tick(world().GetClock().DeltaTime(), *this);
        co_await engine::NextFrame();
    }
}

void GameManager::TryActiveResourceBonus()
{
    Bonuses.TryActive(LevelBonusType::Resource, *this);
}

void GameManager::TryActiveSpeedBonus()
{
    Bonuses.TryActive(LevelBonusType::Speed, *this);
}

void GameManager::TryActiveWorkerBonus()
{
    Bonuses.TryActive(LevelBonusType::Worker, *this);
}

void GameManager::TryActiveWorkBonus()
{
    Bonuses.TryActive(LevelBonusType::Work, *this);
}

void GameManager::AddFillBonusPrecent(float precent)
{
    Bonuses.AddFillBonusPrecent(precent);
}

void GameManager::FillBonuses()
{
    Bonuses.FillBonuses();
}

}  // namespace game::level
