#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ComponentLink.h"

#include <vector>

namespace engine
{
class World;
}  // namespace engine

namespace game::services
{

// The advertising side's privacy-law flags, set from the player's age, and whether it was started.
struct AdPrivacy
{
    bool Coppa = false;
    bool Gdpr = false;
    bool Ccpa = false;
    bool Initialized = false;

    // The flags of the running world.
    [[nodiscard]] static AdPrivacy& I();
};

// The game's own privacy window: its agree control raises OnAccept.
class PrivacyWindowQuillon final : public engine::Component
{
public:
    engine::Event<> OnAccept;

    void Agree() { OnAccept(); }
};

// The consent gate of a scene: keeps its blocked objects inactive until the player has answered
// the age and consent window once; later launches open them at once.
class PrivacyPolicyManager final : public engine::Component
{
public:
    static constexpr const char* PrivacyAcceptedKey = "PrivacyAcceptedKey";
    // Ages the consent window accepts.
    static constexpr int MAX_AGE = 130;

    std::vector<engine::ComponentLink<engine::GameObject>> _blockedObjects;
    engine::ComponentLink<PrivacyWindowQuillon> _privacyWindowQuillon;
    // The age and consent window.
    engine::ComponentLink<engine::GameObject> _agePopup;

    // True once the player answered (stored under PrivacyAcceptedKey).
    [[nodiscard]] static bool Accepted(const engine::World& world);

    void ShowPrivacyWindow() { ShowAdPrivacy(); }

    void ShowAdPrivacy();
    void ShowQuillonPrivacy();
    // Stores the answer, then opens every blocked object in list order.
    void UnlockBlockedObjects();
    // The age window's answer in whole years; false (nothing changes) for an age out of range.
    bool OnAgeAnswered(int age);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAccepted(bool value);
};

}  // namespace game::services
