#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::foundation
{

// Registers the component types of the application foundation that templates and scenes name.
void RegisterFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace game::foundation
