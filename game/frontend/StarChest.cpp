/*
 * Shows the collected stars in the map's chest and, once it is full and tapped, flies three chests
 * from it into the prize window. A tap runs OnClick, which closes the hint, has the bonus UI
 * manager clear up and opens the window; the window's callback then starts AnimateChests. That
 * routine launches one FlyAndDestroy per chest and waits in DestroyChests. They meet in
 * m_landedChests: a chest that lands or could not be made adds an entry, and three entries end the
 * wait. Stars and chests share the flight in Fly.
 */
#include "game/frontend/StarChest.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/PrizeWindow.h"
#include "game/hud/Utils.h"

#include <algorithm>
#include <cmath>

namespace game::frontend
{

namespace
{
constexpr float TINY = 0.00001F;
// Both the number of launches and the number of entries DestroyChests waits for, so each launch
// must add exactly one entry to m_landedChests.
constexpr int FLYING_CHESTS = 3;

// Whether the last move went past the target along one axis; no change along it is no pass.
bool Passed(float move, float point, float target)
{
    // The sign of the move tells which side counts as beyond: going from 110 to 95 with the target
    // at 100, the move is -15 and 95 <= 100, so the axis is passed.
    return (move > 0.0F && point >= target) || (move < 0.0F && point <= target);
}

// Null when there is no window manager, no such window or no panel on it. Callers look the panel
// up afresh instead of keeping the pointer across a wait.
GameBonusPanel* PrizePanel()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(GameBonusBlock::PRIZE_WINDOW);
    return window != nullptr ? window->GetComponent<GameBonusPanel>() : nullptr;
}
}  // namespace

engine::Vec2 ChestFlyingElement::ControlPoint(engine::Vec2 from, engine::Vec2 to)
{
    const float d = engine::Vec2::Distance(from, to);
    // Points that nearly coincide give a zero direction instead of a division by zero, and the
    // control point is then simply the midpoint.
    const engine::Vec2 u = d > TINY ? (to - from) / d : engine::Vec2{};
    // Picks the perpendicular by horizontal direction so that both ways bow to the same side:
    // (0,0) to (100,0) and (100,0) to (0,0) both give n = (0,1) and the control point (50,50).
    const engine::Vec2 n = from.X > to.X ? engine::Vec2{u.Y, -u.X} : engine::Vec2{-u.Y, u.X};
    return (from + to) * 0.5F + n * (d / 2.0F);
}

void PlaceAt(engine::GameObject& element, engine::Vec2 point)
{
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr)
    {
        element.transform().SetPosition(point);
        return;
    }
    const engine::Transform* parent = element.transform().Parent();
    const engine::Vec2 local = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    // Moves by the difference in the parent's space, as the anchored position has its own origin.
    // With the element at local (10,0), the point at (30,5) and an anchored position of (-40,0),
    // the result is (-20,5).
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (local - element.transform().LocalPosition));
}

void ChestFlyingElement::SizeAt(const FlightSizes& sizes, float t)
{
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    {
        // Clamped because the flight's t can exceed 1 on a long frame. From width 100 to 200, t =
        // 0.5 gives 150 and t = 1.2 stays at 200.
        rect->SetSize(sizes.From + (sizes.To - sizes.From) * engine::Clamp01(t));
    }
}

