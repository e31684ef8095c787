#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <optional>

namespace engine
{

class Camera;
class RectTransform;

// Maps points of a canvas's space to screen pixels: a screen canvas's space is the screen, a world
// canvas's space is the world seen through the camera.
struct UiProjection
{
    const Camera* View = nullptr;
    Vec2 ScreenSize;
    bool WorldSpace = false;

    [[nodiscard]] Vec2 ToScreen(Vec2 point) const;
    [[nodiscard]] Vec2 FromScreen(Vec2 screen) const;
};

// What one UI element's painting needs; `Alpha` is the product of the canvas groups above it.
struct UiDrawContext
{
    Renderer& Target;
    UiProjection Projection;
    float Alpha = 1.0F;
    // The screen area masks leave visible, when masks are above the element.
    std::optional<engine::Rect> Clip;
};

// Base of the UI elements that paint inside their rectangle. `RaycastTarget` elements take the
// pointer (and hide what lies under them from it).
class Graphic : public Component
{
public:
    Color Tint{1.0F, 1.0F, 1.0F, 1.0F};
    bool RaycastTarget = true;
    // Multiplied in by a button's state (normal, highlighted, pressed, disabled).
    Color StateTint{1.0F, 1.0F, 1.0F, 1.0F};

    [[nodiscard]] RectTransform* Rect() const;

    virtual void DrawGraphic(const UiDrawContext& context) = 0;

    // Whether a screen point falls inside the element's rectangle.
    [[nodiscard]] bool Contains(Vec2 screen, const UiProjection& projection) const;

protected:
    // The screen area of part of the element's local rectangle.
    [[nodiscard]] ScreenRect ScreenArea(const engine::Rect& local, const UiProjection& projection) const;
    // Cuts an unturned screen area (and the part of the picture painted over it) to the clip;
    // false when nothing of it is left. Turned or mirrored areas are left whole.
    [[nodiscard]] static bool
    ClipArea(ScreenRect& where, engine::Rect& source, const std::optional<engine::Rect>& clip);
    // Tint times state tint, alpha times the groups' alpha.
    [[nodiscard]] Color PaintColor(float groupAlpha) const;
    [[nodiscard]] static Color Multiply(Color a, Color b);
};

}  // namespace engine
