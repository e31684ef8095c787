/*
 * Draws a sprite by building its quad in world space, projecting the corners through the camera
 * and passing the resulting screen rectangle to the renderer. SpriteSlot resolves a name on first
 * use, so the repeated CurrentSprite calls within a draw cost one lookup at most.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HitRect.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine
{

void SpriteRenderer::SetSprite(Sprite sprite)
{
    m_sprite.Set(std::move(sprite));
}

void SpriteRenderer::SetSpriteName(std::string name)
{
    m_sprite.SetName(std::move(name));
}

const Sprite& SpriteRenderer::CurrentSprite()
{
    return m_sprite.Get(world());
}

std::array<Vec2, 3> SpriteRenderer::WorldCorners()
{
    const Sprite& sprite = CurrentSprite();
    Rect local{-0.5F, -0.5F, 1.0F, 1.0F};
    if (!sprite.Missing())
    {
        const Rect region = sprite.PixelRegion();
        // Keeps the divisions below valid. A 200 x 100 region at 100 pixels per unit measures 2 x
        // 1, and a centred pivot starts it at (-1, -0.5).
        const float ppu = sprite.PixelsPerUnit > 0.0F ? sprite.PixelsPerUnit : 1.0F;
        const float width = region.Width / ppu;
        const float height = region.Height / ppu;
        local = {-sprite.Pivot.X * width, -sprite.Pivot.Y * height, width, height};
    }
    else if (const HitRect* hit = GetComponent<HitRect>())
    {
        local = hit->Area;
    }
    const Transform& t = transform();
    return {t.TransformPoint({local.X, local.Y}), t.TransformPoint({local.X + local.Width, local.Y}),
            t.TransformPoint({local.X, local.Y + local.Height})};
}

void SpriteRenderer::Draw(const DrawContext& context)
{
    if (context.View == nullptr)
    {
        return;
    }
    const Sprite& sprite = CurrentSprite();
    if (sprite.Missing() && sprite.Name.empty())
    {
        return;  // no sprite set: nothing to paint, as a cleared sprite means
    }
    // `sprite` refers to the slot's own object, already looked up, so this call does not change
    // it.
    const auto corners = WorldCorners();
    ScreenRect where = ScreenRectFromCorners(context.View->WorldToScreen(corners[0], context.ScreenSize),
                                             context.View->WorldToScreen(corners[1], context.ScreenSize),
                                             context.View->WorldToScreen(corners[2], context.ScreenSize));
    if (sprite.Missing())
    {
        DrawPlaceholder(context.Target, where, sprite.Name, Tint.A);
        return;
    }
    where.FlipX = where.FlipX != FlipX;
    where.FlipY = where.FlipY != FlipY;
    // A flip from mirrored corners and a set FlipY have cancelled out by here. Source is not null,
    // because the missing case returned above.
    context.Target.DrawTexture(*sprite.Source, sprite.PixelRegion(), where, Tint);
}

}  // namespace engine
