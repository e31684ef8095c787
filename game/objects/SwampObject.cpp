/*
 * Turns a swamp into its peppered state, either at the start of the level or after a crew has
 * worked it. Use waits for the crew and the timer, hands over the resources, then changes the look
 * and settles score, task and award. Both paths end with isPeppered set, which makes CanBeUsed
 * refuse further orders.
 */
#include "game/objects/SwampObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;
constexpr int SCORE_PER_UNIT = 10;
}  // namespace

void SwampObject::ShowPeppered()
{
    steps::ShowSprite(gameObject(), pepperedSwamp);
    StopPing();
    if (engine::SpriteRenderer* overlay = Overlay().live())
    {
        overlay->gameObject().SetActive(false);
    }
}

void SwampObject::Start()
{
    NormalResourceObject::Start();
    if (isPeppered)
    {
        ShowPeppered();
    }
}

engine::Routine SwampObject::Use(ResourcesCallback callback)
{
    co_await WaitForCrew();
    co_await RunWorkTimer(false);
    if (!FinishStage())
    {
        co_return;
    }
    // Gems included: the character carries them home.
    callback(Resources);
    steps::ShowSprite(gameObject(), pepperedSwamp);
    isPeppered = true;
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    StopPing();
    // Cost and reward both count: 3 units required and 2 units given score 10 * (3 + 2) = 50.
    steps::AddScores(transform().Position(),
                     SCORE_PER_UNIT * (steps::Units(RequiredResources) + steps::Units(Resources)));
    if (engine::SpriteRenderer* overlay = Overlay().live())
    {
        overlay->gameObject().SetActive(false);
    }
    steps::UpdateTask(KeyAction);
    level::UpdateAward("award_obstacles", 1);
    HideWorkBar();
    OnDestroyed(Node);
    DisableTaskPin();
    PlayOnEndUse();
    ResetWork();
}

}  // namespace game::objects
