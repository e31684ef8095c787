/*
 * Points arrows at both ends of a portal pair and shows a hint when a portal reports its
 * activation, until enough hints have closed. The constructor ties the handler to the notification
 * and Launch starts observing it.
 */
#include "game/hud/Tutorial_06.h"

#include "engine/core/GameObject.h"
#include "game/foundation/NotificationCenter.h"
#include "game/foundation/ResourceManager.h"
#include "game/objects/PortalObject.h"

#include <string>

namespace game::hud
{

Tutorial_06::Tutorial_06()
{
    SetNotificationHandler(std::string(PORTAL_ACTIVATED),
                           [this](const foundation::Notification& notif) { OnPortalActivated(notif); });
}

void Tutorial_06::Launch()
{
    isOn = true;
    StartObserveEvent(std::string(PORTAL_ACTIVATED));
}

void Tutorial_06::OnPortalActivated(const foundation::Notification& notif)
{
    const auto* portal = dynamic_cast<const objects::PortalObject*>(notif.sender.live());
    const objects::PortalObject* mirror = portal != nullptr ? portal->Mirror() : nullptr;
    // Covers a sender that is gone or is no portal as well as a portal without a twin, so both
    // pointers are valid below.
    if (mirror == nullptr)
    {
        Fail("mirror portal");
        return;
    }
    ArrowOn(*portal, ArrowSide::LeftBot);
    ArrowOn(*mirror, ArrowSide::LeftBot);
    const bool blue = foundation::ResourceManager::ToLower(portal->gameObject().Name()).find("blueportal")
                      != std::string::npos;
    ShowHint(
        "", "hint_6_1", [this] { OnHintClosed(); }, true, HINT_SECONDS, blue ? BLUE_HINT_Y : HINT_Y);
}

void Tutorial_06::OnHintClosed()
{
    HideArrows();
    // Counted on closing, so an activation that failed above does not use up a showing.
    ++countActivate;
    if (countActivate >= ACTIVATIONS_SHOWN)
    {
        StopObserveEvent(std::string(PORTAL_ACTIVATED));
        StopTutorial();
    }
}

}  // namespace game::hud
