#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

// The orthographic view of the world: centred on its object's position, `OrthographicSize` world
// units from the centre to the top edge. Screen points are pixels from the bottom-left corner.
class Camera final : public Component
{
public:
    static constexpr float DEFAULT_SIZE = 5.0F;

    float OrthographicSize = DEFAULT_SIZE;
    Color BackgroundColor{0.0F, 0.0F, 0.0F, 1.0F};

    [[nodiscard]] float PixelsPerUnit(Vec2 screenSize) const;
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const;
    [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;
    // The same, on the screen of the world's renderer.
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const;
    [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const;

    // The first enabled camera of an active object, or null.
    [[nodiscard]] static Camera* Main(const World& world);
};

}  // namespace engine
