/*
 * Runs a one-time job on a map object and then finishes it by playing a list of small steps. Use
 * waits for the crew, runs the work timer and hands each step of m_completion to Run, which holds
 * the code for all of them. The kinds differ in the list their constructor picks, so a change of
 * order belongs in a list and a change of effect in Run. The steps share the object's state, above
 * all `used`, which silences the tooltip once it is set.
 */
#include "game/objects/OneShotObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/AudioWrapper.h"
#include "game/level/GameManager.h"
#include "game/objects/CampObject.h"
#include "game/objects/WorkSteps.h"

#include <array>

namespace game::objects
{

namespace steps = work_steps;

namespace
{
using level::GameManager;
using Step = OneShotObject::Step;

// The call of Friks's home that opens a portal rather than springing a trap.
constexpr std::string_view PORTAL_CALL_KEY = "act_call_dragon_home01";

// The usual order: reward, node, picture, task, score, bar, removal event, flag, pin, crew.
constexpr std::array WITH_SPRITE{Step::Reward,    Step::FreeNode, Step::UsedSprite,     Step::Task,
                                 Step::Score,     Step::HideBar,  Step::RaiseDestroyed, Step::SetUsed,
                                 Step::RemovePin, Step::ResetCrew};
// WITH_SPRITE without the picture step. The array takes its size from the list, so adding a step
// needs no count.
constexpr std::array PLAIN{Step::Reward,  Step::FreeNode,  Step::Task,
                           Step::Score,   Step::HideBar,   Step::RaiseDestroyed,
                           Step::SetUsed, Step::RemovePin, Step::ResetCrew};
// Pinging ends only after the crew is reset, so the task, score and removal steps still run with
// CanPing unchanged.
constexpr std::array PLAIN_THEN_NO_PING{Step::Reward,    Step::FreeNode,       Step::Task,    Step::Score,
                                        Step::HideBar,   Step::RaiseDestroyed, Step::SetUsed, Step::RemovePin,
                                        Step::ResetCrew, Step::StopPingForGood};
// CanPing is already false when the task update and the removal event run, so nothing they trigger
// finds the object still able to ping.
constexpr std::array NO_PING_FIRST{Step::Reward,    Step::FreeNode, Step::StopPingForGood, Step::Task,
                                   Step::Score,     Step::HideBar,  Step::RaiseDestroyed,  Step::SetUsed,
                                   Step::RemovePin, Step::ResetCrew};
// Removal from the scene comes last because earlier steps use the object's transform, node and
// crew.
constexpr std::array NO_PING_FIRST_THEN_GONE{
    Step::Reward,    Step::FreeNode,  Step::StopPingForGood, Step::Task,
    Step::Score,     Step::HideBar,   Step::RaiseDestroyed,  Step::SetUsed,
    Step::RemovePin, Step::ResetCrew, Step::RemoveFromScene};
// The score right after the node.
constexpr std::array SCORE_FIRST{Step::Reward,    Step::FreeNode, Step::Score,          Step::UsedSprite,
                                 Step::Task,      Step::HideBar,  Step::RaiseDestroyed, Step::SetUsed,
                                 Step::RemovePin, Step::ResetCrew};
// The sound and effect start before the reward callback is called.
constexpr std::array SOUND_THEN_SCORE_FIRST{
    Step::PlayDestroyEffect, Step::Reward,    Step::FreeNode, Step::Score,
    Step::UsedSprite,        Step::Task,      Step::HideBar,  Step::RaiseDestroyed,
    Step::SetUsed,           Step::RemovePin, Step::ResetCrew};
// The flag is set before the highlight rule runs again.
constexpr std::array USED_THEN_CHECK{
    Step::Reward,           Step::FreeNode, Step::Score,          Step::Task,      Step::SetUsed,
    Step::StopPingAndCheck, Step::HideBar,  Step::RaiseDestroyed, Step::RemovePin, Step::ResetCrew};
// A worker walks out first; the picture changes last.
constexpr std::array WORKER_THEN_SPRITE_LAST{
    Step::ReleaseWorker,  Step::Reward,  Step::FreeNode,  Step::Score,      Step::Task,     Step::HideBar,
    Step::RaiseDestroyed, Step::SetUsed, Step::RemovePin, Step::UsedSprite, Step::ResetCrew};

// Plays every particle system found under the named child. A wrong name costs only the effect: a
// warning is logged and the completion steps that follow still run.
void PlayParticlesOf(engine::Transform& owner, const std::string& childName)
{
    engine::Transform* child = owner.Find(childName);
    if (child == nullptr)
    {
        engine::log::Warning("{}: no effect child \"{}\"", owner.Owner().Name(), childName);
        return;
    }
    for (engine::ParticleSystem* system :
         child->Owner().GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        system->Play();
    }
}
}  // namespace

AppleTreeObject::AppleTreeObject()
    : OneShotObject(WITH_SPRITE)
{
}

// The score is added before the opened picture replaces the closed one.
ChestObject::ChestObject()
    : OneShotObject(SCORE_FIRST)
{
}

DragonHomeObject::DragonHomeObject()
    : OneShotObject(WITH_SPRITE)
{
}

ExcavationsPlaceObject::ExcavationsPlaceObject()
    : OneShotObject(PLAIN_THEN_NO_PING)
{
}

// Put out, the gate shows its cold arch instead of the flames.
FireGateObject::FireGateObject()
    : OneShotObject(WITH_SPRITE)
{
}

FriksHomeObject::FriksHomeObject()
    : OneShotObject(SOUND_THEN_SCORE_FIRST)
{
}

// Sets `used` before CheckShouldPing runs, so that check sees a finished object.
HerbalistHutObject::HerbalistHutObject()
    : OneShotObject(USED_THEN_CHECK)
{
}

// The worker leaves before the reward is handed over, and the house changes its look only after
// the pin is gone.
HouseObject::HouseObject()
    : OneShotObject(WORKER_THEN_SPRITE_LAST)
{
}

LibraryObject::LibraryObject()
    : OneShotObject(PLAIN)
{
}

// This kind and MoonStoneObject are the two that leave the scene; the other one-shots stay on the
// map as used objects.
LotusFlowerObject::LotusFlowerObject()
    : OneShotObject(NO_PING_FIRST_THEN_GONE)
{
}

MoonStoneObject::MoonStoneObject()
    : OneShotObject(NO_PING_FIRST_THEN_GONE)
{
}

PeliasHouseObject::PeliasHouseObject()
    : OneShotObject(NO_PING_FIRST)
{
}

MeteoriteObject::MeteoriteObject()
    : OneShotObject(WITH_SPRITE)
{
}

StatueObject::StatueObject()
    : OneShotObject(WITH_SPRITE)
{
}

WaterLily::WaterLily()
    : OneShotObject(WITH_SPRITE)
{
}

MineEntranceObject::MineEntranceObject()
    : OneShotObject(PLAIN_THEN_NO_PING)
{
}

OasisObject::OasisObject()
    : OneShotObject(PLAIN_THEN_NO_PING)
{
}

VolcanoEntrance::VolcanoEntrance()
    : OneShotObject(PLAIN_THEN_NO_PING)
{
}

PalaceOfCirceObject::PalaceOfCirceObject()
    : OneShotObject(USED_THEN_CHECK)
{
}

void OneShotObject::OnPointerEnter(const engine::PointerEvent& event)
{
    if (!used)
    {
        NormalResourceObject::OnPointerEnter(event);
    }
}

// The callback is taken by value, so it lives in the coroutine across both waits and Run can
// borrow it by reference.
engine::Routine OneShotObject::Use(ResourcesCallback callback)
{
    co_await WaitForCrew();
    co_await RunWorkTimer();
    // When the stage does not finish, no step runs: there is no reward and `used` keeps its value.
    if (!FinishStage())
    {
        co_return;
    }
    // The whole completion runs in this frame.
    for (const Step step : m_completion)
    {
        Run(step, callback);
    }
}

// The switch has no default, so a compiler with switch warnings on can point out a new Step that
// has no case.
void OneShotObject::Run(Step step, const ResourcesCallback& callback)
{
    switch (step)
    {
        case Step::Reward:
            callback(Resources);
            break;
        case Step::FreeNode:
            steps::FreeNode(*this);
            break;
        case Step::UsedSprite:
            // With no picture name or no sprite renderer, the step does nothing and the object
            // keeps its look.
            if (!usedSprite.empty())
            {
                if (auto* sprite = GetComponent<engine::SpriteRenderer>())
                {
                    sprite->SetSpriteName(usedSprite);
                }
            }
            break;
        case Step::Task:
            steps::UpdateTask(KeyAction);
            break;
        case Step::Score:
            // The same SCORE whatever the reward holds, unlike ObstacleObject, which counts units.
            steps::AddScores(transform().Position(), SCORE);
            break;
        case Step::HideBar:
            HideWorkBar();
            break;
        case Step::RaiseDestroyed:
            // Except in USED_THEN_CHECK, this comes before SetUsed, so handlers that run now still
            // find `used` unset.
            OnDestroyed(Node);
            break;
        case Step::SetUsed:
            used = true;
            break;
        case Step::RemovePin:
            DisableTaskPin();
            break;
        case Step::ResetCrew:
            steps::ResetCrew(*this);
            break;
        case Step::StopPingForGood:
            StopPing();
            CanPing = false;
            break;
        case Step::StopPingAndCheck:
            // CanPing is left alone here, so CheckShouldPing decides whether pinging resumes.
            StopPing();
            CheckShouldPing();
            break;
        case Step::RemoveFromScene:
            world().Destroy(gameObject());
            break;
        case Step::PlayDestroyEffect:
            // The key "act_call_dragon_home01" plays "portal_opened"; any other key plays
            // "trap02".
            foundation::AudioWrapper::I().PlaySfx(KeyAction == PORTAL_CALL_KEY ? "portal_opened" : "trap02");
            if (!destroyEffect.empty())
            {
                PlayParticlesOf(transform(), destroyEffect);
            }
            break;
        case Step::ReleaseWorker:
            // Inited is checked before the manager is touched, and a camp that is gone gives null.
            // Either way the worker is skipped with a warning and the remaining steps, reward
            // included, still run.
            if (CampObject* camp =
                    GameManager::Inited() ? GameManager::I().CampObject().As<CampObject>().live() : nullptr)
            {
                camp->SpawnFakeWorker(transform().Position(), Node);
            }
            else
            {
                engine::log::Warning("{}: no camp to take the worker it lets go", Name());
            }
            break;
    }
}

}  // namespace game::objects
