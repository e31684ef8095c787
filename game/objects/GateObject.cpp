/*
 * Opens the gate in one routine that lasts from the key's take-off to the removal of its trail.
 * The flight comes first; then the gate plays its effect, frees its node, changes its sprite and
 * raises `OnDestroyed`, in that order. A missing key template or trail is logged and costs only
 * that part of the show, so the path opens all the same.
 */
#include "game/objects/GateObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/objects/ArcFlight.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;

// The key lands just below the gate's point.
constexpr float LANDING_DROP = 0.1F;

}  // namespace

void GateObject::Awake()
{
    level::BaseInObject::Awake();
    effectOpen = steps::ChildParticles(gameObject(), effectOpenName);
}

void GateObject::DoOpen(engine::Vec2 pos, const std::string& keyPrefab)
{
    StartRoutine(IEDoOpen(pos, keyPrefab));
}

engine::Routine GateObject::MoveToPoint(engine::Ref<engine::GameObject> target,
                                        engine::Vec2 from,
                                        engine::Vec2 to,
                                        float speed)
{
    return ArcFlight(std::move(target), from, to, speed, std::nullopt);
}

engine::Routine GateObject::IEDoOpen(engine::Vec2 pos, std::string keyPrefab)
{
    // Stays empty unless the flight leaves a trail behind, which makes the cleanup at the end a
    // no-op on the other paths.
    engine::Ref<engine::GameObject> trail;
    engine::GameObject* flying = SpawnEffect(keyPrefab, pos, nullptr);
    if (flying == nullptr)
    {
        engine::log::Error("Gate \"{}\": no flying key template \"{}\"; it opens without the flight", Name(),
                           keyPrefab);
    }
    else
    {
        // The flight spans many frames and the key may vanish during it. The reference then yields
        // null, the landing steps are skipped and the gate still opens.
        const engine::Ref<engine::GameObject> flyingRef = flying;
        const engine::Vec2 landing = transform().Position() - engine::Vec2{0.0F, LANDING_DROP};
        co_await MoveToPoint(flyingRef, pos, landing, KEY_SPEED);
        if (engine::GameObject* landed = flyingRef.live())
        {
            engine::Transform* first =
                landed->transform().ChildCount() > 0 ? landed->transform().Child(0) : nullptr;
            auto* particles =
                first != nullptr ? first->Owner().GetComponent<engine::ParticleSystem>() : nullptr;
            if (particles != nullptr)
            {
                // The trail stays where it is and lets its particles fade.
                first->SetParent(nullptr, true);
                particles->Stop();
                trail = &first->Owner();
            }
            else
            {
                engine::log::Warning("Flying key \"{}\" has no trail child; nothing is left behind",
                                     keyPrefab);
            }
            // By now the trail has left its parent, so removing the key does not take it along.
            world().Destroy(*landed);
        }
    }
    steps::Play(effectOpen);
    if (Node != nullptr)
    {
        // Both the flight and the fallback without one arrive here. The node is freed and `opened`
        // set before the event, so handlers see a gate that is already passable.
        Node->IsFree = true;
    }
    steps::ShowSprite(gameObject(), openedSprite);
    steps::PlaySfx("gate_opened");
    opened = true;
    OnDestroyed(Node);
    co_await engine::WaitSeconds(TRAIL_LIFETIME);
    // The routine slept for `TRAIL_LIFETIME` seconds, and something else may have removed the
    // trail in that time.
    if (engine::GameObject* left = trail.live())
    {
        world().Destroy(*left);
    }
}

}  // namespace game::objects
