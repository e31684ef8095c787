#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"
#include "game/services/StoreLinks.h"

#include <string>

namespace engine
{
class Button;
class InputField;
}  // namespace engine

namespace game::services
{

// The rate-us window: rate opens the game's store page, send mails the typed message, later
// closes it; any of the three ends the offer for good.
class RateUsWindow final : public engine::Component
{
public:
    static constexpr std::string_view RateUsPrefsKey = RateUs::RateUsPrefsKey;

    engine::ComponentLink<engine::InputField> _inputField;
    std::string _email = std::string(links::SupportMail);
    engine::ComponentLink<engine::Button> _rateButton;
    engine::ComponentLink<engine::Button> _sendButton;
    engine::ComponentLink<engine::Button> _closeButton;

    // Shown while the offer was never answered, hidden once it was.
    void ShowRateUs();
    void OpenStore();
    void SendEmail();
    void Close();

    [[nodiscard]] bool Answered();
    // The offer's answer and actions in the running world's store and opener.
    [[nodiscard]] RateUs Offer();

protected:
    void Awake() override;
};

// On the campaign map: offers the rate-us window at two points of the campaign's progress.
class RateUsTrigger final : public engine::Component
{
public:
    engine::ComponentLink<RateUsWindow> _rateUsWindow;
    int _rateUsShowLevelFirst = RateUs::ShowLevelFirst;
    int _rateUsShowLevelSecond = RateUs::ShowLevelSecond;

protected:
    void OnEnable() override;
};

}  // namespace game::services
