/*
 * Converts between world units and screen pixels and picks the camera a frame is seen through. The
 * two directions undo each other because they share PixelsPerUnit and the same screen centre.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine
{

float Camera::PixelsPerUnit(Vec2 screenSize) const
{
    // The visible height is twice the size: 1080 pixels at size 5 give 108 pixels per unit. A size
    // of zero or less gives 1 instead of a division by zero.
    return OrthographicSize > 0.0F ? screenSize.Y / (2.0F * OrthographicSize) : 1.0F;
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screenSize) const
{
    const float scale = PixelsPerUnit(screenSize);
    return (world - transform().Position()) * scale + screenSize * 0.5F;
}

Vec2 Camera::ScreenToWorld(Vec2 screen, Vec2 screenSize) const
{
    const float scale = PixelsPerUnit(screenSize);
    return (screen - screenSize * 0.5F) / scale + transform().Position();
}

Vec2 Camera::WorldToScreen(Vec2 world) const
{
    return WorldToScreen(world, ScreenSize(this->world()));
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const
{
    return ScreenToWorld(screen, ScreenSize(this->world()));
}

Camera* Camera::Main(const World& world)
{
    for (Camera* camera : world.FindAllOfType<Camera>())
    {
        if (camera->Enabled())
        {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
