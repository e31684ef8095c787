#pragma once

#include "game/frontend/GameBonus.h"

#include <cstdint>
#include <string_view>

namespace engine
{
class World;
}  // namespace engine

namespace game::level
{

// The services of the front end and the level interface that the level and its map objects call.
// Their owners provide them to the world (`world.Provide<IAwardHandler>(this)`); while one is not
// provided its calls are skipped and its questions answer no.

// The timed game bonuses of the star chest, as the level asks them.
using GameBonusTypes = frontend::GameBonus::GameBonusTypes;

// The trophy counters.
class IAwardHandler
{
public:
    virtual ~IAwardHandler() = default;
    // Adds to the counter of `key`; 0 changes nothing.
    virtual void UpdateAward(std::string_view key, int increaseValue) = 0;
};

// The timed game bonuses.
class IGameBonusesManager
{
public:
    virtual ~IGameBonusesManager() = default;
    // Drops the bonuses whose time has run out, then answers whether one of that type remains.
    [[nodiscard]] virtual bool BonuseIsActive(GameBonusTypes type) = 0;
};

// What map objects ask of the level's interface controller.
class IGameGUIManager
{
public:
    virtual ~IGameGUIManager() = default;
    virtual void HideNoResourcesPanel() = 0;
    virtual void HideActionInfo() = 0;
    virtual void HideNeedCredenceInfo() = 0;
};

// Each call on a service of the current world, skipped while none is provided.
void UpdateAward(std::string_view key, int increaseValue);
[[nodiscard]] bool BonuseIsActive(GameBonusTypes type);
[[nodiscard]] IGameGUIManager* GameGUIManagerOrNull();

}  // namespace game::level
