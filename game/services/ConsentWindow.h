#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class InputField;
}  // namespace engine

namespace game::services
{

class PrivacyPolicyManager;

// The age and consent window shown on the first launch: the player types an age (digits only)
// and confirms it; the terms and privacy pages open from its two links. A missing or impossible
// age keeps the window open with a hint.
class AgeConsentWindow final : public engine::Component
{
public:
    static constexpr int MAX_AGE_DIGITS = 3;

    engine::ComponentLink<PrivacyPolicyManager> _gate;
    engine::ComponentLink<engine::InputField> _ageField;
    engine::ComponentLink<engine::Button> _okButton;
    engine::ComponentLink<engine::Button> _termsButton;
    engine::ComponentLink<engine::Button> _privacyButton;
    // Shown while the typed age is refused.
    engine::ComponentLink<engine::GameObject> _hint;

    // The whole years of a typed age; none for an empty text or one out of range.
    [[nodiscard]] static std::optional<int> ParseAge(std::string_view text);
    // Only the digits of a typed text, at most MAX_AGE_DIGITS of them.
    [[nodiscard]] static std::string DigitsOnly(std::string_view text);

    // The OK button: answers the gate with the typed age.
    void Submit();
    void OpenTerms();
    void OpenPrivacy();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetHintShown(bool shown);
};

}  // namespace game::services
