#pragma once

#include "engine/core/Math.h"

namespace game::hud
{

// Where a panel goes beside an object: above it, beside it near the left and right edges, below
// it near the top. Screen pixels, origin bottom-left; the offsets are pixels of the 1600 x 900
// reference screen.
struct PanelOffsets
{
    engine::Vec2 Top;
    engine::Vec2 Right;
    engine::Vec2 Bot;
    engine::Vec2 Left;
};

struct PanelPlacement
{
    engine::Vec2 Position;
    engine::Vec2 Pivot;
};

inline constexpr engine::Vec2 PANEL_OFFSET_REFERENCES_SCREEN{1600.0F, 900.0F};
// The lowest share of the screen a panel may sit in before it takes the bottom case.
inline constexpr float TOOLTIP_BOTTOM_BOUND = 0.15F;
inline constexpr float SHORTAGE_BOTTOM_BOUND = 0.1F;

// `objectOnScreen` is the object's projected position.
[[nodiscard]] PanelPlacement PlacePanel(engine::Vec2 objectOnScreen,
                                        engine::Vec2 screenSize,
                                        const PanelOffsets& offsets,
                                        float bottomBound);

}  // namespace game::hud
