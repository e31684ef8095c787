#include "game/objects/GateObject.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
namespace steps = work_steps;

// The flight ends this close to its end point.
constexpr float CLOSE_ENOUGH = 3.0F;
// The key lands just below the gate's point.
constexpr float LANDING_DROP = 0.1F;

bool ReachedAxis(float step, float p, float to)
{
    return (step > 0.0F && p >= to) || (step < 0.0F && p <= to);
}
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
    if (from == to || target.empty())
    {
        co_return;
    }
    const engine::Vec2 direction = engine::Normalized(to - from);
    const float distance = (to - from).Length();
    // A quarter turn of the direction, away from the upward side for flights to the right.
    const engine::Vec2 side = engine::Vec2{direction.Y, -direction.X} * (distance / 2.0F);
    const engine::Vec2 middle = (from + to) / 2.0F;
    const engine::Vec2 control = to.X >= from.X ? middle - side : middle + side;
    float travelled = 0.0F;
    while (true)
    {
        engine::GameObject* moving = target.live();
        if (moving == nullptr)
        {
            co_return;
        }
        travelled += speed * moving->world().GetClock().DeltaTime();
        const engine::Vec2 p = engine::QuadraticBezier(from, control, to, travelled / distance);
        const engine::Vec2 step = engine::Normalized(p - moving->transform().Position());
        moving->transform().SetPosition(p);
        const bool passed = ReachedAxis(step.X, p.X, to.X) && ReachedAxis(step.Y, p.Y, to.Y);
        if (passed || engine::Vec2::Distance(p, to) < CLOSE_ENOUGH)
        {
            moving->transform().SetPosition(to);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine GateObject::IEDoOpen(engine::Vec2 pos, std::string keyPrefab)
{
    engine::Ref<engine::GameObject> trail;
    engine::GameObject* flying = SpawnEffect(keyPrefab, pos, nullptr);
    if (flying == nullptr)
    {
        engine::log::Error("Gate \"{}\": no flying key template \"{}\"; it opens without the flight", Name(),
                           keyPrefab);
    }
    else
    {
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
            world().Destroy(*landed);
        }
    }
    steps::Play(effectOpen);
    if (Node != nullptr)
    {
        Node->IsFree = true;
    }
    steps::ShowSprite(gameObject(), openedSprite);
    steps::PlaySfx("gate_opened");
    opened = true;
    OnDestroyed(Node);
    co_await engine::WaitSeconds(TRAIL_LIFETIME);
    if (engine::GameObject* left = trail.live())
    {
        world().Destroy(*left);
    }
}

}  // namespace game::objects
