#pragma once

#include "game/hud/LevelTutorial.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class RectTransform;
}  // namespace engine

namespace game::hud
{

// The third level's tutorial: once any bonus is ready, points at the speed bonus button until a
// bonus is spent.
class Tutorial_03 final : public LevelTutorial
{
public:
    static constexpr std::string_view TYPE_NAME = "Tutorial_03";

    void Launch() override;

    // Where an interface element's centre lies from the bottom centre of its canvas, in canvas
    // units: the anchored position of a screen arrow anchored there. None without a canvas.
    [[nodiscard]] static std::optional<engine::Vec2> FromBottomCentre(const engine::RectTransform& element);

private:
    void OnBonusCameAvailable(const std::string& bonusType);
    void OnBonusCameActive(const std::string& bonusType);
};

}  // namespace game::hud
