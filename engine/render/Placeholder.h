#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <string_view>

namespace engine
{

// The stand-in for a picture that is missing or cannot be decoded: a fill whose colour comes from
// the name (the same name always looks the same), a darker outline and the name as a label when
// the area is large enough to read it.
[[nodiscard]] Color PlaceholderColor(std::string_view name);
void DrawPlaceholder(Renderer& renderer, const ScreenRect& where, std::string_view name, float alpha = 1.0F);

}  // namespace engine
