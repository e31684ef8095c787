/*
 * Takes the player's typed age from raw text to an answer for the gate: each change of the field
 * is filtered down to digits, and OK parses the text again and passes a valid age on. A refusal at
 * either step shows the hint, and the next edit or re-enabling hides it.
 */
#include "game/services/ConsentWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/foundation/WindowHelpers.h"
#include "game/services/PrivacyPolicyManager.h"
#include "game/services/StoreLinks.h"
#include "game/services/UrlOpener.h"

namespace game::services
{

std::optional<int> AgeConsentWindow::ParseAge(std::string_view text)
{
    // The length limit also bounds the sum below: three digits give at most 999, so the int cannot
    // overflow.
    if (text.empty() || text.size() > MAX_AGE_DIGITS)
    {
        return std::nullopt;
    }
    int age = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        // For "42" the value goes 0, 4, 42; leading zeros are accepted, so "007" gives 7.
        age = age * 10 + (c - '0');
    }
    if (age > PrivacyPolicyManager::MAX_AGE)
    {
        return std::nullopt;
    }
    return age;
}

std::string AgeConsentWindow::DigitsOnly(std::string_view text)
{
    std::string digits;
    for (const char c : text)
    {
        // Later digits are dropped once the limit is reached: "1a2b34" becomes "123".
        if (c >= '0' && c <= '9' && digits.size() < MAX_AGE_DIGITS)
        {
            digits.push_back(c);
        }
    }
    return digits;
}

void AgeConsentWindow::Awake()
{
    foundation::BindButton(*this, _okButton, [this] { Submit(); });
    foundation::BindButton(*this, _termsButton, [this] { OpenTerms(); });
    foundation::BindButton(*this, _privacyButton, [this] { OpenPrivacy(); });
    if (engine::InputField* field = _ageField.Get(*this))
    {
        // Letters and signs never reach the field, and the digits are counted after they are
        // picked out: the age is a whole number of years.
        field->CharacterLimit = 0;
        field->OnValueChanged.Add(
            [this, field](const std::string& value)
            {
                SetHintShown(false);
                std::string digits = DigitsOnly(value);
                if (digits != value)
                {
                    // Written without notifying, or the correction would call this handler again.
                    field->SetTextWithoutNotify(std::move(digits));
                }
            },
            this);
    }
}

void AgeConsentWindow::OnEnable()
{
    SetHintShown(false);
}

void AgeConsentWindow::OnDestroy()
{
    if (engine::InputField* field = _ageField.Get(*this))
    {
        field->OnValueChanged.RemoveAll(this);
    }
}

void AgeConsentWindow::SetHintShown(bool shown)
{
    if (engine::GameObject* hint = _hint.Get(*this))
    {
        hint->SetActive(shown);
    }
}

void AgeConsentWindow::Submit()
{
    engine::InputField* field = _ageField.Get(*this);
    const std::optional<int> age = ParseAge(field != nullptr ? field->GetText() : std::string());
    PrivacyPolicyManager* gate = _gate.Get(*this);
    // The order matters: the gate is asked only when the age parsed and the gate exists. A missing
    // field reads as empty text and ends here too.
    if (!age || gate == nullptr || !gate->OnAgeAnswered(*age))
    {
        SetHintShown(true);
    }
}

void AgeConsentWindow::OpenTerms()
{
    static_cast<void>(OpenLink(UrlOpenerOf(world()), "url1"));
}

void AgeConsentWindow::OpenPrivacy()
{
    static_cast<void>(OpenLink(UrlOpenerOf(world()), "url2"));
}

}  // namespace game::services
