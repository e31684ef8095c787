#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// One slot of the player list: a player's name with its select, rename and remove buttons, or
// the add button of the first empty slot.
class ProfileItem final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> profileNameText;
    engine::ComponentLink<engine::Button> addButton;
    engine::ComponentLink<engine::GameObject> imageSelected;
    engine::ComponentLink<engine::GameObject> imageUnselected;
    engine::ComponentLink<engine::GameObject> holder;
    engine::ComponentLink<engine::Button> selectButton;
    engine::ComponentLink<engine::Button> removeButton;
    engine::ComponentLink<engine::Button> renameButton;
    // The player shown in the slot.
    std::string Profile;

    engine::Event<ProfileItem&> OnButtonProfileClickEvent;
    engine::Event<ProfileItem&> OnButtonRemoveClickEvent;
    engine::Event<ProfileItem&> OnButtonAddClickEvent;
    engine::Event<ProfileItem&> OnButtonRenameClickEvent;

    void Init(const std::string& name, bool canAdd);
    void SetActive(bool value);
    void SetActiveHolder(bool value);
    void SetActiveButtonAdd(bool value);
    void OnButtonProfileClick();
    void OnButtonRemoveClick();
    void OnButtonAddClick();
    void OnButtonRenameClick();

protected:
    void Awake() override;
};

// The player list window: choose, add, rename and remove players. Every change is written at once.
class PanelSelectPlayer final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelSelectPlayer";
    static constexpr std::string_view REMOVE_WARNING_KEY = "menu_lbl_remove_player_warning";
    static constexpr std::string_view CANT_REMOVE_LAST_KEY = "menu_lbl_cant_remove_last_player";
    static constexpr std::string_view RENAME_FAILED_KEY = "menu_lbl_rename_failed";

    std::vector<engine::ComponentLink<ProfileItem>> profileItems;
    engine::ComponentLink<engine::Button> okButton;
    // The name whose removal waits for confirmation; empty otherwise.
    std::string requestRemovePlayer;
    // The name being renamed; empty otherwise.
    std::string requestRenamePlayer;

    void Init();
    void OnAddProfileEvent(ProfileItem& item);
    void OnRemoveProfileEvent(ProfileItem& item);
    void OnSelectProfileEvent(ProfileItem& item);
    void OnRenameProfileEvent(ProfileItem& item);
    void OnEnterNameSuccess(const std::string& name);
    void OnEnterNameClose();
    void OnResultRemoveProfileClose(bool result);
    void Ok();

protected:
    void Awake() override;

private:
    void AttachNameHandlers();
    void DetachNameHandlers();
    void Rename(const std::string& newName);
    void PlayersChanged();
};

// The credits window.
class PanelCredits final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelCredits";
    engine::ComponentLink<engine::Button> closeButton;

    void Close();

protected:
    void Awake() override;
};

// The extras window: the extra campaign once level 50 is behind the player, the concept art and
// the soundtracks.
class PanelExtras final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelExtras";
    static constexpr std::string_view CAMPAIGN_LOCKED_KEY = "gui_lbl_campaign_locked";

    engine::ComponentLink<engine::Button> campaignButton;
    engine::ComponentLink<engine::Button> conceptsButton;
    engine::ComponentLink<engine::Button> soundtracksButton;
    engine::ComponentLink<engine::Button> okButton;

    void AdditionalCampaign();
    void Concepts();
    void Soundtracks();
    void Ok();

protected:
    void Awake() override;
};

// Puts a localized message into the common message window and opens it.
void ShowCommonMessage(std::string_view key);

}  // namespace game::frontend
