#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine
{

class World;

// Pixels of the picture a frame paints: the provided renderer's output, else the default.
[[nodiscard]] Vec2 ScreenSize(const World& world);

// The screen area spanned by three corners of a quad, mirrored when the corners turn clockwise.
[[nodiscard]] ScreenRect ScreenRectFromCorners(Vec2 bottomLeft, Vec2 bottomRight, Vec2 topLeft);

}  // namespace engine
