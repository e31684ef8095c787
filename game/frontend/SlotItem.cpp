/*
 * Runs the slot machine's reels and the flights of won symbols and gems. SlotItem::SetUp fills a
 * reel from a template, DoSpinStep moves its symbols down in a loop with a new kind at each wrap,
 * and CorrectItemSlots rounds them onto whole units. SlotPrize and SlotTempGem each drive a
 * SlotFlight from a routine, one step a frame, and hold a Ref to their own object because it can
 * be destroyed between frames. The reel keeps weak references, so its loops skip symbols that are
 * gone.
 */
#include "game/frontend/SlotItem.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/frontend/SlotFlight.h"
#include "game/frontend/SlotsManager.h"

#include <cmath>
#include <numbers>

namespace game::frontend
{

namespace
{

// The cast in RandomPrizeType is unchecked, so this count has to match the enum's values, numbered
// from 0.
constexpr int PRIZE_KINDS = 7;

engine::Vec2 Blend(engine::Vec2 from, engine::Vec2 to, float t)
{
    return from + (to - from) * t;
}

void SetSize(engine::GameObject& object, engine::Vec2 size)
{
    if (auto* rect = object.GetComponent<engine::RectTransform>())
    {
        rect->SetSize(size);
    }
}

}  // namespace

foundation::SlotPrizeType RandomPrizeType(engine::Component& holder)
{
    return static_cast<foundation::SlotPrizeType>(holder.world().Rng().Range(0, PRIZE_KINDS));
}

void SlotPrize::UpdatePrizeType(foundation::SlotPrizeType prizeType)
{
    // The kind is stored even when no SlotsManager or picture is found; the images then keep their
    // former sprite. Enabling them undoes an earlier Hide().
    m_prizeType = prizeType;
    const SlotPrizePrefab* picture =
        SlotsManager::Inited() ? SlotsManager::I().GetPrizePrefab(prizeType) : nullptr;
    for (auto* link : {&iconImage, &maskImage})
    {
        if (engine::Image* image = link->Get(*this))
        {
            image->SetEnabled(true);
            if (picture != nullptr)
            {
                image->SetSpriteName(picture->Sprite);
            }
        }
    }
}

void SlotPrize::StartSwing()
{
    m_swinging = true;
    m_swingTime = 0.0F;
}

void SlotPrize::StopSwing()
{
    m_swinging = false;
}

void SlotPrize::Hide()
{
    for (auto* link : {&iconImage, &maskImage})
    {
        if (engine::Image* image = link->Get(*this))
        {
            image->SetEnabled(false);
        }
    }
}

// A symbol with a RectTransform is placed by its anchored position, one without by its local
// position; SetY has to write the same one that this reads.
float SlotPrize::Y() const
{
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->AnchoredPosition().Y : transform().LocalPosition.Y;
}

void SlotPrize::SetY(float y)
{
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    {
        rect->SetAnchoredPosition({rect->AnchoredPosition().X, y});
        return;
    }
    transform().LocalPosition = {transform().LocalPosition.X, y};
}

engine::Routine SlotPrize::DoFly(engine::Vec2 from,
                                 engine::Vec2 to,
                                 engine::Vec2 fromScale,
                                 engine::Vec2 toScale,
                                 std::function<void()> callback,
                                 bool left,
                                 bool playEffect)
{
    const engine::Ref<engine::GameObject> self(&gameObject());
    co_await engine::WaitSeconds(FLY_DELAY_SECONDS);
    SlotFlight flight(from, to, left);
    engine::ParticleSystem* particles = effect.Get(*this);
    if (playEffect && particles != nullptr)
    {
        particles->Play();
    }
    // A flight with no way to go still arrives, so whoever waits for it is told.
    bool ended = flight.AtTarget() || speed <= 0.0F;
    while (!ended && self.alive())
    {
        ended = flight.Step(speed * world().GetClock().DeltaTime());
        self->transform().SetPosition(flight.Position());
        SetSize(*self, Blend(fromScale, toScale, flight.Progress()));
        if (!ended)
        {
            co_await engine::NextFrame();
        }
    }
    if (!self.alive())
    {
        co_return;
    }
    self->transform().SetPosition(to);
    // Step ends the flight within ARRIVE_DISTANCE of the target, where Progress() can still be
    // below 1, so the last blend may fall short of toScale.
    SetSize(*self, toScale);
    // Looked up again, since the pointer fetched before the flight may have died with its object
    // meanwhile.
    if (engine::ParticleSystem* running = effect.Get(*this))
    {
        running->Stop();
    }
    if (callback)
    {
        callback();
    }
    co_await engine::WaitSeconds(AFTER_FLIGHT_SECONDS);
    if (self.alive())
    {
        self->world().Destroy(*self);
    }
}

void SlotPrize::Awake()
{
    if (engine::ParticleSystem* particles = effect.Get(*this))
    {
        particles->Stop(true);
    }
}

void SlotPrize::Update()
{
    if (!m_swinging)
    {
        return;
    }
    m_swingTime += world().GetClock().DeltaTime();
    // At 1.5 swings a second one swing lasts 2/3 s: after 1/6 s the sine is 1 and the angle 8
    // degrees, after 1/2 s it is -8.
    transform().LocalRotation =
        SWING_DEGREES * std::sin(2.0F * std::numbers::pi_v<float> * SWING_PER_SECOND * m_swingTime);
}

engine::Routine
SlotTempGem::DoFly(engine::Vec2 from, engine::Vec2 to, engine::Vec2 fromScale, engine::Vec2 toScale)
{
    const engine::Ref<engine::GameObject> gem(&gameObject());
    // Choosing the side by direction bends the arc toward greater Y both ways: direction (-1,0) as
    // a left flight and (1,0) as a right one both give side (0,1).
    SlotFlight flight(from, to, from.X > to.X);
    gem->transform().SetPosition(from);
    SetSize(*gem, fromScale);
    bool ended = flight.AtTarget() || speed <= 0.0F;
    while (!ended && gem.alive())
    {
        ended = flight.Step(speed * world().GetClock().DeltaTime());
        gem->transform().SetPosition(flight.Position());
        SetSize(*gem, Blend(fromScale, toScale, flight.Progress()));
        if (!ended)
        {
            co_await engine::NextFrame();
        }
    }
    if (gem.alive())
    {
        gem->transform().SetPosition(to);
        SetSize(*gem, toScale);
    }
}

void SlotItem::SetUp(const std::string& prizeTemplate)
{
    SetActiveWinBack(false);
    for (const auto& item : m_items)
    {
        if (SlotPrize* prize = item.live())
        {
            world().Destroy(prize->gameObject());
        }
    }
    // Cleared before the early return, so a reel without content or templates ends up empty
    // instead of listing destroyed symbols.
    m_items.clear();
    engine::RectTransform* parent = content.Get(*this);
    auto* templates = world().Service<engine::TemplateLibrary>();
    if (parent == nullptr || templates == nullptr)
    {
        return;
    }
    // With a pitch of 170 the symbols start at 340, 170, 0 and -170: the top point, one between,
    // the pay line and one below it.
    for (int n = 2; n >= -1; --n)
    {
        engine::GameObject* symbol = templates->Instantiate(world(), prizeTemplate, &parent->transform());
        SlotPrize* prize = symbol != nullptr ? symbol->GetComponent<SlotPrize>() : nullptr;
        if (prize == nullptr)
        {
            continue;
        }
        prize->SetY(static_cast<float>(n) * Pitch());
        prize->UpdatePrizeType(RandomPrizeType(*this));
        m_items.emplace_back(prize);
    }
}

void SlotItem::SetActiveWinBack(bool value)
{
    if (engine::GameObject* back = winBack.Get(*this))
    {
        back->SetActive(value);
    }
}

void SlotItem::DoSpinStep(float offset)
{
    const float top = TopPoint();
    const float bottom = -top;
    for (const auto& item : m_items)
    {
        SlotPrize* prize = item.live();
        if (prize == nullptr)
        {
            continue;
        }
        // With the top at 340, a symbol at -330 moved by 20 reaches -350, 10 past the bottom, and
        // comes back in at 330. That is a shift of 680, or four pitches. A call wraps a symbol
        // once at most, so the offset must not exceed 680.
        const float y = prize->Y() - offset;
        if (y <= bottom)
        {
            // The overshoot is kept, so the symbols stay one pitch apart.
            prize->SetY(top - (bottom - y));
            prize->UpdatePrizeType(RandomPrizeType(*this));
        }
        else
        {
            prize->SetY(y);
        }
    }
}

void SlotItem::CorrectItemSlots(float offset)
{
    for (const auto& item : m_items)
    {
        if (SlotPrize* prize = item.live())
        {
            // Round to nearest, halves to even (the default rounding mode).
            prize->SetY(std::nearbyint(prize->Y() + offset));
        }
    }
}

SlotPrize* SlotItem::GetEndItem()
{
    SlotPrize* best = nullptr;
    for (const auto& item : m_items)
    {
        SlotPrize* prize = item.live();
        // Right after SetUp this picks the symbol at 340, not the one on the line at 0. With no
        // live symbol at or above the line the result is null.
        if (prize != nullptr && prize->Y() >= 0.0F && (best == nullptr || prize->Y() > best->Y()))
        {
            best = prize;
        }
    }
    return best;
}

}  // namespace game::frontend
