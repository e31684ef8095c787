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
// missing-sprite placeholder labelled with its name.
struct Sprite
{
    std::string Name;
    std::shared_ptr<const Texture> Source;
    Rect Region;
    Vec2 Pivot{0.5F, 0.5F};
    float PixelsPerUnit = 100.0F;

    [[nodiscard]] bool Missing() const
    {
        return Source == nullptr;
    }
};

}  // namespace engine
