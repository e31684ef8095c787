#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/SpriteProvider.h"
#include "engine/render/Texture.h"

#include <array>
#include <string>

namespace engine
{

// Paints a sprite at its object's position, pivot on the position, one world unit per
// `PixelsPerUnit` texture pixels, turned and scaled with the object. A missing sprite paints the
// placeholder over the object's hit rectangle, or one world unit square without one; no sprite at
// all paints nothing.
class SpriteRenderer : public Renderable
{
public:
    Color Tint{1.0F, 1.0F, 1.0F, 1.0F};
    bool FlipX = false;
    bool FlipY = false;

    void SetSprite(Sprite sprite);
    // Looks the name up through the world's sprite provider when first needed.
    void SetSpriteName(std::string name);
    [[nodiscard]] const Sprite& CurrentSprite();

    // The painted quad in world space: bottom-left, bottom-right, top-left corners.
    [[nodiscard]] std::array<Vec2, 3> WorldCorners();

    void Draw(const DrawContext& context) override;

private:
    SpriteSlot m_sprite;
};

}  // namespace engine
