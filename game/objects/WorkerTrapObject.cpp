/*
 * Frees a captive: Use waits for the crew, runs the work timer and completes if the stage is
 * finished, and Release has the camp send out the figure.
 */
#include "game/objects/WorkerTrapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/GameManager.h"
#include "game/objects/CampObject.h"

#include <array>

namespace game::objects
{

namespace
{
using Step = ReleasingObject::Step;
// Release stands ahead of FreeNode and RemoveFromScene because it still reads the object's
// position and Node.
constexpr std::array COMPLETION{Step::Release,   Step::Score,    Step::FreeNode, Step::RemoveFromScene,
                                Step::Task,      Step::Sound,    Step::HideBar,  Step::RaiseDestroyed,
                                Step::RemovePin, Step::ResetCrew};
}  // namespace

CaptiveObject::CaptiveObject()
    : ReleasingObject(COMPLETION, "trap01")
{
}

engine::Routine CaptiveObject::Use(ResourcesCallback /*callback*/)
{
    co_await WaitForCrew();
    co_await RunWorkTimer();
    if (FinishStage())
    {
        Complete();
    }
}

void CaptiveObject::Release()
{
    level::GameManager* manager = level::GameManager::Inited() ? &level::GameManager::I() : nullptr;
    // Without a level or a camp no figure is sent.
    if (CampObject* camp = manager != nullptr ? manager->CampObject().As<CampObject>().live() : nullptr)
    {
        camp->SpawnFakeWorker(transform().Position(), Node);
    }
}

}  // namespace game::objects