// The arguments are taken by value because the routine outlives the call that starts it, and the
// target is a weak reference checked again on every frame.
engine::Routine ChestFlyingElement::Fly(float speed,
                                        engine::Vec2 from,
                                        engine::WeakRef<engine::GameObject> to,
                                        std::optional<FlightSizes> sizes,
                                        float snapBelow)
{
    if (!to.alive())
    {
        co_return;
    }
    const engine::Vec2 start = to->transform().Position();
    if (start == from)
    {
        co_return;
    }
    const float d = engine::Vec2::Distance(from, start);
    if (d < snapBelow)
    {
        PlaceAt(gameObject(), start);
        co_return;
    }
    // Fixed once from the target's first position; if the target moves later, only the end of the
    // curve follows it.
    const engine::Vec2 control = ControlPoint(from, start);
    // Measured from the first distance: with d = 400 the flight is cut short once the element is
    // 500 or more from the target.
    const float giveUp = GIVE_UP_FACTOR * d;
    float travelled = 0.0F;
    while (to.alive())
    {
        const engine::Vec2 target = to->transform().Position();
        const float length = engine::Vec2::Distance(from, target);
        // A target that has moved onto the start leaves no way to measure the flight by.
        if (length <= TINY)
        {
            PlaceAt(gameObject(), target);
            co_return;
        }
        travelled += speed * world().GetClock().DeltaTime();
        // Progress is measured along the straight line, not the arc: 400 units at speed 800 take t
        // to 1 in half a second. As the length is taken anew each frame, a target moving away
        // lowers t for the same distance travelled.
        const float t = travelled / length;
        const engine::Vec2 point = hud::Utils::GetBezier2Point(from, control, target, t);
        if (sizes)
        {
            SizeAt(*sizes, t);
        }
        // Must be read before PlaceAt, which overwrites the position the move is measured from. On
        // the first frame that is wherever the caller left the element, so it should already stand
        // at the start point.
        const engine::Vec2 move = point - transform().Position();
        PlaceAt(gameObject(), point);
        const float left = engine::Vec2::Distance(point, target);
        // Both axes have to be passed, since the arc can go beyond the target along one axis well
        // before it arrives.
        const bool passed = Passed(move.X, point.X, target.X) && Passed(move.Y, point.Y, target.Y);
        if (passed || left < ARRIVE_DISTANCE || left >= giveUp)
        {
            PlaceAt(gameObject(), target);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine FlyingStarElement::DoFly(engine::Vec2 from, engine::WeakRef<engine::GameObject> to)
{
    // A snap distance of zero turns snapping off, as no distance is below it, and without sizes
    // the star keeps its own.
    co_await Fly(speed, from, to, std::nullopt, 0.0F);
}

engine::Routine FlyingChestElement::DoFly(engine::Vec2 from,
                                          engine::WeakRef<engine::GameObject> to,
                                          engine::Vec2 fromScale,
                                          engine::Vec2 toScale)
{
    co_await Fly(speed, from, to, FlightSizes{fromScale, toScale}, 0.0F);
}

void GameBonusBlock::Awake()
{
    if (engine::GameObject* open = openChestObject.Get(*this))
    {
        if (auto* button = open->GetComponent<engine::Button>())
        {
            // Only the open chest's button gets the handler; with no such object or button the
            // chest takes no tap.
            button->OnClick.Add([this] { OnClick(); }, this);
        }
    }
}

void GameBonusBlock::OnStarAppear(int countNowStars, bool canDecrease)
{
    // Keeps a late, lower count from emptying slots already filled: with three shown, a count of
    // two is dropped unless a decrease is allowed.
    if (!canDecrease && countNowStars < CountActiveStars())
    {
        return;
    }
    const bool full = countNowStars >= SLOTS;
    if (engine::GameObject* open = openChestObject.Get(*this))
    {
        open->SetActive(full);
    }
    if (engine::GameObject* closed = closeChestObject.Get(*this))
    {
        closed->SetActive(!full);
    }
    UpdateStarImages(countNowStars);
    if (!full || foundation::UserData::I().TakePrizeHintShowed())
    {
        return;
    }
    // Stored before the window opens, so the next full chest returns above and the hint is not
    // opened again.
    foundation::UserData::I().SetTakePrizeHintStatus(true);
    foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, HINT_WINDOW, false, true, false);
    StartRoutine(HideTakePrizeHintWithDelay(HINT_SECONDS));
}

void GameBonusBlock::UpdateStarImages(int countNowStars)
{
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    {
        if (engine::Image* slot = stars[static_cast<std::size_t>(i)].Get(*this))
        {
            // Slots below the count are lit: a count of 3 lights 0, 1 and 2, and a count of 0
            // empties the row.
            slot->SetSpriteName(i < countNowStars ? activeStarSprite : unactiveStarSprite);
        }
    }
}

// The slots' sprites are the only record of how many stars are shown, so the count compares sprite
// names. Changing a slot's sprite elsewhere changes this result and with it the check in
// OnStarAppear.
int GameBonusBlock::CountActiveStars()
{
    int count = 0;
    for (auto& link : stars)
    {
        engine::Image* slot = link.Get(*this);
        if (slot != nullptr && slot->CurrentSprite().Name == activeStarSprite)
        {
            ++count;
        }
    }
    return count;
}

engine::Image* GameBonusBlock::GetStar(int i)
{
    if (i < 0 || i >= static_cast<int>(stars.size()))
    {
        return nullptr;
    }
    return stars[static_cast<std::size_t>(i)].Get(*this);
}

engine::Image* GameBonusBlock::GetFirstUnactiveStar()
{
    for (auto& link : stars)
    {
        engine::Image* slot = link.Get(*this);
        if (slot != nullptr && slot->CurrentSprite().Name == unactiveStarSprite)
        {
            return slot;
        }
    }
    // With every slot lit there is still a slot to return; null comes back only for an empty list
    // or a last link that does not resolve.
    return stars.empty() ? nullptr : stars.back().Get(*this);
}

void GameBonusBlock::ClearStars()
{
    if (engine::GameObject* open = openChestObject.Get(*this))
    {
        open->SetActive(false);
    }
    if (engine::GameObject* closed = closeChestObject.Get(*this))
    {
        closed->SetActive(true);
    }
    UpdateStarImages(0);
}

bool GameBonusBlock::IsOpen()
{
    engine::GameObject* open = openChestObject.Get(*this);
    // Asks for the state in the hierarchy, so an open chest under a hidden parent counts as not
    // open.
    return open != nullptr && open->ActiveInHierarchy();
}

void GameBonusBlock::OnClick()
{
    // The chest only opens full: a tap that reached it with fewer stars must not spend them.
    if (!IsOpen() || GameBonusesProgressManager::I().CountStars < GameBonusesProgressManager::MAX_STARS)
    {
        return;
    }
    auto& windows = foundation::KSW_WindowManager::I();
    if (windows.IsOpenOrOpening(HINT_WINDOW))
    {
        windows.CloseWindow(nullptr, nullptr, HINT_WINDOW, false, false);
    }
    if (GameBonusesUIManager::Inited())
    {
        GameBonusesUIManager::I().ClearOnUse();
    }
    GameBonusPanel* panel = PrizePanel();
    if (panel == nullptr)
    {
        engine::log::Error("Star chest opened with no \"{}\" window in the scene", PRIZE_WINDOW);
        return;
    }
    // Reset comes before the window opens, and the chests' flight starts only from the window's
    // callback.
    panel->Reset();
    // The callback holds a weak reference, so if this block is gone when it runs, no flight is
    // started.
    engine::WeakRef<GameBonusBlock> self(this);
    windows.OpenWindow(
        nullptr,
        [self]
        {
            if (GameBonusBlock* block = self.live())
            {
                block->StartRoutine(block->AnimateChests(DELAY_BETWEEN_CHESTS));
            }
        },
        PRIZE_WINDOW, false, true, false);
}

engine::Routine GameBonusBlock::AnimateChests(float delayBetweenChests)
{
    m_landedChests.clear();
    auto* library = world().Service<engine::TemplateLibrary>();
    for (int i = 0; i < FLYING_CHESTS; ++i)
    {
        // Looked up again on each round, because the window or the linked objects can go away
        // during the wait between launches.
        GameBonusPanel* panel = PrizePanel();
        engine::GameObject* closed = closeChestObject.Get(*this);
        engine::GameObject* parent = flyingChestParent.Get(*this);
        GameBonusPanelChest* target = panel != nullptr ? panel->Chest(i) : nullptr;
        engine::GameObject* made =
            library != nullptr && closed != nullptr && target != nullptr ? library->Instantiate(
                world(), flyingChestElementPrefab, parent != nullptr ? &parent->transform() : nullptr)
                                                                         : nullptr;
        auto* chest = made != nullptr ? made->GetComponent<FlyingChestElement>() : nullptr;
        if (chest == nullptr)
        {
            engine::log::Error("Flying chest {} not made from \"{}\"", i, flyingChestElementPrefab);
            // Counted as landed, so the window still shows its chests.
            m_landedChests.emplace_back(made);
        }
        else
        {
            const engine::Vec2 from = closed->transform().Position();
            PlaceAt(chest->gameObject(), from);
            const auto* fromRect = closed->GetComponent<engine::RectTransform>();
            const auto* toRect = target->gameObject().GetComponent<engine::RectTransform>();
            const engine::Vec2 fromSize = fromRect != nullptr ? fromRect->Size() : engine::Vec2{};
            // Without a target rectangle the end size equals the start size, so the chest flies
            // without growing.
            const engine::Vec2 toSize = toRect != nullptr ? toRect->Size() : fromSize;
            // Started without waiting for it, so the flights overlap: with a delay of 0.2 the
            // chests leave at about 0, 0.2 and 0.4 seconds.
            StartRoutine(FlyAndDestroy(chest, from, &target->gameObject(), fromSize, toSize));
        }
        co_await engine::WaitSeconds(delayBetweenChests);
    }
    co_await DestroyChests();
    if (GameBonusPanel* panel = PrizePanel())
    {
        panel->SetActiveChests(true);
        panel->SetActiveTitle(true);
    }
}

// Waits for the flight and records the landing; the destroying is left to DestroyChests, so early
// chests stay visible until the last is in.
engine::Routine GameBonusBlock::FlyAndDestroy(engine::WeakRef<FlyingChestElement> chest,
                                              engine::Vec2 from,
                                              engine::WeakRef<engine::GameObject> to,
                                              engine::Vec2 fromScale,
                                              engine::Vec2 toScale)
{
    if (FlyingChestElement* flying = chest.live())
    {
        co_await engine::WaitRoutine(flying->StartRoutine(flying->DoFly(from, to, fromScale, toScale)));
    }
    // Fetched again because the chest may have been destroyed during the wait. A null entry is
    // still added, or DestroyChests would never reach three.
    FlyingChestElement* landed = chest.live();
    m_landedChests.emplace_back(landed != nullptr ? &landed->gameObject() : nullptr);
}

engine::Routine GameBonusBlock::DestroyChests()
{
    while (static_cast<int>(m_landedChests.size()) < FLYING_CHESTS)
    {
        co_await engine::NextFrame();
    }
    for (const auto& chest : m_landedChests)
    {
        if (engine::GameObject* object = chest.live())
        {
            world().Destroy(*object);
        }
    }
    m_landedChests.clear();
}

engine::Routine GameBonusBlock::HideTakePrizeHintWithDelay(float delay)
{
    co_await engine::WaitSeconds(delay);
    foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, HINT_WINDOW, false, false);
}

}  // namespace game::frontend
