/*
 * Runs the player list with its slots, and the credits and extras windows. A slot only reports its
 * clicks, passing itself along; the panel decides, changes the profile store, saves, and refreshes
 * the menu's label and, when the list itself changed, the slots. Adding, renaming and removing
 * need a second window, so the panel attaches handlers, remembers the name concerned in a request
 * field and finishes in the callback. The request field for renaming also tells the two uses of
 * the name window apart: empty means a new player.
 */
#include "game/frontend/PanelSelectPlayer.h"

#include "engine/core/GameObject.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/PanelEnterName.h"
#include "game/hud/PanelCommonOk.h"
#include "game/hud/PanelYesNo.h"

namespace game::frontend
{

namespace
{
using foundation::PlayerProfileManager;

void Show(const engine::Component& holder, engine::ComponentLink<engine::GameObject>& link, bool shown)
{
    if (engine::GameObject* object = link.Get(holder))
    {
        object->SetActive(shown);
    }
}

// Finds a window by name and returns its component of type T, or null when the manager, the window
// or the component is absent. Callers test that one result.
template <typename T>
T* WindowPart(std::string_view name)
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window = foundation::KSW_WindowManager::I().GetWindow(name);
    return window != nullptr ? window->GetComponent<T>() : nullptr;
}

// The list changes the current player behind the menu's back, so the label has to be told; without
// a menu in the scene nothing happens.
void RefreshMenu()
{
    if (MenuManager::Inited())
    {
        MenuManager::I().UpdateWelcomeLabel();
    }
}
}  // namespace

void ShowCommonMessage(std::string_view key)
{
    if (auto* message = WindowPart<hud::PanelCommonOk>(hud::PanelCommonOk::WINDOW_NAME))
    {
        message->Init(foundation::LocalizationManager::GetLocalizedString(key));
        foundation::OpenWindow(hud::PanelCommonOk::WINDOW_NAME);
    }
}

void ProfileItem::Awake()
{
    foundation::BindButton(*this, selectButton, [this] { OnButtonProfileClick(); });
    foundation::BindButton(*this, removeButton, [this] { OnButtonRemoveClick(); });
    foundation::BindButton(*this, addButton, [this] { OnButtonAddClick(); });
    foundation::BindButton(*this, renameButton, [this] { OnButtonRenameClick(); });
}

void ProfileItem::Init(const std::string& name, bool canAdd)
{
    if (engine::Text* text = profileNameText.Get(*this))
    {
        text->Content = name;
    }
    SetActiveButtonAdd(canAdd);
}

// The two pictures are always switched as opposites, so a slot shows one or the other.
void ProfileItem::SetActive(bool value)
{
    Show(*this, imageSelected, value);
    Show(*this, imageUnselected, !value);
}

void ProfileItem::SetActiveHolder(bool value)
{
    Show(*this, holder, value);
}

void ProfileItem::SetActiveButtonAdd(bool value)
{
    if (engine::Button* button = addButton.Get(*this))
    {
        button->gameObject().SetActive(value);
    }
}

void ProfileItem::OnButtonProfileClick()
{
    // The slot marks itself before raising the event; the panel's handler then unmarks the others
    // and leaves the sender alone.
    SetActive(true);
    OnButtonProfileClickEvent(*this);
}

void ProfileItem::OnButtonRemoveClick()
{
    OnButtonRemoveClickEvent(*this);
}

void ProfileItem::OnButtonAddClick()
{
    OnButtonAddClickEvent(*this);
}

void ProfileItem::OnButtonRenameClick()
{
    OnButtonRenameClickEvent(*this);
}

void PanelSelectPlayer::Awake()
{
    // Subscribed once here and not in Init, which runs again after every change of the list and
    // would otherwise add the handlers repeatedly.
    for (auto& link : profileItems)
    {
        if (ProfileItem* item = link.Get(*this))
        {
            item->OnButtonAddClickEvent.Add([this](ProfileItem& slot) { OnAddProfileEvent(slot); }, this);
            item->OnButtonRemoveClickEvent.Add([this](ProfileItem& slot) { OnRemoveProfileEvent(slot); },
                                               this);
            item->OnButtonProfileClickEvent.Add([this](ProfileItem& slot) { OnSelectProfileEvent(slot); },
                                                this);
            item->OnButtonRenameClickEvent.Add([this](ProfileItem& slot) { OnRenameProfileEvent(slot); },
                                               this);
        }
    }
    foundation::BindButton(*this, okButton, [this] { Ok(); });
}

