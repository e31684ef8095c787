#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::hud
{

// Registers the tutorials of levels 1, 2, 3, 4 and 6, each under its template's name.
void RegisterTutorialsEarly(engine::ComponentRegistry& registry);

}  // namespace game::hud
