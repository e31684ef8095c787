/*
 * Lays out, paints and hit-tests a tree of UI elements. Draw, Raycast and RaycastAll share one
 * path: UpdateLayout places the tree, Projection picks the camera and space, and Elements flattens
 * the tree into painting order, which is painted from the start or hit-tested from the end. Mode,
 * camera and placement come from the outermost canvas, found anew by walking up the parents, so a
 * nested canvas stores no copy that could go stale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>

namespace engine
{

namespace
{
// The flags and the graphic's own shape come before the mask, so a clip is worked out only for an
// element that is otherwise hit. An absent clip leaves the hit standing.
bool Hits(const Canvas::Element& element, Vec2 screen, const UiProjection& projection)
{
    if (!element.Hittable || !element.Item->RaycastTarget || !element.Item->Contains(screen, projection))
    {
        return false;
    }
    const std::optional<Rect> clip = MaskClip(element.Mask, projection);
    return !clip || clip->Contains(screen);
}

// A canvas below another that paints itself: the outer one leaves its tree out.
bool PaintsItself(const GameObject& object)
{
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A disabled canvas gives false, so its elements stay in the outer canvas's list even when it
    // overrides the sorting.
    return canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting;
}
}  // namespace

bool Canvas::IsDrawRoot() const
{
    return OverrideSorting || &RootCanvas() == this;
}

const Canvas& Canvas::RootCanvas() const
{
    // The climb goes on after a match, so the last canvas found wins. Disabled canvases count too.
    const Canvas* root = this;
    for (const Transform* up = transform().Parent(); up != nullptr; up = up->Parent())
    {
        if (const Canvas* canvas = up->Owner().GetComponent<Canvas>())
        {
            root = canvas;
        }
    }
    return *root;
}

CanvasMode Canvas::EffectiveMode() const
{
    return RootCanvas().Mode;
}

bool Canvas::IsOverlay() const
{
    return EffectiveMode() == CanvasMode::ScreenSpace;
}

float Canvas::ScaleFactor(Vec2 screenSize) const
{
    if (Mode != CanvasMode::ScreenSpace || ReferenceResolution.X <= 0.0F || ReferenceResolution.Y <= 0.0F
        || screenSize.X <= 0.0F || screenSize.Y <= 0.0F)
    {
        // Returning here also keeps zero and negative sizes out of the divisions and logarithms
        // below.
        return 1.0F;
    }
    // Blending in log space keeps the scale symmetric for screens wider and narrower than the
    // reference.
    const float logWidth = std::log2(screenSize.X / ReferenceResolution.X);
    const float logHeight = std::log2(screenSize.Y / ReferenceResolution.Y);
    const float match = Clamp01(MatchWidthOrHeight);
    // A 1000 x 1000 reference on a 2000 x 500 screen gives logs 1 and -1: match 0 scales by 2,
    // match 1 by 0.5, and match 0.5 by 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::UpdateLayout(Vec2 screenSize)
{
    // A nested canvas is placed by the tree of the outermost one.
    if (const Canvas& root = RootCanvas(); &root != this)
    {
        // Recurses once at most, since the outermost canvas is its own root.
        const_cast<Canvas&>(root).UpdateLayout(screenSize);
        return;
    }
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        return;
    }
    if (Mode == CanvasMode::ScreenSpace)
    {
        const float scale = ScaleFactor(screenSize);
        if (rect->Pivot() != Vec2{0.5F, 0.5F})
        {
            rect->SetPivot({0.5F, 0.5F});
        }
        transform().SetPosition(screenSize * 0.5F);
        transform().LocalScale = {scale, scale};
        transform().LocalRotation = 0.0F;
        // Size times scale gives the screen again: 1920 x 1080 at scale 2 becomes 960 x 540 units.
        // The centred pivot and position make that rectangle span the whole screen.
        rect->SetSizeDelta(screenSize / scale);
    }
    else
    {
        rect->ApplyTree();
    }
    RebuildPlacedLayout(gameObject());
}

const Camera* Canvas::ViewFor(const Camera* frameView) const
{
    const Canvas& root = RootCanvas();
    if (root.Mode == CanvasMode::WorldSpace)
    {
        // The link is resolved from the outer canvas, which owns the placement.
        if (const Camera* own = const_cast<Canvas&>(root).WorldCamera.Get(root))
        {
            return own;
        }
    }
    return frameView;
}

UiProjection Canvas::Projection(const Camera* view, Vec2 screenSize) const
{
    return {ViewFor(view), screenSize, EffectiveMode() == CanvasMode::WorldSpace};
}

std::vector<Canvas::Element> Canvas::Elements() const
{
    std::vector<Element> out;
    // Alpha, hittable and mask are passed by value, so what one object changes reaches its own
    // graphics and its descendants but not its siblings.
    const std::function<void(const GameObject&, float, bool, const GameObject*)> visit =
        [&](const GameObject& object, float alpha, bool hittable, const GameObject* mask)
    {
        if (!object.ActiveInHierarchy() || object.IsDestroyed())
        {
            return;
        }
        // The canvas's own object is exempt; otherwise an overriding canvas would skip its whole
        // tree and list nothing.
        if (&object != &gameObject() && PaintsItself(object))
        {
            return;
        }
        if (const RectMask* own = object.GetComponent<RectMask>(); own != nullptr && own->Enabled())
        {
            // Going down, a nearer mask replaces the inherited one. It is set before the graphics
            // are listed, so it also applies to those on the same object.
            mask = &object;
        }
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        {
            if (group->Enabled())
            {
                // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. Hittable can only turn
                // false, so an inner group cannot restore what an outer one stopped.
                alpha *= group->Alpha;
                hittable = hittable && group->BlocksRaycasts;
            }
        }
        for (Graphic* graphic : object.GetComponents<Graphic>())
        {
            if (graphic->Enabled())
            {
                out.push_back({graphic, alpha, hittable, mask});
            }
        }
        for (const Transform* child : object.transform().Children())
        {
            visit(child->Owner(), alpha, hittable, mask);
        }
    };
    // What the groups and masks above a nested canvas give its tree.
    float alpha = 1.0F;
    bool hittable = true;
    const GameObject* mask = nullptr;
    for (const Transform* up = transform().Parent(); up != nullptr; up = up->Parent())
    {
        const GameObject& object = up->Owner();
        // Going up, the nearest mask comes first, so the null test keeps farther ones from
        // replacing it.
        if (const RectMask* own = object.GetComponent<RectMask>();
            mask == nullptr && own != nullptr && own->Enabled())
        {
            mask = &object;
        }
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        {
            if (group->Enabled())
            {
                alpha *= group->Alpha;
                hittable = hittable && group->BlocksRaycasts;
            }
        }
    }
    visit(gameObject(), alpha, hittable, mask);
    return out;
}

Graphic* Canvas::Raycast(Vec2 screen, const Camera* view, Vec2 screenSize)
{
    UpdateLayout(screenSize);
    const UiProjection projection = Projection(view, screenSize);
    const std::vector<Element> elements = Elements();
    // Later elements paint over earlier ones, so the search from the end meets the top-most hit
    // first. Alpha is not tested: an element at zero alpha, which Draw skips, can still be hit.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    {
        if (Hits(*it, screen, projection))
        {
            return it->Item;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Canvas::RaycastAll(Vec2 screen)
{
    const Vec2 screenSize = ScreenSize(world());
    const Camera* view = Camera::Main(world());
    UpdateLayout(screenSize);
    const UiProjection projection = Projection(view, screenSize);
    const std::vector<Element> elements = Elements();
    std::vector<GameObject*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    {
        if (Hits(*it, screen, projection))
        {
            hits.push_back(&it->Item->gameObject());
        }
    }
    return hits;
}

void Canvas::Draw(const DrawContext& context)
{
    UpdateLayout(context.ScreenSize);
    const UiProjection projection = Projection(context.View, context.ScreenSize);
    // A world canvas with neither its own camera nor a frame camera paints nothing.
    if (projection.WorldSpace && projection.View == nullptr)
    {
        return;
    }
    for (const Element& element : Elements())
    {
        if (element.Alpha > 0.0F)
        {
            const std::optional<Rect> clip = MaskClip(element.Mask, projection);
            // No clip means unrestricted painting, while a clip without area hides the element
            // entirely.
            if (!clip || (clip->Width > 0.0F && clip->Height > 0.0F))
            {
                element.Item->DrawGraphic({context.Target, projection, element.Alpha, clip});
            }
        }
    }
}

// The walk starts at the element itself, so a canvas on the same object counts.
Canvas* CanvasAbove(const GameObject& element)
{
    Canvas* found = nullptr;
    for (const Transform* t = &element.transform(); t != nullptr; t = t->Parent())
    {
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>())
        {
            found = canvas;
        }
    }
    return found;
}

std::optional<Vec2> ScreenToElement(const GameObject& element, Vec2 screen)
{
    const Canvas* canvas = CanvasAbove(element);
    if (canvas == nullptr)
    {
        return std::nullopt;
    }
    // No layout runs here, unlike in Raycast, so the result reflects the placement from the last
    // UpdateLayout.
    const UiProjection projection =
        canvas->Projection(Camera::Main(element.world()), ScreenSize(element.world()));
    return element.transform().InverseTransformPoint(projection.FromScreen(screen));
}

void Canvas::Awake()
{
    // UpdateLayout places nothing on an outermost canvas without a RectTransform.
    if (GetComponent<RectTransform>() == nullptr)
    {
        gameObject().AddComponent<RectTransform>();
    }
}

// Nested canvases skip this, as each would otherwise repeat the whole tree's layout through its
// root.
void Canvas::LateUpdate()
{
    // The outermost canvas lays out the whole tree, nested canvases included.
    if (&RootCanvas() == this)
    {
        UpdateLayout(ScreenSize(world()));
    }
}

}  // namespace engine
