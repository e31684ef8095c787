#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::objects
{

// Registers the component types of every map-object kind that templates name; the map-object
// base they inherit is registered by the level core first.
void RegisterObjectComponents(engine::ComponentRegistry& registry);

}  // namespace game::objects
