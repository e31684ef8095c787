#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

#include <string>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::hud
{

// Puts an interface kept as its own template (the level's heads-up display) on a canvas of the
// scene when the scene wakes, so the scene file only names it.
class InterfaceTemplate final : public engine::Component
{
public:
    // A template key, such as "Objects/hud_level".
    std::string templateKey;
    engine::ComponentLink<engine::GameObject> parent;
    // Its place among the canvas's children: 0 paints it first, under the windows and the fade.
    int siblingIndex = 0;

protected:
    void Awake() override;
};

}  // namespace game::hud
