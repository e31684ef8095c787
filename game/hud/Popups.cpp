/*
 * Animates short-lived pop-ups for resources and scores, each moved by its own routine and
 * destroyed at the end. Init fills in the content, and DoPopUp stops any running routine before it
 * starts the next: the straight rise of PopupBase or the score's curved flight. The flight follows
 * a Bezier curve bent by ControlPoint and ends in Complete, which also serves a flight of no
 * length.
 */
#include "game/hud/Popups.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ResourceElementGUI.h"
#include "game/hud/Utils.h"
#include "game/level/NoPathController.h"

#include <cmath>
#include <string>

namespace game::hud
{

namespace
{
constexpr float TINY = 0.00001F;
}  // namespace

float PopupBase::GetSinusoid(float t)
{
    return std::sin(t * FREQUENCY + OFFSET);
}

void PopupBase::DoPopUp(float lifetime, float speed)
{
    // A rise still running would move and scale the same object as well, and destroy it at its
    // own, earlier end.
    StopAllRoutines();
    StartRoutine(Rise(lifetime, speed));
}

namespace
{
// Under a canvas the layout places an element from its anchored position every frame, so that is
// what moves it; elsewhere the local position does.
void MoveUp(engine::GameObject& object, float distance)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect != nullptr && rect->ParentRect() != nullptr)
    {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{0.0F, distance});
        return;
    }
    object.transform().LocalPosition += engine::Vec2{0.0F, distance};
}
}  // namespace

engine::Routine PopupBase::Rise(float lifetime, float speed)
{
    // One unit up at once, whatever the speed and lifetime.
    MoveUp(gameObject(), 1.0F);
    const float start = lifetime;
    while (lifetime > 0.0F)
    {
        const float delta = world().GetClock().DeltaTime();
        MoveUp(gameObject(), speed * delta);
        // The argument runs from 0 to about 0.5 over the lifetime: the scale starts at sin(0.9),
        // about 0.78, peaks at 1 when the argument is near 0.22, and ends near sin(2.4), about
        // 0.68. The loop is entered only with a positive lifetime, so start is never 0 in this
        // division.
        const float scale = GetSinusoid((start - lifetime) / (2.0F * start));
        transform().LocalScale = {scale, scale};
        lifetime -= delta;
        co_await engine::NextFrame();
    }
    world().Destroy(gameObject());
}

void PopupResourceElementGUI::Init(const level::Resource& resource)
{
    const std::string name(level::Resource::TypeName(resource.Type));
    // The sprite with the "01" suffix is preferred; the plain type name is tried only when there
    // is none.
    std::optional<engine::Sprite> icon = FindResourceSprite(name + "01");
    if (!icon)
    {
        icon = FindResourceSprite(name);
    }
    if (engine::Text* label = countText.Get(*this))
    {
        // Only the plus has to be added, as to_string writes the minus itself. A count of 0 shows
        // as "0" in the decrease colour.
        label->Content =
            resource.Count > 0 ? "+" + std::to_string(resource.Count) : std::to_string(resource.Count);
        label->Tint = resource.Count > 0 ? increaseColor : decreaseColor;
    }
    if (!icon)
    {
        world().Destroy(gameObject());
        return;
    }
    if (engine::Image* image = iconResources.Get(*this))
    {
        image->SetSprite(*icon);
    }
}

void PopupScoreElementGUI::Init(int score)
{
    if (engine::Text* label = countText.Get(*this))
    {
        label->Content = std::to_string(score);
        label->Tint = color;
    }
}

engine::Vec2 PopupScoreElementGUI::ControlPoint(engine::Vec2 from, engine::Vec2 to)
{
    const float d = engine::Vec2::Distance(from, to);
    const engine::Vec2 n = engine::Normalized(to - from);
    const float side = from.X < to.X ? 1.0F : -1.0F;
    // {n.Y, -n.X} is the direction turned by a right angle, and side flips it for ways to the
    // left. From (0,0) to (10,0) the middle is (5,0) and the offset (0,-5), giving (5,-5); the way
    // back from (10,0) to (0,0) gives (5,-5) too, so both bend to the same side.
    return (from + to) * 0.5F + engine::Vec2{n.Y, -n.X} * (side * d / 2.0F);
}

void PopupScoreElementGUI::DoPopUp(engine::Vec2 from,
                                   engine::Vec2 to,
                                   float speed,
                                   std::function<void()> callback)
{
    StopAllRoutines();
    // Equal points would give a distance of 0, by which Fly divides. The pop-up completes on the
    // spot instead, and the callback runs within this call.
    if (from == to)
    {
        Complete(callback);
        return;
    }
    if (engine::ParticleSystem* particles = trail.Get(*this))
    {
        particles->gameObject().SetActive(true);
        particles->Stop();
        particles->Play();
    }
    StartRoutine(Fly(from, to, speed, std::move(callback)));
}

engine::Routine
PopupScoreElementGUI::Fly(engine::Vec2 from, engine::Vec2 to, float speed, std::function<void()> callback)
{
    const float d = engine::Vec2::Distance(from, to);
    const engine::Vec2 control = ControlPoint(from, to);
    float travelled = 0.0F;
    while (true)
    {
        travelled += speed * world().GetClock().DeltaTime();
        // Measured against the straight way, not the arc: with d 100 and speed 200, t reaches 1
        // after half a second. It is not clamped and may pass 1.
        const float t = travelled / d;
        const engine::Vec2 point = Utils::GetBezier2Point(from, control, to, t);
        // Must be taken before the object is placed at the point; afterwards the difference would
        // vanish and the x test would have no direction.
        const engine::Vec2 move = engine::Normalized(point - transform().Position());
        level::PlaceAtWorldPoint(gameObject(), point);
        const bool reachedX = (move.X > 0.0F && point.X >= to.X) || (move.X < 0.0F && point.X <= to.X);
        // A way with no sideways part never passes the x test; it lands once the curve has run out.
        const bool noSideways = std::fabs(to.X - from.X) <= TINY;
        // Being level with the target in x is not enough while t is below 1. The give-up limit
        // ends flights for which neither x condition comes true.
        if ((t >= 1.0F && (reachedX || noSideways)) || t >= GIVE_UP_FACTOR)
        {
            // The last point seldom falls exactly on the target, so the pop-up is set onto it.
            level::PlaceAtWorldPoint(gameObject(), to);
            if (engine::ParticleSystem* particles = trail.Get(*this))
            {
                particles->Stop();
            }
            Complete(callback);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void PopupScoreElementGUI::Complete(const std::function<void()>& callback)
{
    world().Destroy(gameObject());
    // An empty std::function must not be called, so a flight without a callback just ends here.
    if (callback)
    {
        callback();
    }
}

}  // namespace game::hud
