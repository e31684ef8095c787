/*
 * Opens a bridge once its whole crew has arrived and worked. Each worker runs its own Use: they
 * gather through WaitingWorkers, count down separately and take one from CountStages, and the one
 * that brings it to 0 delivers the reward and calls Open.
 */
#include "game/objects/BridgeObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/level/HudBar.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;

constexpr int SCORE_PER_UNIT = 10;
// Works up to this long show no bar.
}  // namespace

void BridgeObject::Awake()
{
    NormalResourceObject::Awake();
    effectOpen = steps::ChildParticles(gameObject(), effectOpenName);
}

void BridgeObject::Start()
{
    NormalResourceObject::Start();
    // Shows the picture that matches the initial isActive.
    SetIsActive(isActive);
}

void BridgeObject::SetIsActive(bool value)
{
    isActive = value;
    steps::ShowSprite(gameObject(), value ? bridgeActive : bridgeInactive);
}

void BridgeObject::Open()
{
    steps::Play(effectOpen);
    SetIsActive(true);
    if (Node != nullptr)
    {
        // Route checks read IsFree live, so ways across this node count as clear from now on.
        Node->IsFree = true;
    }
    OnDestroyed(Node);
    StopPing();
}

engine::Routine BridgeObject::Use(ResourcesCallback callback)
{
    WaitingWorkers += 1;
    while (WaitingWorkers < CountCharacters())
    {
        co_await engine::NextFrame();
    }
    const float duration = DurationWork;
    const bool showBar =
        co_await steps::CountDownOnBar(this, steps::CountDownTime::Work, duration, WorkBar());
    // With CountStages at 3, the first two workers leave 2 and 1 and return without calling the
    // callback; the third goes on.
    CountStages -= 1;
    if (CountStages > 0)
    {
        co_await engine::NextFrame();
        co_return;
    }
    // A copy is moved out because Resources is still needed for the score below.
    ResourceList reward = Resources;
    callback(std::move(reward));
    Open();
    const int score = SCORE_PER_UNIT * (steps::Units(RequiredResources) + steps::Units(Resources));
    level::UpdateAward("award_obstacles", 1);
    steps::AddScores(transform().Position(), score);
    steps::UpdateTask(KeyAction);
    DisableTaskPin();
    if (showBar)
    {
        steps::ShowBar(WorkBar(), false);
    }
    PlayOnEndUse();
    co_await engine::NextFrame();
}

}  // namespace game::objects
