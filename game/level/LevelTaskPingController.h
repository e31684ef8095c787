#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/Level.h"
#include "game/level/Resource.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::level
{

class BaseInObject;
class BuildingController;

// The hint pins of a level scene: a pin hovers over every map object a task targets and pulses
// (fade in, hold, fade out, pause) until a character sets out for it. It also makes the sources
// of a missing resource flash when an order cannot be paid.
class LevelTaskPingController final : public foundation::LocalSingletonBehaviour<LevelTaskPingController>
{
public:
    static constexpr std::string_view TYPE_NAME = "LevelTaskPingController";

    // A building's pin, done with once the building reaches `NeedUpgrade`.
    struct BuildObjectPin
    {
        BuildObjectPin(engine::Ref<engine::GameObject> pin, int needUpgrade)
            : Pin(std::move(pin))
            , NeedUpgrade(needUpgrade)
        {
        }

        engine::Ref<engine::GameObject> Pin;
        int NeedUpgrade = 1;
    };

    using ObjectPin = std::pair<engine::Ref<BaseInObject>, engine::Ref<engine::GameObject>>;
    using BuildingPin = std::pair<engine::Ref<BuildingController>, BuildObjectPin>;

    // The task keys that ask for a building kind to reach a level.
    static constexpr std::array<std::string_view, 14> exceptionBuildTaskKeys{
        "act_build_farm01",    "act_build_farm02",     "act_build_farm03",     "act_build_sawmill01",
        "act_build_sawmill02", "act_build_sawmill03",  "act_build_quarry01",   "act_build_quarry02",
        "act_build_quarry03",  "act_build_goldmine01", "act_build_goldmine02", "act_build_goldmine03",
        "act_build_tent01",    "act_build_tent02"};

    // Scene values: the pin template (it carries a canvas group whose alpha is driven), how long a
    // pulse holds at full strength, the pause between pulses and the length of each fade.
    std::string pinPrefab;
    float pingDuration = 1.0F;
    float pingInterval = 2.0F;
    float fadeInOutDuration = 0.5F;
    // The player has started the level; until then the first pulse holds at full strength.
    bool PingEnable = false;
    // One pin per object and per building controller, in the order they were made.
    std::vector<ObjectPin> usedPins;
    std::vector<BuildingPin> buildObjectsUsedPins;

    // Makes the pins of the level's tasks and listens for orders the stock cannot pay.
    void DoInit(const Level& level);
    void InitPins(const std::string& taskKey);
    // "task_clear_rock01" -> "act_clear_rock01": the first part becomes "act".
    [[nodiscard]] static std::string GetActionKey(std::string_view taskKey);

    // Restarts the pulse loop from a new pulse.
    void StartPing();
    [[nodiscard]] engine::Routine PingWorker();
    [[nodiscard]] engine::Routine PingIteration();

    // A character sets out for the object, or its action has been taken: its pin goes.
    void DisablePin(const BaseInObject& obj);
    // A character sets out for the building: its pin goes once this work reaches the level.
    void DisablePin(const BuildingController& obj);

    // The first entry of the cost the stock cannot cover flashes its sources (the camp for
    // workers); later missing entries are not shown.
    void OnNotEnoughtResources(const std::vector<Resource>& resource, BaseInObject& obj);

    // The pin's opacity, 0 when it has none.
    [[nodiscard]] static float PinAlpha(const engine::GameObject& pin);

protected:
    void DoDestroy() override;

private:
    [[nodiscard]] engine::GameObject* MakePin(const BaseInObject& target);
    // Every pin at the opacity its target allows for `a`.
    void ApplyVisibility(float a);
    void HideAll();
};

}  // namespace game::level
