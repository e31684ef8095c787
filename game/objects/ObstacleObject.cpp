#include "game/objects/ObstacleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/GameManager.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;
using level::GameManager;

constexpr int SCORE_PER_UNIT = 10;
}  // namespace

engine::Routine ObstacleObject::Use(ResourcesCallback callback)
{
    co_await WaitForCrew();
    // The end effect plays once, at completion.
    co_await RunWorkTimer(false);
    if (!FinishStage())
    {
        co_return;
    }
    callback(Resources);
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    PlayOnEndUse();
    const int score = SCORE_PER_UNIT * (steps::Units(RequiredResources) + steps::Units(Resources));
    level::UpdateAward("award_obstacles", 1);
    steps::AddScores(transform().Position(), score);
    // Out of the scene at once; the rest of the completion still reads the object's data.
    world().Destroy(gameObject());
    steps::UpdateTask(KeyAction);
    HideWorkBar();
    OnDestroyed(Node);
    DisableTaskPin();
    ResetWork();
}

void ObstacleObject::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (!Available)
    {
        return;
    }
    steps::ShowActionInfo(*this, steps::TitleKey(KeyAction), Resources);
}

}  // namespace game::objects
