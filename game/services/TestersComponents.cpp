/*
 * Binds component types and their settable fields to text names in the engine's registry. Each
 * registration gives the type's name and then chains its fields, so a type and its names are kept
 * together here.
 */
#include "game/services/TestersComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/services/CheatManager.h"
#include "game/services/CheatsPanel.h"
#include "game/services/Testers.h"
#include "game/services/TestersCanvas.h"

namespace game::services
{

using foundation::Link;

// The strings are the contract with the templates: renaming a class or member in code leaves them
// as they are, and changing a string breaks the data that uses it.
void RegisterTestersComponents(engine::ComponentRegistry& registry)
{
    registry.Register<TestersFeatures>("TestersFeatures");
    registry.Register<TesterOnly>("TesterOnly");
    registry.Register<CheatsCanvas>("CheatsCanvas");
    // Plain numbers are bound directly, component links through the Link wrapper. The click count
    // and time stamps are left out because they are running state, not settings.
    registry.Register<ChangeCanvasVisibilityButton>("ChangeCanvasVisibilityButton")
        .Field("_neededClicksAmountToShow", &ChangeCanvasVisibilityButton::_neededClicksAmountToShow)
        .Field("_secondsToResetClicksAmount", &ChangeCanvasVisibilityButton::_secondsToResetClicksAmount)
        .Field("_cooldownSecondsToHide", &ChangeCanvasVisibilityButton::_cooldownSecondsToHide)
        .Field("_button", Link(&ChangeCanvasVisibilityButton::_button))
        .Field("_canvasGroup", Link(&ChangeCanvasVisibilityButton::_canvasGroup));
    registry.Register<CheatManager>("CheatManager");
    registry.Register<CheatView>("CheatView")
        .Field("_titleText", Link(&CheatView::_titleText))
        .Field("_cheatExecuteButton", Link(&CheatView::_cheatExecuteButton));
    // The prefab is bound directly, unlike the other three fields, which refer to components and
    // go through Link.
    registry.Register<CheatsPanel>("CheatsPanel")
        .Field("_cheatViewPrefab", &CheatsPanel::_cheatViewPrefab)
        .Field("_panel", Link(&CheatsPanel::_panel))
        .Field("_closePanelButton", Link(&CheatsPanel::_closePanelButton))
        .Field("_viewsParent", Link(&CheatsPanel::_viewsParent));
    registry.Register<OpenCheatsPanelButton>("OpenCheatsPanelButton")
        .Field("_button", Link(&OpenCheatsPanelButton::_button))
        .Field("_cheatsPanel", Link(&OpenCheatsPanelButton::_cheatsPanel));
    registry.Register<CheatsCanvasNavigationPanel>("CheatsCanvasNavigationPanel")
        .Field("_panel", Link(&CheatsCanvasNavigationPanel::_panel))
        .Field("_cheatsPanel", Link(&CheatsCanvasNavigationPanel::_cheatsPanel));
}

}  // namespace game::services
