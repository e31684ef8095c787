#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::frontend
{

// Registers the star chest, the prize window and the bonus icons with their template fields.
void RegisterStarChestComponents(engine::ComponentRegistry& registry);

}  // namespace game::frontend
