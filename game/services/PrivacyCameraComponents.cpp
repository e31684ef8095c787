#include "game/services/PrivacyCameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PinchToZoomCamera.h"
#include "game/services/PrivacyComponents.h"
#include "game/services/PrivacyPolicyManager.h"

#include <nlohmann/json.hpp>

namespace game::services
{

using foundation::Link;
using foundation::Links;

void RegisterPrivacyCameraComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AnalyticsManager>("AnalyticsManager")
        .Field("autoLevelStartedAnalytics", &AnalyticsManager::autoLevelStartedAnalytics);
    registry.Register<SendEventOnEnable>("SendEventOnEnable")
        .Field("_sendEvent",
               std::function<void(SendEventOnEnable&, const nlohmann::json&)>(
                   [](SendEventOnEnable& component, const nlohmann::json& value)
                   { component._sendEvent = static_cast<SendEventOnEnable::Events>(value.get<int>()); }));
    registry.Register<DataPrivacyWindow>("DataPrivacyWindow");
    registry.Register<DataPrivacyButton>("DataPrivacyButton")
        .Field("_dataPrivacyWindow", Link(&DataPrivacyButton::_dataPrivacyWindow))
        .Field("_button", Link(&DataPrivacyButton::_button));
    registry.Register<PrivacyWindowQuillon>("PrivacyWindowQuillon");
    registry.Register<PrivacyPolicyManager>("PrivacyPolicyManager")
        .Field("_blockedObjects", Links(&PrivacyPolicyManager::_blockedObjects))
        .Field("_privacyWindowQuillon", Link(&PrivacyPolicyManager::_privacyWindowQuillon))
        .Field("_agePopup", Link(&PrivacyPolicyManager::_agePopup));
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
}

}  // namespace game::services
