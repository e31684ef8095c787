/*
 * Each time the slot hint window is enabled, it marks the hint as shown for the current player and
 * rewrites its text, while the OK button, bound once in Awake, closes the window by its name.
 */
#include "game/frontend/PanelSlotsHint.h"

#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"

namespace game::frontend
{

void PanelSlotsHint::OnButtonOkClicked()
{
    if (foundation::KSW_WindowManager::Inited())
    {
        foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, WINDOW_NAME, false, false);
    }
}

void PanelSlotsHint::Awake()
{
    foundation::BindButton(*this, buttonOk, [this] { OnButtonOkClicked(); });
}

void PanelSlotsHint::OnEnable()
{
    // With no current profile there is no player to record the hint for, so only the text is set.
    if (foundation::PlayerProfileManager::I().GetCurrentProfile(false) != nullptr)
    {
        foundation::UserData::I().SetSlotsHintPanelShown(true);
    }
    if (engine::Text* label = text.Get(*this))
    {
        label->Content = foundation::LocalizationManager::GetLocalizedString("slot_hint_02") + "\n"
                         + foundation::LocalizationManager::GetLocalizedString("slot_hint_03");
    }
}

}  // namespace game::frontend
