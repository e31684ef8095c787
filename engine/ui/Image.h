#pragma once

#include "engine/render/SpriteProvider.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

enum class ImageFill
{
    None,
    // Shows the left part of the picture, `FillAmount` of its width.
    Horizontal,
    // Shows the bottom part of the picture, `FillAmount` of its height.
    Vertical
};

// Paints a sprite stretched over the element's rectangle, tinted; without a sprite a plain tinted
// rectangle, with a sprite that is missing the placeholder.
class Image final : public Graphic
{
public:
    ImageFill FillMethod = ImageFill::None;
    float FillAmount = 1.0F;

    void SetSprite(Sprite sprite);
    void SetSpriteName(std::string name);
    [[nodiscard]] const Sprite& CurrentSprite();

    void DrawGraphic(const UiDrawContext& context) override;

private:
    SpriteSlot m_sprite;
};

// Paints a texture (a picture read at run time) over the element's rectangle; `UvRect` picks the
// part of the texture in fractions with the origin at the bottom-left.
class RawImage final : public Graphic
{
public:
    std::shared_ptr<const Texture> Picture;
    engine::Rect UvRect{0.0F, 0.0F, 1.0F, 1.0F};

    void DrawGraphic(const UiDrawContext& context) override;
};

}  // namespace engine
