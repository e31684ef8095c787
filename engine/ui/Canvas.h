#pragma once

#include "engine/render/Renderable.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <vector>

namespace engine
{

class Camera;

enum class CanvasMode
{
    // Pixel space over the whole screen, painted after the world.
    ScreenSpace,
    // A rectangle in the world, sorted with the sprites and seen through the camera.
    WorldSpace
};

// The root of a UI tree. A screen canvas covers the screen: with a reference resolution its units
// scale so the reference size fits, blending width and height by `MatchWidthOrHeight` (0 width,
// 1 height). Elements paint in tree order, parents before children; a canvas inside a canvas is
// painted by the outer one unless it overrides the sorting: then it paints its own tree in its
// place among the sorted items, by its own sorting layer and order, and takes the pointer there.
// A nested canvas keeps the outer one's mode and placement, and the alpha, pointer blocking and
// masks of the groups above it. The outermost canvas lays its tree out after every frame's late
// updates, so routines waiting for the end of the frame read finished layouts.
class Canvas final : public Renderable
{
public:
    CanvasMode Mode = CanvasMode::ScreenSpace;
    // Zero: one canvas unit per pixel.
    Vec2 ReferenceResolution;
    float MatchWidthOrHeight = 0.0F;
    // Only for a canvas inside another.
    bool OverrideSorting = false;
    // The camera a world canvas is seen through; none: the main camera.
    ComponentLink<Camera> WorldCamera;

    // A painted element with the alpha of the groups above it; not hittable when a group above it
    // stops blocking; clipped by the masks above it.
    struct Element
    {
        Graphic* Item = nullptr;
        float Alpha = 1.0F;
        bool Hittable = true;
        // The nearest object at or above the element that carries a mask, or null.
        const GameObject* Mask = nullptr;
    };

    [[nodiscard]] bool IsOverlay() const override;

    [[nodiscard]] bool IsDrawRoot() const override;

    // The outermost canvas of this tree (this one when none is above it).
    [[nodiscard]] const Canvas& RootCanvas() const;
    // The mode of the outermost canvas, which a nested canvas follows.
    [[nodiscard]] CanvasMode EffectiveMode() const;

    // Canvas units per screen pixel of a screen canvas (1 for a world canvas).
    [[nodiscard]] float ScaleFactor(Vec2 screenSize) const;
    // Fits a screen canvas to the screen and places every element under it.
    void UpdateLayout(Vec2 screenSize);
    // `view` is the frame's camera; a world canvas with its own camera is seen through that one.
    [[nodiscard]] UiProjection Projection(const Camera* view, Vec2 screenSize) const;

    // Shown elements in painting order.
    [[nodiscard]] std::vector<Element> Elements() const;
    // The top-most shown element under a screen point that takes the pointer, or null.
    [[nodiscard]] Graphic* Raycast(Vec2 screen, const Camera* view, Vec2 screenSize);
    // The objects of every such element under the point, front to back, on the world's screen.
    [[nodiscard]] std::vector<GameObject*> RaycastAll(Vec2 screen);

    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    [[nodiscard]] const Camera* ViewFor(const Camera* frameView) const;
};

// The outermost canvas above an element (the one that lays its tree out), or null.
[[nodiscard]] Canvas* CanvasAbove(const GameObject& element);

// A screen point in an element's own space, through the canvas above it and the world's main
// camera; nothing when no canvas is above it.
[[nodiscard]] std::optional<Vec2> ScreenToElement(const GameObject& element, Vec2 screen);

}  // namespace engine
