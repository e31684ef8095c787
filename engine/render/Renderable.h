#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine
{

class Camera;
class Renderer;

// What one frame's drawing needs: the target, the camera the world is seen through (null when the
// scene has none) and the screen size in pixels.
struct DrawContext
{
    Renderer& Target;
    const Camera* View = nullptr;
    Vec2 ScreenSize;
};

// Base of every component that paints: sprites, particles and canvases. World items sort by
// sorting layer, then by order in the layer, then by creation; screen overlays paint after all of
// them, by order.
class Renderable : public Component
{
public:
    std::string SortingLayer = "Default";
    int SortingOrder = 0;

    [[nodiscard]] virtual bool IsOverlay() const { return false; }

    // False for items painted by another (a canvas inside a canvas).
    [[nodiscard]] virtual bool IsDrawRoot() const { return true; }

    virtual void Draw(const DrawContext& context) = 0;
};

}  // namespace engine
