/*
 * Gathers the enabled draw roots, sorts them back to front and paints them between the renderer's
 * BeginFrame and EndFrame. DrawFrame takes its list from DrawOrder anew each time, so changes to
 * layers or orders show in the next frame.
 */
#include "engine/render/FrameDrawer.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine
{

std::vector<Renderable*> DrawOrder(const World& world)
{
    struct Keyed
    {
        Renderable* Item;
        bool Overlay;
        int Layer;
        int Order;
    };

    std::vector<Keyed> keyed;
    for (Renderable* item : world.FindAllOfType<Renderable>())
    {
        if (!item->Enabled() || !item->IsDrawRoot())
        {
            continue;
        }
        const bool overlay = item->IsOverlay();
        // Overlays get layer 0 without a lookup, so their sorting layer has no effect and the
        // order alone ranks them.
        keyed.push_back(
            {item, overlay, overlay ? 0 : SortingLayerOrder(world, item->SortingLayer), item->SortingOrder});
    }
    // Stable: equal keys keep creation order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         // The overlay flag outranks the layer, and the layer outranks the order:
                         // a world item at layer 1, order 5 comes before one at layer 2, order 0,
                         // and an overlay of order -3 follows both.
                         if (a.Overlay != b.Overlay)
                         {
                             return !a.Overlay;
                         }
                         if (a.Layer != b.Layer)
                         {
                             return a.Layer < b.Layer;
                         }
                         return a.Order < b.Order;
                     });
    std::vector<Renderable*> result;
    result.reserve(keyed.size());
    for (const Keyed& k : keyed)
    {
        result.push_back(k.Item);
    }
    return result;
}

void DrawFrame(World& world, Renderer& renderer)
{
    const Camera* camera = Camera::Main(world);
    // Without a camera the frame is still cleared and painted, and the context carries a null
    // camera that each Draw has to accept.
    renderer.BeginFrame(camera != nullptr ? camera->BackgroundColor : Color{0.0F, 0.0F, 0.0F, 1.0F});
    const DrawContext context{renderer, camera, renderer.OutputSize()};
    // The list holds plain pointers collected before the first Draw, so the items must stay alive
    // until the loop ends.
    for (Renderable* item : DrawOrder(world))
    {
        item->Draw(context);
    }
    renderer.EndFrame();
}

}  // namespace engine
