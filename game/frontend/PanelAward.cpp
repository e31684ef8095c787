/*
 * Fills the trophy tooltip and works out where it goes. Init sets both texts, then hands the
 * icon's point and the screen size to Place, a pure calculation whose pivot and position are
 * applied to the object.
 */
#include "game/frontend/PanelAward.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/hud/GameGUIManager.h"

namespace game::frontend
{

namespace
{
constexpr float LEFT_SHARE = 0.2F;
constexpr float RIGHT_SHARE = 0.8F;
constexpr float TOP_SHARE = 0.85F;
constexpr float BOTTOM_SHARE = 0.15F;
}  // namespace

void PanelAward::Init(const std::string& titleText, const std::string& descText, engine::Vec2 position)
{
    if (engine::Text* label = title.Get(*this))
    {
        label->Content = titleText;
    }
    if (engine::Text* label = desc.Get(*this))
    {
        label->Content = descText;
    }
    const hud::PanelPlacement place = Place(position, engine::ScreenSize(world()));
    hud::PlaceOnScreen(gameObject(), place.Pivot, place.Position);
}

hud::PanelPlacement PanelAward::Place(engine::Vec2 icon, engine::Vec2 screenSize)
{
    engine::Vec2 pivot{0.5F, 0.0F};
    engine::Vec2 point{icon.X, icon.Y + OFFSET_TOP};
    // The side is chosen first and the height corrected afterwards. On a 1000 by 1000 screen an
    // icon at (900, 900) first gets the point (850, 900) and pivot (1, 0.5); the height step turns
    // that into (850, 850) with pivot Y 1.
    if (icon.X >= RIGHT_SHARE * screenSize.X)
    {
        pivot = {1.0F, 0.5F};
        point = {icon.X + OFFSET_LEFT, icon.Y};
    }
    else if (icon.X <= LEFT_SHARE * screenSize.X)
    {
        pivot = {0.0F, 0.5F};
        point = {icon.X + OFFSET_RIGHT, icon.Y};
    }
    if (point.Y >= TOP_SHARE * screenSize.Y)
    {
        pivot.Y = 1.0F;
        // Measured from the icon again, not from the raised point: an icon at height 820 of 1000
        // gives 870, which is too high, and ends at 770.
        point.Y = icon.Y + OFFSET_BOT;
    }
    else if (point.Y <= BOTTOM_SHARE * screenSize.Y)
    {
        pivot.Y = 0.0F;
        point.Y = icon.Y + OFFSET_TOP;
    }
    return {point, pivot};
}

}  // namespace game::frontend
