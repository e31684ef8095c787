/*
 * Drives the pause window's buttons and ties the level's paused state to the window being enabled.
 * Restart, map and menu share one path: Ask puts the question into the confirmation window,
 * subscribes one result handler and opens that window; the handler unsubscribes and, on a yes,
 * starts the transition. m_subscription holds the id of the one pending subscription, set in Ask
 * and cleared in Unsubscribe.
 */
#include "game/hud/PanelPause.h"

#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/WindowHelpers.h"
#include "game/hud/PanelSettings.h"
#include "game/hud/PanelYesNo.h"
#include "game/level/GameManager.h"

namespace game::hud
{

namespace
{
// Null covers three cases, so callers need a single check: no window manager yet, no such window,
// or a window without the component.
PanelYesNo* YesNo()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(PanelYesNo::WINDOW_NAME);
    return window != nullptr ? window->GetComponent<PanelYesNo>() : nullptr;
}

void SetPause(bool value)
{
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsPause(value);
    }
}
}  // namespace

void PanelPause::OnButtonContinueClick()
{
    // The level goes on at once, while the window still plays its closing clip.
    SetPause(false);
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelPause::OnButtonRestartClick()
{
    Ask(RESTART_REQUEST_KEY, &PanelPause::OnResultRestartRequest);
}

void PanelPause::OnButtonMapClick()
{
    Ask(MAP_REQUEST_KEY, &PanelPause::OnResultMapRequest);
}

void PanelPause::OnButtonMenuClick()
{
    Ask(MENU_REQUEST_KEY, &PanelPause::OnResultMenuRequest);
}

void PanelPause::OnButtonSettingsClick()
{
    foundation::OpenWindow(PanelSettings::WINDOW_NAME);
}

void PanelPause::Ask(std::string_view key, Handler handler)
{
    PanelYesNo* yesNo = YesNo();
    // Without a confirmation window the click does nothing; no transition starts unasked.
    if (yesNo == nullptr)
    {
        return;
    }
    // One question at a time: a handler left from an earlier question is replaced.
    Unsubscribe();
    yesNo->Init(foundation::LocalizationManager::GetLocalizedString(key));
    // The member pointer lets one lambda serve all three questions. The id is kept because Remove
    // needs it later.
    m_subscription =
        yesNo->OnResultClose.Add([this, handler](bool result) { (this->*handler)(result); }, this);
    foundation::OpenWindow(PanelYesNo::WINDOW_NAME);
}

void PanelPause::Unsubscribe()
{
    if (!m_subscription)
    {
        return;
    }
    if (PanelYesNo* yesNo = YesNo())
    {
        yesNo->OnResultClose.Remove(*m_subscription);
    }
    // Cleared even when the confirmation window is gone, so a stale id is not used for a later
    // Remove.
    m_subscription.reset();
}

void PanelPause::OnResultRestartRequest(bool result)
{
    // Done before the answer is looked at, so a No takes the handler off too. Left on, it would
    // also run for the next answer given in the shared window.
    Unsubscribe();
    if (result)
    {
        foundation::TransitionManager::I().RestartLevel();
    }
}

void PanelPause::OnResultMapRequest(bool result)
{
    Unsubscribe();
    if (!result)
    {
        return;
    }
    // With no game manager the number is 0, which picks the main map. Level 50 still goes to
    // LoadMap, level 51 to LoadMapExtra.
    const int levelNumber = level::GameManager::Inited() ? level::GameManager::I().LevelNumber : 0;
    if (levelNumber <= LAST_MAIN_MAP_LEVEL)
    {
        foundation::TransitionManager::I().LoadMap();
    }
    else
    {
        foundation::TransitionManager::I().LoadMapExtra();
    }
}

void PanelPause::OnResultMenuRequest(bool result)
{
    Unsubscribe();
    if (result)
    {
        foundation::TransitionManager::I().LoadMenu();
    }
}

void PanelPause::Awake()
{
    foundation::BindButton(*this, buttonContinue, [this] { OnButtonContinueClick(); });
    foundation::BindButton(*this, buttonRestart, [this] { OnButtonRestartClick(); });
    foundation::BindButton(*this, buttonSettings, [this] { OnButtonSettingsClick(); });
    foundation::BindButton(*this, buttonMap, [this] { OnButtonMapClick(); });
    foundation::BindButton(*this, buttonMenu, [this] { OnButtonMenuClick(); });
}

void PanelPause::OnEnable()
{
    SetPause(true);
}

void PanelPause::OnDisable()
{
    // Lifts the pause however the window came to be disabled; after Continue it only repeats the
    // value already set.
    SetPause(false);
}

}  // namespace game::hud
