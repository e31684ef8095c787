#pragma once

#include "game/hud/BaseTutorial.h"

#include <string>

namespace tutorial_test
{

// A three-step tutorial for tests: a world arrow at a map point with an untimed hint; on
// "OnTestTapped" a screen arrow at the bonus panel with a second hint; on "OnTestBonus" a timed
// hint whose close ends the tutorial.
class StepTutorial final : public game::hud::BaseTutorial
{
public:
    static constexpr const char* TAPPED = "OnTestTapped";
    static constexpr const char* BONUS = "OnTestBonus";
    static constexpr float HINT_SECONDS = 5.0F;

    game::hud::ArrowPoint target{100.0F, 50.0F, 0.0F};
    // The bonus button, bottom centre of the screen.
    game::hud::ArrowPoint button{0.0F, 56.0F, 0.0F};
    int closes = 0;

    StepTutorial()
    {
        SetNotificationHandler(TAPPED, [this](const game::foundation::Notification&) { OnTapped(); });
        SetNotificationHandler(BONUS, [this](const game::foundation::Notification&) { OnBonus(); });
    }

    void Launch() override
    {
        isOn = true;
        StartObserveEvent(TAPPED);
        ShowHint("", "hint_test_1", {}, false, 0.0F, -120.0F);
        MoveArrow(target, game::hud::ArrowSide::Top, 20.0F, 30.0F);
    }

private:
    void OnTapped()
    {
        StopObserveEvent(TAPPED);
        HideArrows();
        ShowHint("", "hint_test_2", {0.5F, 0.0F}, {0.5F, 0.0F}, 300.0F, {}, false, 0.0F);
        MoveArrowUI(button, {0.5F, 0.0F, 0.0F}, {0.5F, 0.0F}, game::hud::ArrowSide::Top, 120.0F, 30.0F);
        StartObserveEvent(BONUS);
    }

    void OnBonus()
    {
        HideArrows();
        ShowHint(
            "", "hint_test_3", [this] { Finish(); }, true, HINT_SECONDS, -120.0F);
    }

    void Finish()
    {
        ++closes;
        StopTutorial();
    }
};

}  // namespace tutorial_test