// Maps profiles to slots by index. With two profiles, slots 0 and 1 show them, slot 2 offers the
// add button and later slots offer nothing. When there are as many profiles as slots, no add
// button is left.
void PanelSelectPlayer::Init()
{
    PlayerProfileManager& store = PlayerProfileManager::I();
    const auto& profiles = store.GetProfiles();
    for (std::size_t k = 0; k < profileItems.size(); ++k)
    {
        ProfileItem* item = profileItems[k].Get(*this);
        if (item == nullptr)
        {
            continue;
        }
        if (k < profiles.size())
        {
            item->gameObject().SetActive(true);
            item->SetActiveHolder(true);
            item->Init(profiles[k]->Name, false);
            // The handlers know the player by this copy of the name, so it has to be renewed
            // whenever the list changes.
            item->Profile = profiles[k]->Name;
            item->SetActive(profiles[k]->Name == store.CurrentProfileName());
        }
        else
        {
            item->Profile.clear();
            item->SetActiveHolder(false);
            item->SetActiveButtonAdd(k == profiles.size());
        }
    }
}

void PanelSelectPlayer::OnSelectProfileEvent(ProfileItem& item)
{
    for (auto& link : profileItems)
    {
        if (ProfileItem* slot = link.Get(*this); slot != nullptr && slot != &item)
        {
            slot->SetActive(false);
        }
    }
    PlayerProfileManager& store = PlayerProfileManager::I();
    // The new selection is stored and saved before the menu label is refreshed, because the label
    // reads the name from the store.
    store.SetCurrentProfile(item.Profile, false);
    static_cast<void>(store.SaveAll());
    RefreshMenu();
}

// Connects the shared name window to this panel and opens it with cancel allowed. The caller must
// have set or cleared the rename request before, since the success handler branches on it.
void PanelSelectPlayer::AttachNameHandlers()
{
    if (auto* window = WindowPart<PanelEnterName>(PanelEnterName::WINDOW_NAME))
    {
        // Keeps one handler of each kind when the window is asked for again without an answer in
        // between.
        DetachNameHandlers();
        window->OnEnterNameSuccess.Add([this](const std::string& name) { OnEnterNameSuccess(name); }, this);
        window->OnEnterNameClose.Add([this] { OnEnterNameClose(); }, this);
        window->Init(true);
        foundation::OpenWindow(PanelEnterName::WINDOW_NAME);
        window->SetFocusOnInputField();
    }
}

void PanelSelectPlayer::DetachNameHandlers()
{
    if (auto* window = WindowPart<PanelEnterName>(PanelEnterName::WINDOW_NAME))
    {
        window->OnEnterNameSuccess.RemoveLast(this);
        window->OnEnterNameClose.RemoveLast(this);
    }
}

void PanelSelectPlayer::OnAddProfileEvent(ProfileItem& /*item*/)
{
    // Cleared explicitly, so an old rename request cannot turn this new player into a rename.
    requestRenamePlayer.clear();
    AttachNameHandlers();
}

void PanelSelectPlayer::OnRenameProfileEvent(ProfileItem& item)
{
    requestRenamePlayer = item.Profile;
    AttachNameHandlers();
}

void PanelSelectPlayer::OnEnterNameSuccess(const std::string& name)
{
    DetachNameHandlers();
    // A pending request means the name belongs to an existing player. Otherwise CreatePlayer does
    // the work and shows its own message on failure, so the list is rebuilt on success only.
    if (!requestRenamePlayer.empty())
    {
        Rename(name);
        return;
    }
    if (MenuManager::CreatePlayer(name))
    {
        PlayersChanged();
    }
}

void PanelSelectPlayer::Rename(const std::string& newName)
{
    // Takes the old name and empties the request in one step, so each return below leaves no
    // rename pending.
    const std::string oldName = std::exchange(requestRenamePlayer, std::string());
    PlayerProfileManager& store = PlayerProfileManager::I();
    // Has to come before the existence test, which would find the player's own name and report it
    // as taken.
    if (newName == oldName)
    {
        return;
    }
    if (store.PlayerExist(newName))
    {
        ShowCommonMessage(MenuManager::PLAYER_EXIST_KEY);
        return;
    }
    store.RenameProfile(oldName, newName);
    // Success is judged by looking the new name up: if the store does not know it, the rename did
    // not happen, and nothing is saved.
    if (!store.PlayerExist(newName))
    {
        ShowCommonMessage(RENAME_FAILED_KEY);
        return;
    }
    static_cast<void>(store.SaveAll());
    PlayersChanged();
}

