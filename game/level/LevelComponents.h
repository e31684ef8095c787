#pragma once

#include "game/level/Resource.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::level
{

// Registers the component types of the level core that templates and scenes name: the
// characters, the map-object base and its queue flag, the level scene's controllers and hints.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

// A list of resources: [{"Type": "Wood", "Count": 2}, ...], types named as in the actions table;
// std::invalid_argument for an unknown type.
[[nodiscard]] std::vector<Resource> ParseResources(const nlohmann::json& value);

}  // namespace game::level
