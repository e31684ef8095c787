#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"
#include "game/hud/TooltipPlacement.h"

#include <string>

namespace game::frontend
{

// The trophies screen's tooltip: the name of the trophy under the pointer and what it takes,
// placed beside the icon so it stays on the screen.
class PanelAward final : public engine::Component
{
public:
    // Screen pixels from the icon's centre.
    static constexpr float OFFSET_TOP = 50.0F;
    static constexpr float OFFSET_RIGHT = 50.0F;
    static constexpr float OFFSET_BOT = -50.0F;
    static constexpr float OFFSET_LEFT = -50.0F;

    engine::ComponentLink<engine::Text> title;
    engine::ComponentLink<engine::Text> desc;

    // Sets the texts and places the tooltip beside `position`, the icon's screen point.
    void Init(const std::string& titleText, const std::string& descText, engine::Vec2 position);

    // Above the icon; beside it in the left and right fifths of the screen; below it when that
    // would reach into the top 15 %, above again in the bottom 15 %. Pixels, origin bottom-left.
    [[nodiscard]] static hud::PanelPlacement Place(engine::Vec2 icon, engine::Vec2 screenSize);
};

}  // namespace game::frontend
