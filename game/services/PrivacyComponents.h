#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

namespace engine
{
class Button;
}  // namespace engine

namespace game::services
{

// Sends a screen event each time its object is enabled.
class SendEventOnEnable final : public engine::Component
{
public:
    enum class Events
    {
        MapOpened = 0,
        SettingsPanelOpened = 1,
        TrophyPanelOpened = 2
    };

    Events _sendEvent = Events::MapOpened;

protected:
    void OnEnable() override;
};

// The data-privacy window: the analytics privacy page, and the player's opt-out and opt-in.
class DataPrivacyWindow final : public engine::Component
{
public:
    // The window's controls; each is optional.
    engine::ComponentLink<engine::Button> _openButton;
    engine::ComponentLink<engine::Button> _disableButton;
    engine::ComponentLink<engine::Button> _enableButton;
    engine::ComponentLink<engine::Button> _closeButton;
    // Shown while the collection is allowed, and while the player stopped it.
    engine::ComponentLink<engine::GameObject> _onLabel;
    engine::ComponentLink<engine::GameObject> _offLabel;

    // Opens the analytics service's privacy page.
    void OpenDataPrivacy();
    void DisableAnalytics();
    void EnableAnalytics();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowChoice();
};

// Opens the data-privacy window.
class DataPrivacyButton final : public engine::Component
{
public:
    engine::ComponentLink<DataPrivacyWindow> _dataPrivacyWindow;
    engine::ComponentLink<engine::Button> _button;

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game::services
