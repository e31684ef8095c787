/*
 * Takes the trap from work order to opening. Use waits for the crew, settles where Medea comes
 * out, runs the work timer and, once the stage is finished, plays the effect and completes;
 * Release hides the trap part and has the camp bring her out. The two share medeaPos, which has to
 * be settled before Complete.
 */
#include "game/objects/TrapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/CampObject.h"
#include "game/objects/WorkSteps.h"

#include <array>

namespace game::objects
{

namespace
{
namespace steps = work_steps;
using level::GameManager;

// Medea comes out this long after the trap starts to open, in level time.
constexpr float OPEN_SECONDS = 0.2F;
// Compared with a squared length, so no root is needed: 1e-10 stands for a distance of 0.00001. A
// spot of (0, 0) counts as unset, while (0.01, 0) gives 0.0001 and is kept.
constexpr float ZERO_SQUARED = 1e-10F;

using Step = ReleasingObject::Step;
// Has no RemoveFromScene, unlike the captives' list, since the opened trap stays on the map.
constexpr std::array COMPLETION{Step::Score,          Step::Release,   Step::Sound,
                                Step::FreeNode,       Step::Task,      Step::HideBar,
                                Step::RaiseDestroyed, Step::RemovePin, Step::ResetCrew};
}  // namespace

TrapObject::TrapObject()
    : ReleasingObject(COMPLETION, "trap02")
{
}

void TrapObject::Awake()
{
    ReleasingObject::Awake();
    if (!effectOpen.empty())
    {
        m_effectOpen = steps::ChildParticles(gameObject(), effectOpen);
    }
}

void TrapObject::SettleMedeaPos()
{
    if (medeaPos.X * medeaPos.X + medeaPos.Y * medeaPos.Y >= ZERO_SQUARED)
    {
        return;
    }
    if (engine::GameObject* point = GetFirstFreePoint(transform().Position(), true).live())
    {
        medeaPos = point->transform().Position();
        return;
    }
    engine::log::Warning("Trap \"{}\": no spot for Medea and no free work point; she comes out at the trap",
                         Name());
    medeaPos = transform().Position();
}

engine::Routine TrapObject::Use(ResourcesCallback /*callback*/)
{
    co_await WaitForCrew();
    // Comes after the wait so that the free point is sought with the crew already complete.
    SettleMedeaPos();
    co_await RunWorkTimer();
    if (!FinishStage())
    {
        co_return;
    }
    // Cleared before the pause below, so CanBeUsed already answers no while the trap opens; an
    // unfinished stage returns earlier and leaves it usable.
    canBeUsed = false;
    steps::Play(m_effectOpen);
    co_await engine::WaitSeconds(OPEN_SECONDS);
    Complete();
}

void TrapObject::Release()
{
    if (engine::Transform* part = trapPart.empty() ? nullptr : transform().Find(trapPart))
    {
        part->Owner().SetActive(false);
    }
    // Only a Medea this trap brings out is made happy: one already on the level keeps her work.
    const bool hadMedea =
        level::GameResourceManager::Inited() && level::GameResourceManager::I().Medea.alive();
    CampObject* camp =
        GameManager::Inited() ? GameManager::I().CampObject().As<CampObject>().live() : nullptr;
    if (camp != nullptr)
    {
        // hadMedea has to be read before this call; afterwards a newly spawned Medea would look
        // like an old one.
        camp->SpawnMedea(medeaPos);
    }
    if (!hadMedea && level::GameResourceManager::Inited())
    {
        if (level::BaseCharacter* medea = level::GameResourceManager::I().Medea.live())
        {
            medea->BeHappy();
        }
    }
}

}  // namespace game::objects
