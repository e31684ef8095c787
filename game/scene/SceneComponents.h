#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::scene
{

// Registers the component types that wire a scene together.
void RegisterSceneComponents(engine::ComponentRegistry& registry);

}  // namespace game::scene
