#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <concepts>

namespace game::foundation
{

// What the scroll needs of a raw image: the rectangle of its texture it shows, in texture units.
template <typename R>
concept UvRectImage = std::derived_from<R, engine::Component> && requires(R image)
{
    {
        image.UvRect
        } -> std::convertible_to<engine::Rect>;
};

// Scrolls the texture of the raw image on its own object at each fixed step. The game names the
// instance `RawImageOffsetMover`.
template <UvRectImage RawImageT>
class RawImageOffsetMoverFor final : public engine::Component
{
public:
    // Texture units per second, both multiplied by `power`.
    float speedX = 0.0F;
    float speedY = 0.0F;
    float power = 1.0F;
    // Steps by the fixed step in real time rather than game time.
    bool unscaled = false;

    [[nodiscard]] RawImageT* RawImage()
    {
        if (!rawImage.alive())
        {
            rawImage = GetComponent<RawImageT>();
        }
        return rawImage.live();
    }

protected:
    void FixedUpdate() override
    {
        RawImageT* image = RawImage();
        if (image == nullptr)
        {
            return;
        }
        const engine::Clock& clock = world().GetClock();
        // Fixed steps come from scaled time, so none runs while the time scale is 0.
        const float step = unscaled && clock.TimeScale > 0.0F ? clock.FixedDeltaTime / clock.TimeScale
                                                              : clock.FixedDeltaTime;
        image->UvRect.X += speedX * power * step;
        image->UvRect.Y += speedY * power * step;
    }

private:
    engine::Ref<RawImageT> rawImage;
};

// The scroll of the engine's raw image.
using RawImageOffsetMover = RawImageOffsetMoverFor<engine::RawImage>;

}  // namespace game::foundation
