/*
 * Connects screen events and the data-privacy window to the analytics singleton. A
 * DataPrivacyButton click activates the window's object, and enabling the window refreshes its on
 * and off labels. The opt-out and opt-in handlers change the manager first and then refresh the
 * labels from it, so the window keeps no copy of the choice that could drift.
 */
#include "game/services/PrivacyComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameServices.h"
#include "game/services/UrlOpener.h"

namespace game::services
{

void SendEventOnEnable::OnEnable()
{
    // Without the analytics singleton there is nothing to send through.
    AnalyticsManager* analytics = AnalyticsManager::I();
    if (analytics == nullptr)
    {
        return;
    }
    switch (_sendEvent)
    {
        case Events::SettingsPanelOpened:
            analytics->SettingsPanelOpened();
            break;
        case Events::TrophyPanelOpened:
            analytics->TrophyPanelOpened();
            break;
        // Shares its branch with the default, so a scene number outside the enum, such as 7, is
        // sent as the map event.
        case Events::MapOpened:
        default:
            analytics->MapOpened();
            break;
    }
}

void DataPrivacyWindow::Start()
{
    GameServices& services = GameServices::I();
    // Other code may have started the services already, so they are initialised only from the
    // untouched state.
    if (services.GetState() == GameServices::State::Uninitialized)
    {
        services.Initialize();
    }
}

void DataPrivacyWindow::Awake()
{
    // Takes a member function pointer so that one lambda serves all four buttons. The pointer is
    // captured by value because the click comes long after this call has returned; an unset link
    // is skipped.
    const auto bind = [this](engine::ComponentLink<engine::Button>& link, void (DataPrivacyWindow::*action)())
    {
        if (engine::Button* button = link.Get(*this))
        {
            button->OnClick.Add([this, action] { (this->*action)(); }, this);
        }
    };
    bind(_openButton, &DataPrivacyWindow::OpenDataPrivacy);
    bind(_disableButton, &DataPrivacyWindow::DisableAnalytics);
    bind(_enableButton, &DataPrivacyWindow::EnableAnalytics);
    bind(_closeButton, &DataPrivacyWindow::Close);
}

void DataPrivacyWindow::OnEnable()
{
    ShowChoice();
}

void DataPrivacyWindow::ShowChoice()
{
    const AnalyticsManager* analytics = AnalyticsManager::I();
    // Without a manager this is false, so the on label shows. The two labels get opposite values,
    // so when both are linked just one is active.
    const bool off = analytics != nullptr && analytics->OptedOut();
    if (engine::GameObject* label = _onLabel.Get(*this))
    {
        label->SetActive(!off);
    }
    if (engine::GameObject* label = _offLabel.Get(*this))
    {
        label->SetActive(off);
    }
}

void DataPrivacyWindow::Close()
{
    // The object is only deactivated, not destroyed, so DataPrivacyButton can open it again.
    gameObject().SetActive(false);
}

void DataPrivacyWindow::OpenDataPrivacy()
{
    UrlOpenerOf(world()).Open(AnalyticsLog::PRIVACY_URL);
}

void DataPrivacyWindow::DisableAnalytics()
{
    if (AnalyticsManager* analytics = AnalyticsManager::I())
    {
        analytics->DisableAnalytics();
    }
    // Runs after the change, so the labels show what the manager now reports and not which button
    // was pressed.
    ShowChoice();
}

void DataPrivacyWindow::EnableAnalytics()
{
    if (AnalyticsManager* analytics = AnalyticsManager::I())
    {
        analytics->EnableAnalytics();
    }
    ShowChoice();
}

void DataPrivacyButton::Awake()
{
    engine::Button* button = _button.Get(*this);
    if (button == nullptr)
    {
        // With no button linked, the one on this same object is used. OnDestroy repeats this
        // lookup and must stay in step with it, or the handler would be left on the button.
        button = gameObject().GetComponent<engine::Button>();
    }
    if (button != nullptr)
    {
        button->OnClick.Add([this] { OnClick(); }, this);
    }
}

void DataPrivacyButton::OnDestroy()
{
    engine::Button* button = _button.Get(*this);
    if (button == nullptr)
    {
        button = gameObject().GetComponent<engine::Button>();
    }
    if (button != nullptr)
    {
        button->OnClick.RemoveAll(this);
    }
}

void DataPrivacyButton::OnClick()
{
    if (DataPrivacyWindow* window = _dataPrivacyWindow.Get(*this))
    {
        window->gameObject().SetActive(true);
    }
}

}  // namespace game::services
