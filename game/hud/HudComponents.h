#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::hud
{

// Registers the component types of the level's heads-up interface that templates and scenes name.
void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace game::hud
