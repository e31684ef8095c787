#pragma once

#include "game/hud/LevelTutorial.h"

#include <string_view>

namespace game::foundation
{
struct Notification;
}  // namespace game::foundation

namespace game::hud
{

// The sixth level's tutorial: the first two portal activations show both ends of the pair.
class Tutorial_06 final : public LevelTutorial
{
public:
    static constexpr std::string_view TYPE_NAME = "Tutorial_06";
    static constexpr std::string_view PORTAL_ACTIVATED = "OnPortalActivated";
    // Top hint heights: a blue portal stands where the lower one would cover it.
    static constexpr float BLUE_HINT_Y = -850.0F;
    static constexpr float HINT_Y = -450.0F;
    static constexpr int ACTIVATIONS_SHOWN = 2;

    // The hints closed so far.
    int countActivate = 0;

    Tutorial_06();

    void Launch() override;

private:
    void OnPortalActivated(const foundation::Notification& notif);
    void OnHintClosed();
};

}  // namespace game::hud
