/*
 * Waits for a bonus to become ready, then shows a hint and, where the speed button can be located,
 * an arrow on it, and ends when a bonus is used. The steps chain by subscription: Launch listens
 * for availability, and that handler drops its own subscription before it listens for use.
 */
#include "game/hud/Tutorial_03.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"

namespace game::hud
{

namespace
{
constexpr engine::Vec2 BOTTOM_CENTRE{0.5F, 0.0F};
constexpr float HINT_Y = 330.0F;
}  // namespace

std::optional<engine::Vec2> Tutorial_03::FromBottomCentre(const engine::RectTransform& element)
{
    const engine::RectTransform* root = element.ParentRect();
    if (root == nullptr)
    {
        return std::nullopt;
    }
    // Climbs to the outermost rect, since a nearer parent would give coordinates in its own frame.
    while (root->ParentRect() != nullptr)
    {
        root = root->ParentRect();
    }
    const auto corners = element.WorldCorners();
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5F;
    const engine::Vec2 local = root->transform().InverseTransformPoint(centre);
    const engine::Rect frame = root->LocalRect();
    // Makes the frame's bottom centre the origin: with X -540, Width 1080 and Y -960, a local
    // point (100, -800) becomes (100, 160).
    return local - engine::Vec2{frame.X + frame.Width * 0.5F, frame.Y};
}

void Tutorial_03::Launch()
{
    isOn = true;
    OnBonusAvailable("OnBonusCameAvailable", [this](const std::string& type) { OnBonusCameAvailable(type); });
}

void Tutorial_03::OnBonusCameAvailable(const std::string& /*bonusType*/)
{
    // Whichever bonus is ready first, the arrow shows the speed bonus.
    Unsubscribe("OnBonusCameAvailable");
    OnBonusActive("OnBonusCameActive", [this](const std::string& type) { OnBonusCameActive(type); });
    const BonusBar* bar = GameGUIManager::Inited() ? GameGUIManager::I().SpeedBar() : nullptr;
    const auto* rect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> at = rect != nullptr ? FromBottomCentre(*rect) : std::nullopt;
    if (at.has_value())
    {
        MoveArrowUI({at->X, at->Y, 0.0F}, {BOTTOM_CENTRE.X, BOTTOM_CENTRE.Y, 0.0F}, BOTTOM_CENTRE,
                    ArrowSide::Top, ARROW_DISTANCE_UI, ARROW_MOVE_UI);
    }
    UntimedHint("hint_3_1", BOTTOM_CENTRE, HINT_Y);
}

void Tutorial_03::OnBonusCameActive(const std::string& /*bonusType*/)
{
    Unsubscribe("OnBonusCameActive");
    StopTutorial();
}

}  // namespace game::hud
