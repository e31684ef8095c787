#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine
{

class GameObject;
struct UiProjection;

// Clips the UI elements below it to its own rectangle: they paint and take the pointer only
// inside it (as the screen-aligned box around it; masks inside masks clip to all of them).
class RectMask final : public Component
{
};

// The screen area the masks on `innermost` and above it leave visible; nothing when no enabled
// mask is there. An empty rectangle when they do not overlap.
[[nodiscard]] std::optional<Rect> MaskClip(const GameObject* innermost, const UiProjection& projection);

// The overlap of two rectangles; empty (zero size) when they do not meet.
[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
