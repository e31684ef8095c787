#pragma once

namespace engine
{

class ComponentRegistry;

// Registers the engine's own component types templates may name: camera, sprites, hit
// rectangles, the UI elements, audio sources, particle systems and animators.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
