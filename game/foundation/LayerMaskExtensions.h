#pragma once

#include <cstdint>

namespace game::foundation
{

// A set of scene layers, one bit per layer 0..31.
using LayerMask = std::uint32_t;

class LayerMaskExtensions
{
public:
    // True when the layer's bit (layer mod 32) is set in the mask.
    [[nodiscard]] static constexpr bool IsInLayerMask(LayerMask layermask, int layer)
    {
        // The shift count wraps: only its low five bits count, so stored masks keep their meaning.
        const LayerMask bit = LayerMask{1} << (static_cast<unsigned>(layer) & 31U);
        return (layermask | bit) == layermask;
    }
};

}  // namespace game::foundation
