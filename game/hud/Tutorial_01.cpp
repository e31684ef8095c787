/*
 * Runs a fixed chain of steps in which a player's order or a worker's return leads to the next
 * one. A typical handler drops its own subscription, clears the hint and arrow, and subscribes to
 * the event that follows. The gathering step differs, listening for orders and returns at once and
 * counting kinds until all three are in. The subscription name is the key that later removes it,
 * so both strings must stay equal. The wood obstacle is found at launch and kept for the last
 * steps.
 */
#include "game/hud/Tutorial_01.h"

#include "game/level/BaseInObject.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/NormalResourceObject.h"

namespace game::hud
{

namespace
{
using level::BaseInObject;
using level::Resource;

// The kind a resource source yields, first food, then wood, then stone; anything else counts for
// nothing.
enum class Kind
{
    None,
    Food,
    Wood,
    Stone,
};

// The first match wins, so a source holding both food and wood counts as food alone. The cast
// gives null for a null object as well as for other types, and both become None.
Kind KindOf(const BaseInObject* obj)
{
    const auto* source = dynamic_cast<const objects::NormalResourceObject*>(obj);
    if (source == nullptr)
    {
        return Kind::None;
    }
    const auto has = [source](Resource::Types type)
    { return level::GameResourceManager::GetCountResource(type, source->Resources) >= 1; };
    if (has(Resource::Types::Food))
    {
        return Kind::Food;
    }
    if (has(Resource::Types::Wood))
    {
        return Kind::Wood;
    }
    if (has(Resource::Types::Stone))
    {
        return Kind::Stone;
    }
    return Kind::None;
}

// Serves both sets of counters, ordered and picked, through the references it is handed.
void Count(Kind kind, int& food, int& wood, int& stone)
{
    switch (kind)
    {
        case Kind::Food:
            ++food;
            break;
        case Kind::Wood:
            ++wood;
            break;
        case Kind::Stone:
            ++stone;
            break;
        case Kind::None:
            break;
    }
}

constexpr engine::Vec2 FIRST_HINT{0.5F, 0.9F};
constexpr engine::Vec2 GOLDMINE_HINT{0.5F, 0.535F};
constexpr engine::Vec2 GOLD_HINT{0.5F, 0.35F};
constexpr engine::Vec2 LATE_HINT{0.5F, 0.65F};
}  // namespace

void Tutorial_01::Launch()
{
    isOn = true;
    BaseInObject* food = NearestObject("food");
    BaseInObject* wood = NearestObject("wood");
    BaseInObject* stone = NearestObject("stone");
    // Taken now but used again only after the port step; the weak reference notices if the
    // obstacle goes away in between.
    obst_wood = FirstObject("obst_wood");
    for (const auto& [found, missing] :
         {std::pair{food != nullptr, "foods"}, std::pair{wood != nullptr, "woods"},
          std::pair{stone != nullptr, "stone"}, std::pair{obst_wood.alive(), "obst_wood"}})
    {
        // Checked in table order before anything is subscribed, so a map lacking both wood and
        // stone reports "woods" only.
        if (!found)
        {
            Fail(missing);
            return;
        }
    }
    OnOrderTaken("Objects_AddedInOrder", [this](BaseInObject& obj) { Objects_AddedInOrder(obj); });
    // Subscribed together with the orders, since the first kind may be brought home before the
    // last is ordered.
    OnHomecoming("OnArriveObjects", [this](BaseInObject* obj) { OnArriveObjects(obj); });
    // Between the three sources, nearer the food and the wood.
    const ArrowPoint a = PositionOf(*food);
    const ArrowPoint b = PositionOf(*wood);
    const ArrowPoint c = PositionOf(*stone);
    ArrowAt({(2.0F * a.X + 2.0F * b.X + c.X) / 4.5F, (2.0F * a.Y + 2.0F * b.Y + c.Y) / 4.5F, 0.0F},
            ArrowSide::RightTop);
    UntimedHint("hint_1_1", FIRST_HINT, 0.0F);
}

bool Tutorial_01::CheckClickedResources() const
{
    // Repeats of one kind do not help: 3 food, 1 wood and 0 stone is still unfinished.
    return foodClicked > 0 && woodClicked > 0 && stoneClicked > 0;
}

void Tutorial_01::Objects_AddedInOrder(BaseInObject& obj)
{
    Count(KindOf(&obj), foodClicked, woodClicked, stoneClicked);
    // The first order takes the arrow away; the hint stays until all three kinds are ordered.
    HideLastArrow();
    if (CheckClickedResources())
    {
        Unsubscribe("Objects_AddedInOrder");
        HideHint();
        HideLastArrow();
    }
}

void Tutorial_01::OnArriveObjects(BaseInObject* obj)
{
    Count(KindOf(obj), foodPicked, woodPicked, stonePicked);
    // Arrivals are counted apart from orders, and an object of no known kind changes nothing, so
    // the step waits for one of each.
    if (foodPicked == 0 || woodPicked == 0 || stonePicked == 0)
    {
        return;
    }
    Unsubscribe("OnArriveObjects");
    BaseInObject* goldmine = FirstObject("goldmine");
    if (goldmine == nullptr)
    {
        Fail("goldmine");
        return;
    }
    OnOrderTaken("Goldmine_AddedInOrder", [this](BaseInObject&) { Goldmine_AddedInOrder(); });
    ArrowOn(*goldmine, ArrowSide::RightBot);
    UntimedHint("hint_1_2", GOLDMINE_HINT, 0.0F);
}

void Tutorial_01::Goldmine_AddedInOrder()
{
    Unsubscribe("Goldmine_AddedInOrder");
    HideHint();
    HideLastArrow();
    OnHomecoming("OnArriveHomeGoldmine", [this](BaseInObject*) { OnArriveHomeGoldmine(); });
}

void Tutorial_01::OnArriveHomeGoldmine()
{
    // Dropped before the routine starts, so a second return during the delay cannot start another.
    Unsubscribe("OnArriveHomeGoldmine");
    StartRoutine(IEWaitGoldmine());
}

engine::Routine Tutorial_01::IEWaitGoldmine()
{
    co_await engine::WaitSeconds(GOLD_DELAY);
    // Searched for only after the wait, so it is the state of the map at that moment that counts.
    BaseInObject* gold = FirstObject("gold01");
    if (gold == nullptr)
    {
        Fail("gold01");
        co_return;
    }
    OnOrderTaken("Gold_AddedInOrder", [this](BaseInObject&) { Gold_AddedInOrder(); });
    ArrowOn(*gold, ArrowSide::RightBot);
    UntimedHint("hint_1_3", GOLD_HINT, 0.0F);
}

void Tutorial_01::Gold_AddedInOrder()
{
    Unsubscribe("Gold_AddedInOrder");
    HideHint();
    HideLastArrow();
    OnHomecoming("OnArriveHomeGold", [this](BaseInObject*) { OnArriveHomeGold(); });
}

void Tutorial_01::OnArriveHomeGold()
{
    Unsubscribe("OnArriveHomeGold");
    BaseInObject* port = FirstObject("port");
    if (port == nullptr)
    {
        Fail("port");
        return;
    }
    OnOrderTaken("Port_AddedInOrder", [this](BaseInObject&) { Port_AddedInOrder(); });
    ArrowOn(*port, ArrowSide::RightTop);
    UntimedHint("hint_1_4", LATE_HINT, 0.0F);
}

void Tutorial_01::Port_AddedInOrder()
{
    Unsubscribe("Port_AddedInOrder");
    HideHint();
    HideLastArrow();
    BaseInObject* obstacle = obst_wood.live();
    if (obstacle == nullptr)
    {
        // Cleared already: nothing is left to show.
        StopTutorial();
        return;
    }
    OnAvailable("Obst_Wood_OnBecameAvailable", *obstacle,
                [this](BaseInObject&) { Obst_Wood_OnBecameAvailable(); });
}

void Tutorial_01::Obst_Wood_OnBecameAvailable()
{
    Unsubscribe("Obst_Wood_OnBecameAvailable");
    // Checked again, as the reference may have gone dead between the subscription and this event.
    BaseInObject* obstacle = obst_wood.live();
    if (obstacle == nullptr)
    {
        StopTutorial();
        return;
    }
    OnOrderTaken("Obst_Wood_AddedInOrder", [this](BaseInObject&) { Obst_Wood_AddedInOrder(); });
    ArrowOn(*obstacle, ArrowSide::RightTop);
    UntimedHint("hint_1_5", LATE_HINT, 0.0F);
}

void Tutorial_01::Obst_Wood_AddedInOrder()
{
    Unsubscribe("Obst_Wood_AddedInOrder");
    // End of the chain: no further event is subscribed.
    StopTutorial();
}

}  // namespace game::hud
