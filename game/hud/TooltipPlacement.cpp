/*
 * Picks a panel's position and pivot from the object's screen position, first choosing above or
 * beside, then correcting for the top and bottom of the screen.
 */
#include "game/hud/TooltipPlacement.h"

namespace game::hud
{

namespace
{
constexpr float RIGHT_EDGE = 0.8F;
constexpr float LEFT_EDGE = 0.2F;
constexpr float TOP_EDGE = 0.85F;
}  // namespace

PanelPlacement PlacePanel(engine::Vec2 objectOnScreen,
                          engine::Vec2 screenSize,
                          const PanelOffsets& offsets,
                          float bottomBound)
{
    const float kx = screenSize.X / PANEL_OFFSET_REFERENCES_SCREEN.X;
    const float ky = screenSize.Y / PANEL_OFFSET_REFERENCES_SCREEN.Y;
    const engine::Vec2 top = offsets.Top * ky;
    engine::Vec2 pivot{0.5F, 0.0F};
    engine::Vec2 c = objectOnScreen + top;
    bool side = false;
    // The test uses the position with the top offset added, not the object's own: on a 1600-wide
    // screen, 1280 or more sends the panel left, 320 or less right.
    if (c.X >= RIGHT_EDGE * screenSize.X)
    {
        pivot = {1.0F, 0.5F};
        c = c - top + offsets.Left * kx;
        side = true;
    }
    else if (c.X <= LEFT_EDGE * screenSize.X)
    {
        pivot = {0.0F, 0.5F};
        c = c - top + offsets.Right * kx;
        side = true;
    }
    if (c.Y >= TOP_EDGE * screenSize.Y)
    {
        // A side placement has already given up the top offset, so only the centred one removes it
        // here.
        if (!side)
        {
            c -= top;
        }
        c += offsets.Bot * ky;
        pivot.Y = 1.0F;
    }
    else if (c.Y <= bottomBound * screenSize.Y)
    {
        if (side)
        {
            c += top;
        }
        pivot.Y = 0.0F;
    }
    return {c, pivot};
}

}  // namespace game::hud
