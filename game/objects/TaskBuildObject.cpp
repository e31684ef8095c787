/*
 * Reports a finished upgrade to the task controller, the builder award and the score before
 * passing it on to OnSuccessUpgrade.
 */
#include "game/objects/TaskBuildObject.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"

namespace game::objects
{

void TaskBuildObject::OnUpgrade(int upgrade)
{
    if (level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().UpdateTask(KeyAction, 1);
    }
    level::UpdateAward("award_builder", 1);
    if (level::GameManager::Inited())
    {
        // The score grows with the level reached: upgrade 2 gives 50 * 2 = 100.
        level::GameManager::I().AddScores(transform().Position(), 50 * upgrade);
    }
    OnSuccessUpgrade(upgrade);
}

}  // namespace game::objects
