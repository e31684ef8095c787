/*
 * Drives the main menu from the covered start until another scene loads or the game quits. DoAwake
 * wires the buttons and the language event; Start then runs a routine that waits for the settings,
 * uncovers the scene, slides the buttons in and asks for a name when no profile is current. Names
 * come back through events of the shared name window, so handlers go on before it opens and come
 * off on either outcome. The current player is held by PlayerProfileManager, and the welcome label
 * is filled from there. Play and a confirmed exit slide the buttons out before they act.
 */
#include "game/frontend/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/AwardScreenManager.h"
#include "game/frontend/PanelEnterName.h"
#include "game/frontend/PanelSelectPlayer.h"
#include "game/hud/PanelYesNo.h"

namespace game::frontend
{

namespace
{
using foundation::LocalizationManager;
using foundation::PlayerProfileManager;
using foundation::TransitionManager;

// A link that resolves to nothing is skipped, so the scene may leave the object out.
void SetShown(const engine::Component& holder, engine::ComponentLink<engine::GameObject>& link, bool shown)
{
    if (engine::GameObject* object = link.Get(holder))
    {
        object->SetActive(shown);
    }
}
}  // namespace

// Copies the text between markers and puts the value in place of each one. "Hi {0}, {0}!" with
// "Ann" finds markers at 3 and 8 and gives "Hi Ann, Ann!"; a text without a marker comes back
// unchanged.
std::string MenuManager::FormatArg0(std::string_view text, std::string_view value)
{
    constexpr std::string_view MARK = "{0}";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(MARK); at != std::string_view::npos; at = text.find(MARK, from))
    {
        out.append(text.substr(from, at - from));
        out.append(value);
        // The search goes on behind the marker in the source text, not in the output, so a value
        // that itself contains "{0}" is not expanded again.
        from = at + MARK.size();
    }
    out.append(text.substr(from));
    return out;
}

void MenuManager::DoAwake()
{
    foundation::BindButton(*this, playButton, [this] { Play(); });
    foundation::BindButton(*this, trophiesButton, [this] { Trophies(); });
    foundation::BindButton(*this, playersButton, [this] { ChangePlayer(); });
    foundation::BindButton(*this, extrasButtonClick, [this] { Extras(); });
    foundation::BindButton(*this, settingsButton, [this] { Settings(); });
    foundation::BindButton(*this, creditsButton, [this] { Credits(); });
    foundation::BindButton(*this, exitButton, [this] { Exit(); });
    // The store reads its settings file when it is first used.
    static_cast<void>(PlayerProfileManager::I());
    // The handler captures this menu, so the returned id is kept for DoDestroy to take the handler
    // off again.
    m_languageSubscription =
        LocalizationManager::I().OnLanguageLoaded.Add([this] { UpdateWelcomeLabel(); }, this);
    UpdateWelcomeLabel();
}

void MenuManager::DoDestroy()
{
    // The Inited check covers a teardown in which the localization manager is already gone.
    if (m_languageSubscription && LocalizationManager::Inited())
    {
        LocalizationManager::I().OnLanguageLoaded.Remove(*m_languageSubscription);
    }
    m_languageSubscription.reset();
    DetachNameHandlers();
}

void MenuManager::Start()
{
    StartRoutine(StartUp());
}

engine::Routine MenuManager::StartUp()
{
    foundation::FadeManager::I().ForceFadeIn();
    // The copyright and the trophies switch come from the start-up settings: a menu reached
    // without the splash waits for them under the cover.
    co_await engine::WaitUntil([]() { return foundation::ProjectSettings::I().isInit; });
    const foundation::ProjectSettings& settings = foundation::ProjectSettings::I();
    if (engine::Text* copyright = copyrightText.Get(*this))
    {
        copyright->Content = settings.copyright;
    }
    SetShown(*this, buttonTrophy, settings.isTrophiesEnabled);
    SetShown(*this, extrasButton, true);
    UpdateWelcomeLabel();
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    co_await foundation::FadeManager::I().FadeOut(2.0F);
    PlayTweeners(tweeners, *this, true);
    co_await engine::WaitSeconds(NAME_WINDOW_DELAY);
    // Set before the name window opens: a menu that reports ready may still be waiting for its
    // first player.
    m_ready = true;
    if (PlayerProfileManager::I().CurrentProfileName().empty())
    {
        // Opened without cancel, and a success stays in the menu; Play passes true for both
        // instead.
        AskName(false, false);
    }
}

