#pragma once

namespace engine
{
class TemplateLibrary;
class World;
}  // namespace engine

namespace game::scene
{

// The tester tools of every scene: tester detection and the debug keys from the first scene on,
// and the tester canvas ("Windows/CheatsCanvas") from the first scene loaded once this device is
// known as a tester's, so its tester-only buttons wake after the configuration arrived. Each
// lives across scene loads. Listens for the rest of the run.
void AddTesterTools(engine::World& world, engine::TemplateLibrary& templates);

}  // namespace game::scene
