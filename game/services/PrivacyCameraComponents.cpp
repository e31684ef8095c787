/*
 * Ties the type and field names found in scene data to the C++ components of this folder. Plain
 * members are registered by member pointer, references to other objects go through Link, a list of
 * them through Links, and the one enum through its own setter. RegisterPrivacyCameraComponents
 * ends by calling RegisterPlatformComponents, so a single call covers both groups.
 */
#include "game/services/PrivacyCameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentWindow.h"
#include "game/services/PinchToZoomCamera.h"
#include "game/services/PlatformMarkers.h"
#include "game/services/PrivacyComponents.h"
#include "game/services/PrivacyPolicyManager.h"
#include "game/services/RateUsComponents.h"

#include <nlohmann/json.hpp>

namespace game::services
{

using foundation::Link;
using foundation::Links;

void RegisterPrivacyCameraComponents(engine::ComponentRegistry& registry)
{
    // The strings are the names scenes use, so a C++ member can be renamed freely while its string
    // stays; changing the string cuts off the scenes that already name it.
    registry.Register<AnalyticsManager>("AnalyticsManager")
        .Field("autoLevelStartedAnalytics", &AnalyticsManager::autoLevelStartedAnalytics);
    // The event is an enum, so a setter reads the JSON number and casts it: 1 becomes
    // SettingsPanelOpened. A number outside the enum passes through the cast and ends in the
    // default case of OnEnable, which sends the map event. A JSON string or null makes get<int>()
    // throw.
    registry.Register<SendEventOnEnable>("SendEventOnEnable")
        .Field("_sendEvent",
               std::function<void(SendEventOnEnable&, const nlohmann::json&)>(
                   [](SendEventOnEnable& component, const nlohmann::json& value)
                   { component._sendEvent = static_cast<SendEventOnEnable::Events>(value.get<int>()); }));
    // The window tests each of these links before using it, so a scene may leave out a button or a
    // label.
    registry.Register<DataPrivacyWindow>("DataPrivacyWindow")
        .Field("_openButton", Link(&DataPrivacyWindow::_openButton))
        .Field("_disableButton", Link(&DataPrivacyWindow::_disableButton))
        .Field("_enableButton", Link(&DataPrivacyWindow::_enableButton))
        .Field("_closeButton", Link(&DataPrivacyWindow::_closeButton))
        .Field("_onLabel", Link(&DataPrivacyWindow::_onLabel))
        .Field("_offLabel", Link(&DataPrivacyWindow::_offLabel));
    registry.Register<DataPrivacyButton>("DataPrivacyButton")
        .Field("_dataPrivacyWindow", Link(&DataPrivacyButton::_dataPrivacyWindow))
        .Field("_button", Link(&DataPrivacyButton::_button));
    // Has no fields to fill: its only member is the OnAccept event, which PrivacyPolicyManager
    // subscribes to in code.
    registry.Register<PrivacyWindowQuillon>("PrivacyWindowQuillon");
    // The blocked objects are a vector of links, hence Links here. Their order in the scene is the
    // order in which they are opened.
    registry.Register<PrivacyPolicyManager>("PrivacyPolicyManager")
        .Field("_blockedObjects", Links(&PrivacyPolicyManager::_blockedObjects))
        .Field("_privacyWindowQuillon", Link(&PrivacyPolicyManager::_privacyWindowQuillon))
        .Field("_agePopup", Link(&PrivacyPolicyManager::_agePopup));
    // These are the tuning values; the header's initial values, such as sizes from 450 to 768, are
    // the starting point before a scene sets its own. Aspect is public too but is not registered,
    // since it comes from the screen at start.
    registry.Register<PinchToZoomCamera>("PinchToZoomCamera")
        .Field("_camera", Link(&PinchToZoomCamera::_camera))
        .Field("_zoomOutMin", &PinchToZoomCamera::_zoomOutMin)
        .Field("_zoomOutMax", &PinchToZoomCamera::_zoomOutMax)
        .Field("_scrollSpeed", &PinchToZoomCamera::_scrollSpeed)
        .Field("_zoomSpeed", &PinchToZoomCamera::_zoomSpeed)
        .Field("Duration", &PinchToZoomCamera::Duration)
        .Field("_shadowObject", Link(&PinchToZoomCamera::_shadowObject))
        .Field("MaxSwipeDetectTime", &PinchToZoomCamera::MaxSwipeDetectTime)
        .Field("SwipeTime", &PinchToZoomCamera::SwipeTime)
        .Field("MinSwipeDistance", &PinchToZoomCamera::MinSwipeDistance);
    registry.Register<AgeConsentWindow>("AgeConsentWindow")
        .Field("_gate", Link(&AgeConsentWindow::_gate))
        .Field("_ageField", Link(&AgeConsentWindow::_ageField))
        .Field("_okButton", Link(&AgeConsentWindow::_okButton))
        .Field("_termsButton", Link(&AgeConsentWindow::_termsButton))
        .Field("_privacyButton", Link(&AgeConsentWindow::_privacyButton))
        .Field("_hint", Link(&AgeConsentWindow::_hint));
    // Anyone calling RegisterPrivacyCameraComponents should not call this one as well, or the
    // platform types would be registered twice.
    RegisterPlatformComponents(registry);
}

void RegisterPlatformComponents(engine::ComponentRegistry& registry)
{
    // The markers down to GoogleAndAppStoreOnly need no fields: the kind is fixed by the C++ type,
    // so the registered name alone selects the behaviour.
    registry.Register<AdOnly>("AdOnly");
    registry.Register<AnalyticsOnly>("AnalyticsOnly");
    registry.Register<AnalyticsDisableOnly>("AnalyticsDisableOnly");
    registry.Register<AppleOnly>("AppleOnly");
    registry.Register<CollectorsEditorOnly>("CollectorsEditorOnly");
    registry.Register<DesktopOnly>("DesktopOnly");
    registry.Register<MacOnly>("MacOnly");
    registry.Register<MobileOnly>("MobileOnly");
    registry.Register<StandardEditorOnly>("StandardEditorOnly");
    registry.Register<GoogleAndAppStoreOnly>("GoogleAndAppStoreOnly");
    // Only the settings are registered. The offset and the last safe area are public as well, but
    // Start and SafeAreaUpdate work them out while the game runs.
    registry.Register<GamesQuillonLink>("GamesQuillonLink")
        .Field("_googlePlayLink", &GamesQuillonLink::_googlePlayLink)
        .Field("_safeAreaFix", &GamesQuillonLink::_safeAreaFix)
        .Field("_buttonOnLeftSide", &GamesQuillonLink::_buttonOnLeftSide);
    registry.Register<RateUsWindow>("RateUsWindow")
        .Field("_inputField", Link(&RateUsWindow::_inputField))
        .Field("_email", &RateUsWindow::_email)
        .Field("_rateButton", Link(&RateUsWindow::_rateButton))
        .Field("_sendButton", Link(&RateUsWindow::_sendButton))
        .Field("_closeButton", Link(&RateUsWindow::_closeButton));
    // Both levels go to ShouldShow together with the player's last passed level when the trigger
    // is enabled.
    registry.Register<RateUsTrigger>("RateUsTrigger")
        .Field("_rateUsWindow", Link(&RateUsTrigger::_rateUsWindow))
        .Field("_rateUsShowLevelFirst", &RateUsTrigger::_rateUsShowLevelFirst)
        .Field("_rateUsShowLevelSecond", &RateUsTrigger::_rateUsShowLevelSecond);
}

}  // namespace game::services