// Hides the label's whole object while no profile is current. The localized pattern is fetched on
// each call, so the same method serves a language change and a change of player.
void MenuManager::UpdateWelcomeLabel()
{
    engine::Text* label = welcomeLabel.Get(*this);
    if (label == nullptr)
    {
        return;
    }
    const std::string& name = PlayerProfileManager::I().CurrentProfileName();
    label->gameObject().SetActive(!name.empty());
    if (!name.empty())
    {
        label->Content = FormatArg0(LocalizationManager::GetLocalizedString(WELCOME_KEY), name);
    }
}

// Null when there is no window manager, no such window or no name component on it; callers then do
// nothing.
PanelEnterName* MenuManager::NameWindow()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(PanelEnterName::WINDOW_NAME);
    return window != nullptr ? window->GetComponent<PanelEnterName>() : nullptr;
}

// Attaches exactly one of the two success handlers plus the close handler, then resets and opens
// the window. The handlers must be in place before the window can answer.
void MenuManager::AskName(bool cancel, bool play)
{
    PanelEnterName* window = NameWindow();
    if (window == nullptr)
    {
        return;
    }
    // Drops handlers left from an earlier opening, so one entered name is not handled twice.
    DetachNameHandlers();
    if (play)
    {
        window->OnEnterNameSuccess.Add([this](const std::string& name) { OnEnterNameSuccessAndPlay(name); },
                                       this);
    }
    else
    {
        window->OnEnterNameSuccess.Add([this](const std::string& name) { OnEnterNameSuccess(name); }, this);
    }
    window->OnEnterNameClose.Add([this] { OnEnterNameClose(); }, this);
    m_nameHandlersAttached = true;
    window->Init(cancel);
    foundation::OpenWindow(PanelEnterName::WINDOW_NAME);
    // Only a shown field takes the focus: the player can type at once.
    window->SetFocusOnInputField();
}

void MenuManager::DetachNameHandlers()
{
    if (!m_nameHandlersAttached)
    {
        return;
    }
    // Cleared before the lookup, so the flag is right even when the window no longer exists.
    m_nameHandlersAttached = false;
    if (PanelEnterName* window = NameWindow())
    {
        window->OnEnterNameSuccess.RemoveLast(this);
        window->OnEnterNameClose.RemoveLast(this);
    }
}

// Checks for a taken name first, since creating comes with a new current player and starting gems.
// Both refusals leave the current profile as it was and show their own message.
bool MenuManager::CreatePlayer(const std::string& name)
{
    PlayerProfileManager& store = PlayerProfileManager::I();
    if (store.PlayerExist(name))
    {
        ShowCommonMessage(PLAYER_EXIST_KEY);
        return false;
    }
    store.CreateProfile(name);
    // The outcome of the creation is read back from the store: if the name is still unknown, the
    // profile was not made.
    if (!store.PlayerExist(name))
    {
        ShowCommonMessage(PanelEnterName::NAME_NOT_ALLOWED_KEY);
        return false;
    }
    // The gem call below names no player, so the new profile has to be current by then. Saving
    // comes last so that it covers the selection and the gems.
    store.SetCurrentProfile(name, false);
    foundation::UserData::I().SetSlotPrizeValue(foundation::SlotPrizeType::Gem, NEW_PLAYER_GEMS);
    // A failed write is reported by the store and told to the player by the scene.
    static_cast<void>(store.SaveAll());
    return true;
}

