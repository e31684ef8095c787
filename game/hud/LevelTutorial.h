#pragma once

#include "game/hud/BaseTutorial.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game::level
{
class BaseInObject;
}  // namespace game::level

namespace game::hud
{

// Base of the scripted tutorials of the campaign levels: the finders of map objects by name,
// and handlers on the level's events kept by step name, so a step removes exactly its own
// handler and every handler goes with the tutorial.
class LevelTutorial : public BaseTutorial
{
public:
    // World arrows stand this far from their target and bob this much further; screen arrows
    // the same with their own distance.
    static constexpr float ARROW_DISTANCE = 20.0F;
    static constexpr float ARROW_MOVE = 30.0F;
    static constexpr float ARROW_DISTANCE_UI = 120.0F;
    static constexpr float ARROW_MOVE_UI = 30.0F;
    // How long a timed hint stays, in seconds of play time.
    static constexpr float HINT_SECONDS = 5.0F;

    using ObjectHandler = std::function<void(level::BaseInObject&)>;
    using HomecomingHandler = std::function<void(level::BaseInObject*)>;
    using BonusHandler = std::function<void(const std::string&)>;

    // The step handler of that name is subscribed now.
    [[nodiscard]] bool Subscribed(std::string_view step) const;

protected:
    void OnDestroy() override;

    // The first map object whose lower-case name contains `part`, or null.
    [[nodiscard]] static level::BaseInObject* FirstObject(std::string_view part);
    // Such objects nearest to the camp first; nothing without a camp.
    [[nodiscard]] static std::vector<level::BaseInObject*> NearestObjects(std::string_view part);
    [[nodiscard]] static level::BaseInObject* NearestObject(std::string_view part);
    [[nodiscard]] static ArrowPoint PositionOf(const level::BaseInObject& object);

    // A world arrow at the object with the level tutorials' distances.
    engine::GameObject* ArrowOn(const level::BaseInObject& object, ArrowSide side);
    engine::GameObject* ArrowAt(ArrowPoint position, ArrowSide side);
    // A hint at anchor (ax, ay) with anchored position (0, y) that stays until hidden.
    void UntimedHint(const std::string& key, engine::Vec2 anchor, float y);

    // A map object the script needs is missing: the error names it and the tutorial stops; the
    // level goes on.
    void Fail(std::string_view missing);

    // Step handlers on the order queue's order taken up and homecoming, on one object's becoming
    // available, and on the level's bonuses becoming available or active.
    void OnOrderTaken(const std::string& step, ObjectHandler handler);
    void OnHomecoming(const std::string& step, HomecomingHandler handler);
    void OnAvailable(const std::string& step, level::BaseInObject& object, ObjectHandler handler);
    void OnBonusAvailable(const std::string& step, BonusHandler handler);
    void OnBonusActive(const std::string& step, BonusHandler handler);
    // Removes the step's handler; nothing when it is not subscribed.
    void Unsubscribe(const std::string& step);
    void UnsubscribeAll();

private:
    std::map<std::string, std::function<void()>, std::less<>> m_subscriptions;
};

}  // namespace game::hud
