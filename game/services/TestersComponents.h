#pragma once

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::services
{

// Registers the tester tools' component types that templates name: tester detection, the tester
// canvas and its hidden button, the cheats panel and the debug keys.
void RegisterTestersComponents(engine::ComponentRegistry& registry);

}  // namespace game::services
