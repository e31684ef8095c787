#pragma once

#include <vector>

namespace engine
{

class Renderable;
class Renderer;
class World;

// The painting roots of the frame, back to front: world items by sorting layer, order in layer and
// creation, then screen overlays by order. Pointer routing walks the same list front to back.
[[nodiscard]] std::vector<Renderable*> DrawOrder(const World& world);

// Paints one frame of the world through its main camera into the renderer.
void DrawFrame(World& world, Renderer& renderer);

}  // namespace engine
