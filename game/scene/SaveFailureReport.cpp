/*
 * Subscribes a listener to failed saves that puts the message into the common OK window and opens
 * it.
 */
#include "game/scene/SaveFailureReport.h"

#include "game/foundation/KSW_BaseWindow.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/WindowHelpers.h"
#include "game/hud/PanelCommonOk.h"

#include <string>

namespace game::scene
{

void ReportSaveFailures()
{
    // The result of Add is dropped, so nothing here can end the listening; a second call would add
    // a second listener.
    static_cast<void>(foundation::PlayerProfileManager::SaveFailed().Add(
        [](const std::string& /*file*/, const std::string& /*reason*/)
        {
            // Looked up at the time of the failure, since the scene and its windows may have
            // changed after subscribing.
            if (!foundation::KSW_WindowManager::Inited())
            {
                return;
            }
            foundation::KSW_BaseWindow* window =
                foundation::KSW_WindowManager::I().GetWindow(hud::PanelCommonOk::WINDOW_NAME);
            if (auto* message = window != nullptr ? window->GetComponent<hud::PanelCommonOk>() : nullptr)
            {
                message->Init(foundation::LocalizationManager::GetLocalizedString("menu_lbl_save_failed"));
                foundation::OpenWindow(hud::PanelCommonOk::WINDOW_NAME);
            }
        }));
}

}  // namespace game::scene
