#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/hud/LevelTutorial.h"

#include <string_view>
#include <vector>

namespace game::hud
{

// The fourth level's tutorial: once both pressure buttons can be ordered, points at them until
// both are pressed.
class Tutorial_04 final : public LevelTutorial
{
public:
    static constexpr std::string_view TYPE_NAME = "Tutorial_04";

    // The pressure buttons of the level, nearest to the camp first.
    std::vector<engine::WeakRef<level::BaseInObject>> buttons;
    // The buttons found ready to be ordered so far, each once.
    std::vector<engine::WeakRef<level::BaseInObject>> availableButtons;

    void Launch() override;

private:
    void OnButton1BecameAvailable(level::BaseInObject& button);
    void ShowButtons1Hint();
    [[nodiscard]] engine::Routine WaitButtonsActivate();
    [[nodiscard]] bool BothActivated() const;
};

}  // namespace game::hud
