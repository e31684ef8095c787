/*
 * Picks one of four sprite names from the upgrade level and the availability flag, and hands it to
 * the renderer when IsAvailable is set; setting the level alone does not redraw.
 */
#include "game/level/IconAvailableUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game::level
{

const std::string& IconAvailableUpgrade::CurrentSpriteName() const
{
    if (levelUpgrade != 0)
    {
        return isAvailable ? spriteAvailable : spriteUnavailable;
    }
    return isAvailable ? spriteBuildAvailable : spriteBuildUnavailable;
}

void IconAvailableUpgrade::IsAvailable(bool value)
{
    isAvailable = value;
    // Looked up on first use, and again if the renderer has gone.
    if (!spriteRenderer.alive())
    {
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
    if (engine::SpriteRenderer* renderer = spriteRenderer.live())
    {
        renderer->SetSpriteName(CurrentSpriteName());
    }
}

}  // namespace game::level
