#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::frontend
{

// Registers the component types of the front end that templates and scenes name.
void RegisterFrontendComponents(engine::ComponentRegistry& registry);

}  // namespace game::frontend