void PanelSelectPlayer::OnEnterNameClose()
{
    DetachNameHandlers();
    // Giving up the name window also drops the rename; otherwise its target would stay remembered.
    requestRenamePlayer.clear();
}

void PanelSelectPlayer::OnRemoveProfileEvent(ProfileItem& item)
{
    // The list must keep at least one player, so the question is not even asked for the last one.
    if (PlayerProfileManager::I().GetProfiles().size() <= 1)
    {
        ShowCommonMessage(CANT_REMOVE_LAST_KEY);
        return;
    }
    auto* confirm = WindowPart<hud::PanelYesNo>(hud::PanelYesNo::WINDOW_NAME);
    if (confirm == nullptr)
    {
        return;
    }
    // Remembered by name, because the answer arrives later and carries only yes or no.
    requestRemovePlayer = item.Profile;
    confirm->Init(foundation::LocalizationManager::GetLocalizedString(REMOVE_WARNING_KEY));
    // Removing first keeps a single handler when the question is opened repeatedly; one answer
    // must not delete twice.
    confirm->OnResultClose.RemoveLast(this);
    confirm->OnResultClose.Add([this](bool result) { OnResultRemoveProfileClose(result); }, this);
    foundation::OpenWindow(hud::PanelYesNo::WINDOW_NAME);
}

void PanelSelectPlayer::OnResultRemoveProfileClose(bool result)
{
    if (auto* confirm = WindowPart<hud::PanelYesNo>(hud::PanelYesNo::WINDOW_NAME))
    {
        confirm->OnResultClose.RemoveLast(this);
    }
    // Emptied for "no" as well, so a later answer cannot act on an old request.
    const std::string name = std::exchange(requestRemovePlayer, std::string());
    if (!result || name.empty())
    {
        return;
    }
    PlayerProfileManager& store = PlayerProfileManager::I();
    store.DeleteProfile(name);
    if (!store.GetProfiles().empty())
    {
        // After a deletion the last profile in the list becomes current, whichever player was
        // removed. With A, B and C, removing C selects B and removing A selects C.
        store.SetCurrentProfile(store.GetProfiles().back()->Name, false);
    }
    static_cast<void>(store.SaveAll());
    PlayersChanged();
}

void PanelSelectPlayer::PlayersChanged()
{
    // Called once the store holds its final state, as both the label and the slots are filled from
    // it.
    RefreshMenu();
    Init();
}

void PanelSelectPlayer::Ok()
{
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelCredits::Awake()
{
    foundation::BindButton(*this, closeButton, [this] { Close(); });
}

void PanelCredits::Close()
{
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelExtras::Awake()
{
    foundation::BindButton(*this, campaignButton, [this] { AdditionalCampaign(); });
    foundation::BindButton(*this, conceptsButton, [this] { Concepts(); });
    foundation::BindButton(*this, soundtracksButton, [this] { Soundtracks(); });
    foundation::BindButton(*this, okButton, [this] { Ok(); });
}

void PanelExtras::AdditionalCampaign()
{
    // Without a player nothing is passed: the campaign is locked, and no profile value is asked.
    const bool open = !PlayerProfileManager::I().CurrentProfileName().empty()
                      && foundation::UserData::I().GetLastLevelPassed() > 50;
    // The comparison is strict: with 50 as the last level passed the campaign stays locked, and 51
    // opens it.
    if (open)
    {
        // Records the menu as the scene this visit came from, and does so before the load is
        // requested.
        foundation::TransitionManager::I().SceneToMapExtraID = foundation::TransitionManager::ID_SCENE_MENU;
        foundation::TransitionManager::I().LoadMapExtra();
        return;
    }
    // The message sits in a window of its own, so it can stay up while the extras window closes.
    ShowCommonMessage(CAMPAIGN_LOCKED_KEY);
    foundation::CloseWindow(WINDOW_NAME);
}

void PanelExtras::Concepts()
{
    foundation::TransitionManager::I().LoadConcepts();
}

void PanelExtras::Soundtracks()
{
    foundation::TransitionManager::I().LoadSoundtracks();
}

void PanelExtras::Ok()
{
    foundation::CloseWindow(WINDOW_NAME);
}

}  // namespace game::frontend
