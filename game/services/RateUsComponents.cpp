/*
 * Offers the rate-us window at chosen levels and passes the player's answer on to RateUs. Offer
 * builds a new RateUs for each call from the preferences and the URL opener, so the components
 * keep no answer of their own. Each button handler reports its choice first and then hides the
 * window.
 */
#include "game/services/RateUsComponents.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/InputField.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/services/UrlOpener.h"

namespace game::services
{

void RateUsWindow::Awake()
{
    foundation::BindButton(*this, _rateButton, [this] { OpenStore(); });
    foundation::BindButton(*this, _sendButton, [this] { SendEmail(); });
    foundation::BindButton(*this, _closeButton, [this] { Close(); });
}

RateUs RateUsWindow::Offer()
{
    auto* preferences = world().Service<engine::Preferences>();
    // The pointer is dereferenced on the next line, so the preferences service must exist before
    // anything here asks for an offer.
    CW_ASSERT(preferences != nullptr, "the rate-us window needs the preferences store");
    return RateUs(*preferences, UrlOpenerOf(world()));
}

bool RateUsWindow::Answered()
{
    return Offer().Answered();
}

void RateUsWindow::ShowRateUs()
{
    // Works both ways: an offer already answered hides the window even if it was visible.
    gameObject().SetActive(!Answered());
}

void RateUsWindow::OpenStore()
{
    Offer().OpenStore();
    gameObject().SetActive(false);
}

void RateUsWindow::SendEmail()
{
    const engine::InputField* field = _inputField.Get(*this);
    // With no input field linked, the message text is empty.
    Offer().SendEmail(field != nullptr ? field->GetText() : std::string(), _email);
    gameObject().SetActive(false);
}

void RateUsWindow::Close()
{
    Offer().Close();
    gameObject().SetActive(false);
}

void RateUsTrigger::OnEnable()
{
    RateUsWindow* window = _rateUsWindow.Get(*this);
    // Stops before the progress is read when no profile is selected.
    if (window == nullptr || foundation::PlayerProfileManager::I().CurrentProfileName().empty())
    {
        return;
    }
    const int progress = foundation::UserData::I().GetLastLevelPassed();
    if (window->Offer().ShouldShow(progress, _rateUsShowLevelFirst, _rateUsShowLevelSecond))
    {
        window->ShowRateUs();
    }
}

}  // namespace game::services
