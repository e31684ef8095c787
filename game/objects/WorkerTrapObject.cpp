#include "game/objects/WorkerTrapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/GameManager.h"
#include "game/objects/CampObject.h"
#include "game/objects/ObstacleScore.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;
}  // namespace

engine::Routine CaptiveObject::Use(ResourcesCallback /*callback*/)
{
    co_await WaitForCrew();
    co_await RunWorkTimer();
    if (!FinishStage())
    {
        co_return;
    }
    level::GameManager* manager = level::GameManager::Inited() ? &level::GameManager::I() : nullptr;
    if (CampObject* camp = manager != nullptr ? manager->CampObject().As<CampObject>().live() : nullptr)
    {
        camp->SpawnFakeWorker(transform().Position(), Node);
    }
    steps::AddScores(transform().Position(), ObstacleScore(Resources, RequiredResources, IsObstacle));
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    // Out of the scene at once; the rest of the completion still reads the object's data.
    world().Destroy(gameObject());
    steps::UpdateTask(KeyAction);
    steps::PlaySfx("trap01");
    HideWorkBar();
    OnDestroyed(Node);
    DisableTaskPin();
    WaitingWorkers = 0;
    SendedCharacters.clear();
}

}  // namespace game::objects
