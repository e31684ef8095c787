/*
 * Holds a scene's blocked objects back until consent is stored in the preferences. Awake either
 * unlocks them at once, when an earlier answer is found, or shows the age popup. A valid age and
 * the privacy window's OnAccept both end in UnlockBlockedObjects, which stores the answer and
 * activates the objects.
 */
#include "game/services/PrivacyPolicyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/foundation/PerRun.h"

namespace game::services
{

namespace
{
// Declared but never defined: it is only a template argument that sets this PerRun instantiation
// apart from others.
struct AdPrivacyTag;
}  // namespace

AdPrivacy& AdPrivacy::I()
{
    return foundation::PerRun<AdPrivacyTag, AdPrivacy>();
}

bool PrivacyPolicyManager::Accepted(const engine::World& world)
{
    const auto* preferences = world.Service<engine::Preferences>();
    // With no preferences service the answer counts as not given, so the popup is shown.
    return preferences != nullptr && preferences->GetInt(PrivacyAcceptedKey) > 0;
}

void PrivacyPolicyManager::SetAccepted(bool value)
{
    auto* preferences = world().Service<engine::Preferences>();
    if (preferences == nullptr)
    {
        return;
    }
    preferences->SetInt(PrivacyAcceptedKey, value ? 1 : 0);
    if (!preferences->Save().Ok())
    {
        engine::log::Warning("Privacy: the consent answer could not be saved");
    }
}

void PrivacyPolicyManager::Awake()
{
    if (Accepted(world()))
    {
        UnlockBlockedObjects();
    }
    else
    {
        ShowAdPrivacy();
    }
    if (PrivacyWindowQuillon* window = _privacyWindowQuillon.Get(*this))
    {
        window->OnAccept.Add([this] { UnlockBlockedObjects(); }, this);
    }
}

void PrivacyPolicyManager::OnDestroy()
{
    if (PrivacyWindowQuillon* window = _privacyWindowQuillon.Get(*this))
    {
        window->OnAccept.RemoveAll(this);
    }
}

void PrivacyPolicyManager::ShowAdPrivacy()
{
    if (engine::GameObject* popup = _agePopup.Get(*this))
    {
        popup->SetActive(true);
    }
}

void PrivacyPolicyManager::ShowQuillonPrivacy()
{
    if (PrivacyWindowQuillon* window = _privacyWindowQuillon.Get(*this))
    {
        window->gameObject().SetActive(true);
    }
}

void PrivacyPolicyManager::UnlockBlockedObjects()
{
    // On a launch that was already accepted this writes the same 1 again. A failed save only logs
    // a warning, and the objects below still open for this session.
    SetAccepted(true);
    for (auto& link : _blockedObjects)
    {
        if (engine::GameObject* blocked = link.Get(*this))
        {
            blocked->SetActive(true);
        }
    }
}

bool PrivacyPolicyManager::OnAgeAnswered(int age)
{
    if (age < 0 || age > MAX_AGE)
    {
        return false;
    }
    AdPrivacy& flags = AdPrivacy::I();
    // The ranges overlap: age 12 sets Coppa and Ccpa, 13 to 15 set Ccpa alone, and 16 or more sets
    // Gdpr alone. The flags are filled before the unlock below, so objects that wake there can
    // already read them.
    flags.Coppa = age < 13;
    flags.Gdpr = age > 15;
    flags.Ccpa = age < 16;
    flags.Initialized = true;
    if (engine::GameObject* popup = _agePopup.Get(*this))
    {
        popup->SetActive(false);
    }
    UnlockBlockedObjects();
    return true;
}

}  // namespace game::services
