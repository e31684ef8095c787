#pragma once

#include "engine/core/Event.h"
#include "engine/io/DataFolder.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/SettingsData.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// The profile store: the settings record and the loaded player profiles, kept in the writable
// data folder as "save.settings" and "Profiles/<name>.profile". One instance per run, made on
// first use, which reads the settings file and every profile it lists and selects the saved
// current profile. Files are replaced atomically; one that cannot be read is moved aside, logged
// and treated as missing. A file that must survive (the user may not read it, or it is damaged and
// could not be moved aside) is left in place and never written over or deleted in this run. Every
// name is checked to be a plain file name before a path is built from it.
class PlayerProfileManager
{
public:
    static constexpr std::string_view settingsFileName = "save.settings";
    static constexpr std::string_view profileExtension = ".profile";
    static constexpr std::string_view PROFILES_FOLDER = "Profiles";
    // Names past this many in the settings file are dropped (logged); no more can be created.
    static constexpr std::size_t MAX_PROFILES = 1000;

    // Builds the store over the data folder the world provides and loads everything.
    explicit PlayerProfileManager(engine::DataFolder dataFolder);

    // The store of the current world's run; the first call makes it.
    [[nodiscard]] static PlayerProfileManager& I();
    [[nodiscard]] static PlayerProfileManager& Instance();

    // A name that may be the base of a file name: not empty, no "/", "\" or NUL, not "." or "..".
    [[nodiscard]] static bool IsPlainFileName(std::string_view name);

    // Empty while no player is current.
    [[nodiscard]] const std::string& CurrentProfileName() const { return m_currentProfileName; }

    [[nodiscard]] SettingsData& Settings() { return m_settings; }

    [[nodiscard]] const std::vector<std::string>& AvailableProfileNames() const
    {
        return m_availableProfileNames;
    }

    // The loaded profiles, in load order.
    [[nodiscard]] const std::vector<std::unique_ptr<ProfileData>>& GetProfiles() const { return m_profiles; }

    // Exact, case-sensitive.
    [[nodiscard]] bool PlayerExist(std::string_view name) const;

    // Adds the name and an empty profile; nothing is written (callers follow with SaveAll). A
    // known name or one that is not a plain file name changes nothing.
    void CreateProfile(std::string_view name);
    // Forgets the name, deletes its file, unloads it; a current one leaves no player current.
    // The settings file is not written.
    void DeleteProfile(std::string_view name);
    // Writes the profile under the new name first and only then deletes the old file. Refused
    // (logged, nothing changes) for a new name that is known or not a plain file name, or when
    // the new file cannot be written.
    void RenameProfile(std::string_view name, std::string_view newName);

    // Makes `name` current, reading its file first when `doLoad`. Once the store is built, each
    // change raises ProfileLeaving before and ProfileEntered after it, so what is kept per profile
    // elsewhere (trophy counters, game bonuses, draw bags) stays with the profile it belongs to.
    void SetCurrentProfile(std::string_view name, bool doLoad);

    // The two events of a change of the current profile. They belong to the run rather than to
    // the store, so listening never makes the store; handlers run in the order they were added.
    // ProfileLeaving: the profile being left is still current (none after it was deleted).
    [[nodiscard]] static engine::Event<PlayerProfileManager&>& ProfileLeaving();
    // ProfileEntered: the new profile is current, and read when that was asked.
    [[nodiscard]] static engine::Event<PlayerProfileManager&>& ProfileEntered();
    [[nodiscard]] ProfileData* GetCurrentProfile(bool doLoad);

    // The first loaded profile of that name; nullptr for none (also for an empty name).
    [[nodiscard]] ProfileData* GetProfile(std::string_view name) const;

    // Reads the profile's file in place of the loaded one; a missing or damaged file gives an
    // empty profile (nothing written).
    void LoadProfile(std::string_view name);
    void UnloadProfile(std::string_view name);
    [[nodiscard]] bool ProfileIsExistInLoaded(std::string_view nameProfile) const;

    // Each returns whether everything was written; failures leave the old files. A write that
    // fails is tried once more, then logged as an error and raised as SaveFailed.
    [[nodiscard]] bool SaveProfile(const ProfileData& profile);
    // The loaded profile of that name, if any.
    [[nodiscard]] bool SaveProfile(std::string_view name);
    [[nodiscard]] bool SaveCurrentProfile();
    [[nodiscard]] bool SaveAllProfiles();
    [[nodiscard]] bool SaveSettings();
    [[nodiscard]] bool SaveAll();

    // Raised when a file could not be written even on the second try: its path and the reason.
    // It belongs to the run like the profile events, so the player can be told in any scene.
    [[nodiscard]] static engine::Event<const std::string&, const std::string&>& SaveFailed();

    void LoadSettings();
    void LoadAllProfiles();
    void LoadAll();

    // The root folder; empty restores the data folder. Nothing in the game sets it.
    void SetSavePath(std::filesystem::path path);
    [[nodiscard]] std::filesystem::path GetSavePath() const;
    [[nodiscard]] std::filesystem::path GetSettingsSavePath() const;
    [[nodiscard]] std::filesystem::path GetProfileFolderPath() const;
    // Nothing for a name that is not a plain file name.
    [[nodiscard]] std::optional<std::filesystem::path> GetProfileSavePath(std::string_view name) const;

private:
    // The folder's path of the profile file, relative to the root.
    [[nodiscard]] static std::string ProfileRelativePath(std::string_view name);
    [[nodiscard]] engine::DataFolder Root() const;
    void AppendLoaded(std::unique_ptr<ProfileData> profile);
    void TakeNamesFrom(const SettingsData& settings);
    void ForgetName(std::string_view name);
    // The record in a settings or profile file; nothing when missing or unreadable (see the
    // class comment for what is moved aside and what is kept).
    template <typename T>
    [[nodiscard]] std::optional<T> ReadRecord(std::string_view relative);
    [[nodiscard]] bool WriteRecord(std::string_view relative, const PersistentObject& record);
    [[nodiscard]] bool IsKept(std::string_view relative) const;

    engine::DataFolder m_dataFolder;
    std::string m_currentProfileName;
    std::filesystem::path m_savePath;
    std::vector<std::unique_ptr<ProfileData>> m_profiles;
    SettingsData m_settings;
    std::vector<std::string> m_availableProfileNames;
    // Files (relative to the root) this run must not replace or delete.
    std::set<std::string, std::less<>> m_keptFiles;
    bool m_inited = false;
};

}  // namespace game::foundation