void MenuManager::OnEnterNameSuccess(const std::string& profileName)
{
    DetachNameHandlers();
    // The result can be dropped because CreatePlayer has already shown the reason for a refusal.
    static_cast<void>(CreatePlayer(profileName));
    UpdateWelcomeLabel();
}

void MenuManager::OnEnterNameSuccessAndPlay(const std::string& profileName)
{
    // Play checks the current profile itself. If the name was refused there is still no player, so
    // it opens the name window again instead of loading the map.
    OnEnterNameSuccess(profileName);
    Play();
}

void MenuManager::OnEnterNameClose()
{
    DetachNameHandlers();
}

void MenuManager::Play()
{
    if (PlayerProfileManager::I().CurrentProfileName().empty())
    {
        AskName(true, true);
        return;
    }
    if (m_leaving)
    {
        return;
    }
    // Stays set for the rest of this menu's life, so further presses while the buttons slide out
    // do not start a second load.
    m_leaving = true;
    StartRoutine(IEWaitButtonsHide([] { TransitionManager::I().LoadMap(); }));
}

void MenuManager::Exit()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(hud::PanelYesNo::WINDOW_NAME);
    auto* confirm = window != nullptr ? window->GetComponent<hud::PanelYesNo>() : nullptr;
    if (confirm == nullptr)
    {
        return;
    }
    confirm->Init(LocalizationManager::GetLocalizedString(CONFIRM_EXIT_KEY));
    // The yes/no window is shared and may be asked for repeatedly; removing this menu's handler
    // before adding it keeps one answer from running it twice.
    confirm->OnResultClose.RemoveLast(this);
    confirm->OnResultClose.Add([this](bool result) { OnResultExit(result); }, this);
    foundation::OpenWindow(hud::PanelYesNo::WINDOW_NAME);
}

void MenuManager::OnResultExit(bool result)
{
    if (foundation::KSW_BaseWindow* window =
            foundation::KSW_WindowManager::I().GetWindow(hud::PanelYesNo::WINDOW_NAME))
    {
        if (auto* confirm = window->GetComponent<hud::PanelYesNo>())
        {
            // Taken off for either answer, because the player list puts its own questions through
            // the same window.
            confirm->OnResultClose.RemoveLast(this);
        }
    }
    if (result)
    {
        StartRoutine(IEWaitButtonsHide([this] { world().RequestQuit(); }));
    }
}

void MenuManager::Trophies()
{
    // A static flag outlives this scene, so it is set on this way in, before the trophies scene is
    // requested.
    AwardScreenManager::IsOpenedFromMap = false;
    TransitionManager::I().LoadTrophies();
}

void MenuManager::Credits()
{
    foundation::OpenWindow(PanelCredits::WINDOW_NAME);
}

void MenuManager::Settings()
{
    foundation::OpenWindow("PanelSettings");
}

void MenuManager::ChangePlayer()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(PanelSelectPlayer::WINDOW_NAME);
    if (auto* list = window != nullptr ? window->GetComponent<PanelSelectPlayer>() : nullptr)
    {
        // The slots are refilled before the window is shown, so it does not open with an outdated
        // list.
        list->Init();
        foundation::OpenWindow(PanelSelectPlayer::WINDOW_NAME);
    }
}

void MenuManager::Extras()
{
    foundation::OpenWindow(PanelExtras::WINDOW_NAME);
}

// The callback is taken by value because the routine suspends: its copy lives in the coroutine
// frame until the wait is over, whereas a reference could outlive the caller's temporary.
engine::Routine MenuManager::IEWaitButtonsHide(std::function<void()> callback)
{
    // PlayTweeners returns how long the movement takes, and that is the time waited before the
    // callback.
    const float duration = PlayTweeners(tweeners, *this, false);
    co_await engine::WaitSeconds(duration);
    callback();
}

}  // namespace game::frontend
