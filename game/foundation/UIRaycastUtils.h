#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/foundation/LayerMaskExtensions.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <concepts>
#include <string_view>
#include <vector>

namespace game::foundation
{

// What the test needs of a canvas: every element under a screen point that takes the pointer,
// front to back.
template <typename C>
concept RaycastCanvas = requires(C& canvas, engine::Vec2 screen)
{
    {
        canvas.RaycastAll(screen)
        } -> std::convertible_to<std::vector<engine::GameObject*>>;
};

// Tests whether a screen point lies over interface elements of chosen scene layers (the
// campaign map only starts a drag over its own panel).
class UIRaycastUtils final : public LocalSingletonBehaviour<UIRaycastUtils>
{
public:
    static constexpr std::string_view TYPE_NAME = "UIRaycastUtils";

    // The hits of every canvas in list order, each front to back. With `overray`: true at the
    // first hit on a layer of the mask. Without: true when something was hit and every hit lies
    // on a layer of the mask.
    template <RaycastCanvas Canvas>
    [[nodiscard]] bool
    Raycast(engine::Vec2 pos, LayerMask layerMask, const std::vector<Canvas*>& canvases, bool overray)
    {
        std::vector<engine::GameObject*> hits;
        for (Canvas* canvas : canvases)
        {
            if (canvas == nullptr)
            {
                continue;
            }
            for (engine::GameObject* hit : canvas->RaycastAll(pos))
            {
                hits.push_back(hit);
            }
        }
        return Decide(hits, layerMask, overray);
    }

    // The decision over hits already collected, front to back.
    [[nodiscard]] static bool
    Decide(const std::vector<engine::GameObject*>& hits, LayerMask layerMask, bool overray);
};

}  // namespace game::foundation
