#include "game/objects/ArcFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::objects
{

namespace
{
// The flight ends this close to its end point.
constexpr float CLOSE_ENOUGH = 3.0F;

// A frame without movement on the axis never counts as passed.
bool ReachedAxis(float step, float p, float to)
{
    return (step > 0.0F && p >= to) || (step < 0.0F && p <= to);
}

}  // namespace

engine::Routine ArcFlight(engine::Ref<engine::GameObject> target,
                          engine::Vec2 from,
                          engine::Vec2 to,
                          float speed,
                          std::optional<float> startScale)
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
        if (startScale)
        {
            // The scale of the distance before this frame's step.
            const float s = *startScale + (1.0F - *startScale) * engine::Clamp01(travelled / distance);
            moving->transform().LocalScale = {s, s};
        }
        travelled += speed * moving->world().GetClock().DeltaTime();
        const engine::Vec2 p = engine::QuadraticBezier(from, control, to, travelled / distance);
        const engine::Vec2 step = engine::Normalized(p - moving->transform().Position());
        moving->transform().SetPosition(p);
        const bool passed = ReachedAxis(step.X, p.X, to.X) && ReachedAxis(step.Y, p.Y, to.Y);
        if (passed || engine::Vec2::Distance(p, to) < CLOSE_ENOUGH)
        {
            moving->transform().SetPosition(to);
            if (startScale)
            {
                moving->transform().LocalScale = {1.0F, 1.0F};
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game::objects
