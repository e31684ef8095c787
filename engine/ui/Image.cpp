/*
 * Paints sprites and raw textures over an element's rectangle. Both DrawGraphic methods follow one
 * path: local rectangle, source pixels, screen area, clip, colour, draw call. The screen area and
 * the source must be cut by the same share at each step, or the picture would stretch instead of
 * being cropped.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Image::SetSprite(Sprite sprite)
{
    m_sprite.Set(std::move(sprite));
}

void Image::SetSpriteName(std::string name)
{
    m_sprite.SetName(std::move(name));
}

const Sprite& Image::CurrentSprite()
{
    return m_sprite.Get(world());
}

void Image::DrawGraphic(const UiDrawContext& context)
{
    const RectTransform* rect = Rect();
    if (rect == nullptr)
    {
        return;
    }
    engine::Rect local = rect->LocalRect();
    const Sprite& sprite = CurrentSprite();
    engine::Rect source = sprite.PixelRegion();
    const float amount = Clamp01(FillAmount);
    // An empty fill paints nothing; with no fill method the amount is ignored.
    if (FillMethod != ImageFill::None && amount <= 0.0F)
    {
        return;
    }
    if (FillMethod == ImageFill::Horizontal)
    {
        local.Width *= amount;
        source.Width *= amount;
    }
    else if (FillMethod == ImageFill::Vertical)
    {
        // Texture rows run top-down, so the kept bottom part starts lower in the texture.
        local.Height *= amount;
        // Must run before the height shrinks: with 100 rows and amount 0.25 the start moves down
        // 75 rows and 25 remain.
        source.Y += source.Height * (1.0F - amount);
        source.Height *= amount;
    }
    ScreenRect where = ScreenArea(local, context.Projection);
    if (!ClipArea(where, source, context.Clip))
    {
        return;
    }
    const Color color = PaintColor(context.Alpha);
    // Source is dereferenced only for a sprite that is not missing. An empty name means no sprite
    // was asked for, hence the plain rectangle.
    if (!sprite.Missing())
    {
        context.Target.DrawTexture(*sprite.Source, source, where, color);
    }
    else if (sprite.Name.empty())
    {
        context.Target.FillRect(where, color);
    }
    else
    {
        DrawPlaceholder(context.Target, where, sprite.Name, color.A);
    }
}

void RawImage::DrawGraphic(const UiDrawContext& context)
{
    const RectTransform* rect = Rect();
    if (rect == nullptr)
    {
        return;
    }
    ScreenRect where = ScreenArea(rect->LocalRect(), context.Projection);
    const Color color = PaintColor(context.Alpha);
    const auto width = Picture != nullptr ? static_cast<float>(Picture->Width) : 0.0F;
    const auto height = Picture != nullptr ? static_cast<float>(Picture->Height) : 0.0F;
    // Flips the bottom-left origin to top-down rows: Y 0.25 and height 0.5 of a 200-row texture
    // start at row 50 and span 100.
    engine::Rect source{UvRect.X * width, (1.0F - UvRect.Y - UvRect.Height) * height, UvRect.Width * width,
                        UvRect.Height * height};
    if (!ClipArea(where, source, context.Clip))
    {
        return;
    }
    if (Picture == nullptr)
    {
        context.Target.FillRect(where, color);
        return;
    }
    context.Target.DrawTexture(*Picture, source, where, color);
}

}  // namespace engine
