#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::hud
{

// Registers the component types of the tutorial framework and the level guide.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace game::hud
