#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

// A decoded picture held by the renderer. `BackendId` names the backend's own copy (0 when the
// null renderer only knows the size).
struct Texture
{
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::uint32_t BackendId = 0;
};

// A region of a texture drawn in the world or the UI; a sprite without a texture draws as the
// missing-sprite placeholder labelled with its name. `Region` is in texture pixels with the origin
// at the picture's top-left corner, as picture files store it; an empty region is the whole texture.
struct Sprite
{
    std::string Name;
    std::shared_ptr<const Texture> Source;
    Rect Region;
    Vec2 Pivot{0.5F, 0.5F};
    float PixelsPerUnit = 100.0F;

    [[nodiscard]] bool Missing() const { return Source == nullptr; }

    // The region in texture pixels, the whole texture when none was set.
    [[nodiscard]] Rect PixelRegion() const
    {
        if ((Region.Width <= 0.0F || Region.Height <= 0.0F) && Source != nullptr)
        {
            return {0.0F, 0.0F, static_cast<float>(Source->Width), static_cast<float>(Source->Height)};
        }
        return Region;
    }
};

}  // namespace engine
