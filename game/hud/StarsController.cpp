/*
 * Turns the falling fill of the time bar into star losses. InitTime converts a level's limits into
 * fill thresholds, and a routine begun in Start compares the bar with them, ticking shortly before
 * a limit and removing a mark after it. A lost mark goes through burst, flight and destruction,
 * each awaited before the next. One-way flags keep a warning or a loss from repeating, and
 * InitTime does not reset them.
 */
#include "game/hud/StarsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/AudioWrapper.h"
#include "game/hud/Utils.h"
#include "game/level/Level.h"

#include <cmath>

namespace game::hud
{

namespace
{
constexpr float TINY = 0.00001F;
// A flight that cannot meet its x test still lands once it has run this far past its way.
constexpr float GIVE_UP_T = 4.0F;

void PlaySfx(const char* name)
{
    foundation::AudioWrapper::I().PlaySfx(name);
}

void Warn(float fill, float threshold, bool& sounded)
{
    if (fill < threshold && !sounded)
    {
        sounded = true;
        PlaySfx("clock");
    }
}
}  // namespace

engine::Routine StarItem::MoveToPoint(engine::Vec2 from, engine::Vec2 to, float speed)
{
    PlaySfx("star_disappear");
    // Equal ends would give a distance of 0, which the division for t below cannot take.
    if (from == to)
    {
        co_return;
    }
    const float d = engine::Vec2::Distance(from, to);
    // n.Y times d / 2 is half the vertical gap: from (0, 0) to (300, 400), d is 500, n.Y is 0.8
    // and the control point sits at height 200.
    const engine::Vec2 n = engine::Normalized(to - from);
    // Bows up or down along the way's vertical part, starting straight (the depth term of the
    // arc has no place on a flat screen).
    const engine::Vec2 control{from.X + 0.0001F, from.Y + d / 2.0F * n.Y};
    float travelled = 0.0F;
    while (true)
    {
        travelled += speed * world().GetClock().DeltaTime();
        const float t = travelled / d;
        const engine::Vec2 point = Utils::GetBezier2Point(from, control, to, t);
        // The step must be measured before the position is overwritten; its sign tells from which
        // side the target is approached.
        const float moveX = point.X - transform().Position().X;
        transform().SetPosition(point);
        const bool reachedX = (moveX > TINY && point.X >= to.X) || (moveX < -TINY && point.X <= to.X);
        const bool noSideways = std::fabs(to.X - from.X) <= TINY;
        if (reachedX || (noSideways && t >= 1.0F) || t >= GIVE_UP_T)
        {
            transform().SetPosition(to);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void StarsController::InitTime(const level::Level& level)
{
    const float total = level.TotalTime;
    if (!(total > 0.0F))
    {
        // Thresholds below any fill: nothing is lost or warned.
        time1 = time2 = time3 = -1.0F;
        time1Sfx = time2Sfx = time3Sfx = -1.0F;
        return;
    }
    // Fill runs down from 1, so a limit becomes the share left when it passes: with 200 s in total
    // and Time3 at 60, time3 is 0.7 and time3Sfx 0.75, which is crossed 10 s earlier.
    time1 = 1.0F - level.Time1 / total;
    time2 = 1.0F - level.Time2 / total;
    time3 = 1.0F - level.Time3 / total;
    time1Sfx = 1.0F - (level.Time1 - WARNING_SECONDS) / total;
    time2Sfx = 1.0F - (level.Time2 - WARNING_SECONDS) / total;
    time3Sfx = 1.0F - (level.Time3 - WARNING_SECONDS) / total;
}

void StarsController::Start()
{
    StartRoutine(StarEffect());
}

engine::Routine StarsController::StarEffect()
{
    while (true)
    {
        const engine::Image* bar = time.Get(*this);
        const float fill = bar != nullptr ? bar->FillAmount : 1.0F;
        Warn(fill, time3Sfx, star3Sfx);
        Warn(fill, time2Sfx, star2Sfx);
        Warn(fill, time1Sfx, star1Sfx);
        // Awaiting holds the whole loop: warnings and the other limits wait until the mark has
        // gone. If the fill is already under several thresholds, the marks leave one after another
        // in this same pass.
        if (fill < time3 && !star3Effect)
        {
            star3Effect = true;
            co_await LoseStar(0);
        }
        if (fill < time2 && !star2Effect)
        {
            star2Effect = true;
            co_await LoseStar(1);
        }
        if (fill < time1 && !star1Effect)
        {
            star1Effect = true;
            co_await LoseStar(2);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine StarsController::LoseStar(int index)
{
    engine::Image* star =
        index < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(index)].Get(*this) : nullptr;
    if (star == nullptr)
    {
        co_return;
    }
    co_await EffectMiniExplosion(*star);
    auto* item = star->GetComponent<StarItem>();
    const engine::GameObject* edge = rightEdge.Get(*this);
    if (item != nullptr && edge != nullptr)
    {
        co_await item->MoveToPoint(star->transform().Position(), edge->transform().Position(), speed);
    }
    world().Destroy(*star);
}

engine::Routine StarsController::EffectMiniExplosion(engine::Image& star)
{
    engine::ParticleSystem* burst = miniExplosion.Get(*this);
    if (burst == nullptr)
    {
        co_return;
    }
    burst->transform().SetPosition(star.transform().Position());
    burst->Play();
    // Holding for one particle lifetime keeps the mark in place during the burst; without a burst
    // the flight begins at once.
    co_await engine::WaitSeconds(burst->StartLifetime);
}

}  // namespace game::hud
