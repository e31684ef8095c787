#pragma once

namespace engine
{
class ComponentRegistry;
class TemplateLibrary;
class World;
}  // namespace engine

namespace game
{

// Registers every game component type a template may name.
void RegisterComponents(engine::ComponentRegistry& registry);

// Registers the numbered scenes of the game with the world.
void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates);

}  // namespace game
