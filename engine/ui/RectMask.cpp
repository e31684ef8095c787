#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

Rect Intersect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.X, b.X);
    const float bottom = std::max(a.Y, b.Y);
    const float right = std::min(a.X + a.Width, b.X + b.Width);
    const float top = std::min(a.Y + a.Height, b.Y + b.Height);
    if (right <= left || top <= bottom)
    {
        return {left, bottom, 0.0F, 0.0F};
    }
    return {left, bottom, right - left, top - bottom};
}

std::optional<Rect> MaskClip(const GameObject* innermost, const UiProjection& projection)
{
    std::optional<Rect> clip;
    for (const Transform* t = innermost != nullptr ? &innermost->transform() : nullptr; t != nullptr;
         t = t->Parent())
    {
        const GameObject& object = t->Owner();
        const RectMask* mask = object.GetComponent<RectMask>();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (mask == nullptr || !mask->Enabled() || rect == nullptr)
        {
            continue;
        }
        float left = 0.0F;
        float right = 0.0F;
        float bottom = 0.0F;
        float top = 0.0F;
        bool first = true;
        for (const Vec2 corner : rect->WorldCorners())
        {
            const Vec2 p = projection.ToScreen(corner);
            left = first ? p.X : std::min(left, p.X);
            right = first ? p.X : std::max(right, p.X);
            bottom = first ? p.Y : std::min(bottom, p.Y);
            top = first ? p.Y : std::max(top, p.Y);
            first = false;
        }
        const Rect box{left, bottom, right - left, top - bottom};
        clip = clip ? Intersect(*clip, box) : box;
    }
    return clip;
}

}  // namespace engine
