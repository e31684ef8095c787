#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::hud
{

// The dialog windows' components with the fields their templates set.
void RegisterPanels(engine::ComponentRegistry& registry);

}  // namespace game::hud
