/*
 * Walks the player through two orders, first a bush, then the camp. The order for the bush, the
 * return home and the camp becoming available each drop their subscription and set up the next.
 * The final handler compares the ordered object with the remembered camp and stops the tutorial on
 * a match.
 */
#include "game/hud/Tutorial_02.h"

#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"

namespace game::hud
{

namespace
{
using level::BaseInObject;

constexpr engine::Vec2 BOTTOM_CENTRE{0.5F, 0.0F};
constexpr engine::Vec2 BUSH_HINT_AT{0.0F, 695.0F};
constexpr engine::Vec2 TENT_HINT{0.5F, 0.6F};

// Null both when there is no game manager and when the camp object is gone, so one check covers
// the two.
BaseInObject* Camp()
{
    return level::GameManager::Inited() ? level::GameManager::I().CampObject().live() : nullptr;
}
}  // namespace

void Tutorial_02::Launch()
{
    isOn = true;
    BaseInObject* bush = FirstObject("bush");
    if (bush == nullptr)
    {
        Fail("bush");
        return;
    }
    OnOrderTaken("Bush_AddedInOrder", [this](BaseInObject&) { Bush_AddedInOrder(); });
    ArrowOn(*bush, ArrowSide::RightBot);
    ShowHint("", "hint_2_1", BOTTOM_CENTRE, BOTTOM_CENTRE, BUSH_HINT_AT, {}, false, 1.0F);
}

void Tutorial_02::Bush_AddedInOrder()
{
    Unsubscribe("Bush_AddedInOrder");
    HideHint();
    HideLastArrow();
    OnHomecoming("OnArriveHomeBush", [this](BaseInObject*) { OnArriveHomeBush(); });
}

void Tutorial_02::OnArriveHomeBush()
{
    Unsubscribe("OnArriveHomeBush");
    BaseInObject* tent = Camp();
    if (tent == nullptr)
    {
        Fail("tent");
        return;
    }
    OnAvailable("Tent_OnBecameAvailable", *tent, [this](BaseInObject& obj) { Tent_OnBecameAvailable(obj); });
}

void Tutorial_02::Tent_OnBecameAvailable(BaseInObject& tent)
{
    Unsubscribe("Tent_OnBecameAvailable");
    // Remembered before the subscription below, whose handler compares the ordered object with it.
    cachedTent = &tent;
    ArrowOn(tent, ArrowSide::RightBot);
    UntimedHint("hint_2_2", TENT_HINT, 0.0F);
    // Stays subscribed after the stop: a later upgrade of the camp only stops it again.
    OnOrderTaken("OnTentAddedInOrder", [this](BaseInObject& obj) { OnTentAddedInOrder(obj); });
}

void Tutorial_02::OnTentAddedInOrder(BaseInObject& obj)
{
    // Orders on other objects pass by and leave the hint and arrow up.
    if (cachedTent.Is(&obj))
    {
        StopTutorial();
    }
}

}  // namespace game::hud
