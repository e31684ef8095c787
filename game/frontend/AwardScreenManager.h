#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

class AwardUI;
class PanelAward;

// The trophies screen: every trophy level's icon, locked or won by the stored counters of the
// current player, a tooltip for the icon under the pointer, and the way back to the screen that
// opened it.
class AwardScreenManager final : public foundation::LocalSingletonBehaviour<AwardScreenManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "AwardScreenManager";

    // Set by the campaign map (true) and the main menu (false) just before they open the screen.
    static bool IsOpenedFromMap;

    std::vector<engine::ComponentLink<AwardUI>> awards;
    // The back button's slide-in; the button on the same object goes back.
    engine::ComponentLink<engine::TweenAnchoredPosition> backButton;
    std::string disabledAwardSprite;
    engine::ComponentLink<PanelAward> panelAward;

    [[nodiscard]] const std::string& DisabledAwardSprite() const { return disabledAwardSprite; }

    // The campaign map when the map opened the screen, else the main menu.
    void OnButtonBackClick();
    // The tooltip of the icon: its name, its description with the threshold, and the counter.
    void Show(const AwardUI& award);
    void Hide();

protected:
    void DoAwake() override;
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartScreen();
    void InitAwards();
};

}  // namespace game::frontend
