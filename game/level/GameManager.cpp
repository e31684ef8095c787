/*
 * Passes additions to and payments from the resource stock through one sequence: the stock changes
 * first, then the event for that change is raised, then the tasks are updated and the general
 * change event follows. Handlers of these events therefore read a stock that already includes the
 * change. The requirement checks forward to the resource manager.
 */
#include "game/level/GameManager.h"

#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"

namespace game::level
{

namespace
{
using Types = Resource::Types;
}  // namespace

// Awards receive the amounts of this one addition, whereas the tasks updated at the end receive
// stock totals.
void GameManager::AddResources(std::span<const Resource> resource, bool action)
{
    const int food = GameResourceManager::GetCountResource(Types::Food, resource);
    const int wood = GameResourceManager::GetCountResource(Types::Wood, resource);
    const int stone = GameResourceManager::GetCountResource(Types::Stone, resource);
    const int gold = GameResourceManager::GetCountResource(Types::Gold, resource);
    // Every addition counts for the trophies: deliveries, the start stock, refunds and gems.
    UpdateAward("award_food", food);
    UpdateAward("award_wood", wood);
    UpdateAward("award_stone", stone);
    UpdateAward("award_gold", gold);
    GameResourceManager::I().AddResources(resource);
    // The handlers read a list of their own: the caller's list may be a view of anything.
    const ResourceList added(resource.begin(), resource.end());
    OnResourcesAdded(added, action);
    DoResourcesChanged(false);
}

void GameManager::TakeResources(std::span<const Resource> resource, BaseInObject* baseObject)
{
    GameResourceManager::I().TakeResources(resource);
    // Handlers get a signed change: a cost of 5 wood arrives as -5.
    OnResourcesTaked(GameResourceManager::ChangeSign(resource), baseObject);
    DoResourcesChanged(false);
}

// The flag is ignored, and both callers here pass false.
void GameManager::DoResourcesChanged(bool /*action*/)
{
    const ResourceList& stock = GameResourceManager::I().Resources;
    const int food = GameResourceManager::GetCountResource(Types::Food, stock);
    const int wood = GameResourceManager::GetCountResource(Types::Wood, stock);
    const int stone = GameResourceManager::GetCountResource(Types::Stone, stock);
    const int gold = GameResourceManager::GetCountResource(Types::Gold, stock);
    LevelTaskController& tasks = LevelTaskController::I();
    // The tasks are given the present total, not the difference: paying 3 wood out of 10 passes 7.
    tasks.UpdateTaskSet("act_take_food", food);
    tasks.UpdateTaskSet("act_take_wood", wood);
    tasks.UpdateTaskSet("act_take_stone", stone);
    tasks.UpdateTaskSet("act_take_gold", gold);
    // A handler that adds or pays resources here re-enters this method before the outer call has
    // returned.
    OnResourcesChanged(GameResourceManager::I().Resources);
}

bool GameManager::RequiredResourcesExist(std::span<const Resource> resources) const
{
    return GameResourceManager::I().RequiredResourcesExist(resources);
}

bool GameManager::RequiredResourcesExistMaxCharacters(std::span<const Resource> resources) const
{
    return GameResourceManager::I().RequiredResourcesExistMaxCharacters(resources);
}

bool GameManager::RequiredCharactersExits(std::span<const Resource> resources) const
{
    return GameResourceManager::I().RequiredCharactersExits(resources);
}

}  // namespace game::level
