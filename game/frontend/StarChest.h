#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::frontend
{

// Puts an element's pivot on a point above the canvas; a UI element keeps its anchors and moves
// by its anchored position, so a later layout pass keeps it there.
void PlaceAt(engine::GameObject& element, engine::Vec2 point);

// The rectangle sizes a flying element goes through on its way, start to end.
struct FlightSizes
{
    engine::Vec2 From;
    engine::Vec2 To;
};

// Base of the elements that fly into and out of the star chest: an arc from a start point to a
// target object, following the target if it moves.
class ChestFlyingElement : public engine::Component
{
public:
    // Closer than this to the target, the element has arrived.
    static constexpr float ARRIVE_DISTANCE = 25.0F;
    // This far from the target, in multiples of the first distance, the element gives up and lands.
    static constexpr float GIVE_UP_FACTOR = 1.25F;

    // The arc's control point: halfway, pushed sideways by half the distance, always towards
    // larger y; a vertical way bows left going up and right going down.
    [[nodiscard]] static engine::Vec2 ControlPoint(engine::Vec2 from, engine::Vec2 to);

    // Flies at `speed` units a second of scaled time and ends on the target. A target that sits on
    // the start ends the flight at once without a move, as does one closer than `snapBelow`
    // (placed on it); a target that is gone ends it where the element is.
    engine::Routine Fly(float speed,
                        engine::Vec2 from,
                        engine::WeakRef<engine::GameObject> to,
                        std::optional<FlightSizes> sizes,
                        float snapBelow);

private:
    void SizeAt(const FlightSizes& sizes, float t);
};

// A star flying from a level button into the chest.
class FlyingStarElement final : public ChestFlyingElement
{
public:
    float speed = 800.0F;

    engine::Routine DoFly(engine::Vec2 from, engine::WeakRef<engine::GameObject> to);
};

// A chest flying from the map's chest into the prize window, growing to the window's chest size.
class FlyingChestElement final : public ChestFlyingElement
{
public:
    float speed = 1200.0F;

    engine::Routine DoFly(engine::Vec2 from,
                          engine::WeakRef<engine::GameObject> to,
                          engine::Vec2 fromScale,
                          engine::Vec2 toScale);
};

// The chest on the map: five star slots filled from the left, a closed chest below five stars and
// an open one at five. Only the open chest takes a tap.
class GameBonusBlock final : public engine::Component
{
public:
    static constexpr int SLOTS = 5;
    static constexpr const char* HINT_WINDOW = "PanelTakePrizeHint";
    static constexpr const char* PRIZE_WINDOW = "GameBonusPanel";
    static constexpr float HINT_SECONDS = 7.0F;
    static constexpr float DELAY_BETWEEN_CHESTS = 0.2F;

    engine::ComponentLink<engine::GameObject> openChestObject;
    engine::ComponentLink<engine::GameObject> closeChestObject;
    std::string activeStarSprite;
    std::string unactiveStarSprite;
    std::vector<engine::ComponentLink<engine::Image>> stars;
    // Template key of a flying chest.
    std::string flyingChestElementPrefab;
    engine::ComponentLink<engine::GameObject> flyingChestParent;

    // Shows this many stars; a lower count than shown changes nothing unless `canDecrease`. At
    // five the chest opens, and the first time for a player the hint opens for a while.
    void OnStarAppear(int countNowStars, bool canDecrease);
    void UpdateStarImages(int countNowStars);
    [[nodiscard]] int CountActiveStars();
    [[nodiscard]] engine::Image* GetStar(int i);
    // The first empty slot, else the last slot.
    [[nodiscard]] engine::Image* GetFirstUnactiveStar();
    void ClearStars();
    // The open chest's tap: spends the stars and opens the prize window. Nothing while the chest
    // is not full and shown open.
    void OnClick();
    [[nodiscard]] bool IsOpen();

    engine::Routine AnimateChests(float delayBetweenChests);
    engine::Routine FlyAndDestroy(engine::WeakRef<FlyingChestElement> chest,
                                  engine::Vec2 from,
                                  engine::WeakRef<engine::GameObject> to,
                                  engine::Vec2 fromScale,
                                  engine::Vec2 toScale);
    // Waits until the three flying chests have landed, then destroys them.
    engine::Routine DestroyChests();
    engine::Routine HideTakePrizeHintWithDelay(float delay);

protected:
    void Awake() override;

private:
    // The flying chests that have landed, destroyed together once all three are in.
    std::vector<engine::WeakRef<engine::GameObject>> m_landedChests;
};

}  // namespace game::frontend
