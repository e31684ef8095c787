#include "game/objects/ReusableResourceObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/GameManager.h"
#include "game/objects/ObstacleScore.h"
#include "game/objects/WorkSteps.h"

#include <fmt/format.h>

namespace game::objects
{

namespace
{
namespace steps = work_steps;
}  // namespace

engine::Routine ReusableResourceObject::Use(ResourcesCallback callback)
{
    co_await WaitForCrew();
    co_await RunWorkTimer(false);
    if (!FinishStage())
    {
        co_return;
    }
    steps::AddScores(transform().Position(), ObstacleScore(Resources, RequiredResources, IsObstacle));
    ResourceList reward = Resources;
    CheckGemInResources(reward);
    callback(std::move(reward));
    // Every key counts here, stock-take keys too.
    steps::UpdateTask(KeyAction);
    OnDestroyed(Node);
    DisableTaskPin();
    ResetWork();
    PlayOnEndUse();
    (void)GetNextState();
    HideWorkBar();
}

engine::GameObject* ReusableResourceObject::GetNextState()
{
    const std::string name = fmt::format("{}{:02}", reusableObjectKey, state + 1);
    // The chain ends where no template of the next state exists; that is no error.
    const auto* templates = world().Service<engine::TemplateLibrary>();
    const bool hasNext = templates == nullptr || templates->Has("Objects/" + name);
    engine::GameObject* next =
        hasNext && level::GameManager::Inited() ? level::GameManager::I().SpawnObject(name, Node) : nullptr;
    if (next != nullptr)
    {
        next->transform().LocalScale = {LayerObject.Flip ? -1.0F : 1.0F, 1.0F};
        if (auto* object = next->GetComponent<level::BaseInObject>())
        {
            object->LayerObject = LayerObject;
            // Registered like an upgraded building, so the lookups by node, key and name, the
            // pulses and the torch find the live state.
            level::GameManager::I().AddObject(*object);
        }
    }
    else if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    world().Destroy(gameObject());
    return next;
}

}  // namespace game::objects
