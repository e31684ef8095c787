/*
 * Keeps the profiles and the settings record in memory and moves them to and from files under one
 * save folder. The list of known names and the list of loaded records are separate, so a name can
 * be known while its record is not loaded. Loading goes through ReadRecord and saving through
 * WriteRecord; a file that could be neither read nor moved aside is remembered in m_keptFiles, and
 * later saves and deletions leave it alone. Creating a profile changes memory only, whereas
 * deleting and renaming touch the profile files at once.
 */
#include "game/foundation/PlayerProfileManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/PerRun.h"
#include "game/foundation/ProfileFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace game::foundation
{

namespace
{

// A record the writer refuses would be lost at the next save: such a file counts as damaged.
template <typename T>
engine::Result<T> DecodeRecord(std::string_view bytes)
{
    // Three stages must succeed: parsing the bytes, building the record, and encoding it again
    // under the same bounds. The re-encoded bytes are only a test and are thrown away.
    auto document = engine::nrbf::Read(bytes, profile_format::FileReadOptions());
    if (!document.Ok())
    {
        return engine::Result<T>::Failure(document.Error());
    }
    auto record = T::FromObjectData(document.Get().Root);
    if (!record.Ok())
    {
        return record;
    }
    const auto rewritten =
        engine::nrbf::Write(record.Get().GetObjectData(), profile_format::FileReadOptions().Bounds);
    if (!rewritten.Ok())
    {
        return engine::Result<T>::Failure(fmt::format("it could not be saved again: {}", rewritten.Error()));
    }
    return record;
}

}  // namespace

PlayerProfileManager::PlayerProfileManager(engine::DataFolder dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
    // m_inited is still false here, so the selection at the end of LoadAll raises neither profile
    // event. A handler that called Instance at that point would find the slot still null and start
    // building another store.
    LoadAll();
    m_inited = true;
}

PlayerProfileManager& PlayerProfileManager::I()
{
    return Instance();
}

PlayerProfileManager& PlayerProfileManager::Instance()
{
    // The slot goes back to null when the world's run changes, so the next call builds a new store
    // and reads the files again.
    auto& instance = PerRun<PlayerProfileManager, std::unique_ptr<PlayerProfileManager>>();
    if (instance == nullptr)
    {
        const auto* folder = engine::World::Current().Service<engine::DataFolder>();
        CW_ASSERT(folder != nullptr, "the profile store needs the data folder service");
        instance = std::make_unique<PlayerProfileManager>(*folder);
    }
    return *instance;
}

bool PlayerProfileManager::IsPlainFileName(std::string_view name)
{
    // The explicit length of 3 keeps the NUL character in the search set; without it the view
    // would end before it. So "a/b" and ".." are refused, while "a..b" passes.
    return !name.empty() && name != "." && name != ".."
           && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool PlayerProfileManager::PlayerExist(std::string_view name) const
{
    // This searches the known names, not the loaded records; ProfileIsExistInLoaded answers for
    // the latter.
    return std::find(m_availableProfileNames.begin(), m_availableProfileNames.end(), name)
           != m_availableProfileNames.end();
}

void PlayerProfileManager::CreateProfile(std::string_view name)
{
    if (!IsPlainFileName(name))
    {
        engine::log::Warning("Profile \"{}\" not created: a profile name must be a plain file name", name);
        return;
    }
    // An existing name is tested before the limit, so asking for it again stays silent even when
    // the list is full.
    if (PlayerExist(name))
    {
        return;
    }
    if (m_availableProfileNames.size() >= MAX_PROFILES)
    {
        engine::log::Warning("Profile \"{}\" not created: there are {} profiles already", name, MAX_PROFILES);
        return;
    }
    // The name and the record are added together, but no file appears until a save.
    m_availableProfileNames.emplace_back(name);
    AppendLoaded(std::make_unique<ProfileData>(std::string(name)));
}

void PlayerProfileManager::DeleteProfile(std::string_view name)
{
    if (!PlayerExist(name))
    {
        return;
    }
    // The argument may view a string that is about to be erased or cleared, such as an entry of
    // the name list, so the rest of the method works on a copy.
    const std::string deleted(name);
    ForgetName(deleted);
    if (IsKept(ProfileRelativePath(deleted)))
    {
        engine::log::Warning("Profile file of \"{}\" left in place: this run could not read it", deleted);
    }
    else if (const engine::Result<void> status = Root().Remove(ProfileRelativePath(deleted)); !status.Ok())
    {
        engine::log::Error("Profile file of \"{}\" not deleted: {}", deleted, status.Error());
    }
    if (m_currentProfileName == deleted)
    {
        // The selection is cleared directly rather than through SetCurrentProfile, so this step
        // raises no profile event.
        m_currentProfileName.clear();
    }
    UnloadProfile(deleted);
}

void PlayerProfileManager::RenameProfile(std::string_view name, std::string_view newName)
{
    // The name must be known and its record loaded; otherwise the call returns without a message.
    ProfileData* profile = PlayerExist(name) ? GetProfile(name) : nullptr;
    if (profile == nullptr)
    {
        return;
    }
    if (!IsPlainFileName(newName) || PlayerExist(newName))
    {
        engine::log::Warning("Profile \"{}\" not renamed: \"{}\" is taken or not a plain file name", name,
                             newName);
        return;
    }
    // Copied before the record changes, because the argument may view the very string that is
    // overwritten next.
    const std::string oldName(name);
    // SaveProfile derives the path from this field, so it must hold the new name before the save.
    // The old file is removed only after the new one is written, so a failed write leaves the
    // player's old file in place.
    profile->Name = std::string(newName);
    if (!SaveProfile(*profile))
    {
        // Restoring the field keeps the record findable under the name that is still listed.
        profile->Name = oldName;
        engine::log::Error("Profile \"{}\" not renamed: its new file could not be written", oldName);
        return;
    }
    if (IsKept(ProfileRelativePath(oldName)))
    {
        engine::log::Warning("Old profile file of \"{}\" left in place: this run could not read it", oldName);
    }
    else if (const engine::Result<void> status = Root().Remove(ProfileRelativePath(oldName)); !status.Ok())
    {
        engine::log::Error("Old profile file of \"{}\" not deleted: {}", oldName, status.Error());
    }
    ForgetName(oldName);
    // The renamed profile moves to the end of the name list.
    m_availableProfileNames.emplace_back(newName);
    if (m_currentProfileName == oldName)
    {
        // Renamed before the selection, so the counters cached for this player go into its
        // renamed profile instead of being dropped as if no profile were current.
        m_currentProfileName = std::string(newName);
        // Passing false keeps the record in memory instead of reading it back from its new file.
        SetCurrentProfile(newName, false);
    }
}

void PlayerProfileManager::SetCurrentProfile(std::string_view name, bool doLoad)
{
    // An empty name is allowed and means that no profile is current.
    if (!name.empty() && !IsPlainFileName(name))
    {
        engine::log::Error("Profile \"{}\" not selected: a profile name must be a plain file name", name);
        return;
    }
    if (m_inited)
    {
        // Leaving handlers run while the old name is still current; entered handlers run after the
        // new one is set and, if asked for, loaded. Swapping these steps would show handlers the
        // wrong player.
        ProfileLeaving()(*this);
    }
    // The temporary string is complete before the assignment, which matters because LoadAll passes
    // m_currentProfileName itself.
    m_currentProfileName = std::string(name);
    if (doLoad && !m_currentProfileName.empty())
    {
        LoadProfile(m_currentProfileName);
    }
    if (m_inited)
    {
        ProfileEntered()(*this);
    }
}

engine::Event<const std::string&, const std::string&>& PlayerProfileManager::SaveFailed()
{
    struct Failed;
    return PerRun<Failed, engine::Event<const std::string&, const std::string&>>();
}

engine::Event<PlayerProfileManager&>& PlayerProfileManager::ProfileLeaving()
{
    // ProfileLeaving and ProfileEntered have the same event type, so the local tag types are what
    // give each its own slot.
    struct Leaving;
    return PerRun<Leaving, engine::Event<PlayerProfileManager&>>();
}

engine::Event<PlayerProfileManager&>& PlayerProfileManager::ProfileEntered()
{
    struct Entered;
    return PerRun<Entered, engine::Event<PlayerProfileManager&>>();
}

ProfileData* PlayerProfileManager::GetCurrentProfile(bool doLoad)
{
    if (doLoad && !m_currentProfileName.empty())
    {
        // Loading replaces the record in memory, so unsaved changes to it are lost and pointers
        // fetched earlier are no longer valid.
        LoadProfile(m_currentProfileName);
    }
    return GetProfile(m_currentProfileName);
}

ProfileData* PlayerProfileManager::GetProfile(std::string_view name) const
{
    if (name.empty())
    {
        return nullptr;
    }
    // The records are held by unique_ptr, so the returned pointer survives growth of the vector.
    // It ends when this profile is unloaded or loaded again.
    const auto found =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [name](const std::unique_ptr<ProfileData>& profile) { return profile->Name == name; });
    return found == m_profiles.end() ? nullptr : found->get();
}

void PlayerProfileManager::LoadProfile(std::string_view name)
{
    if (!IsPlainFileName(name))
    {
        engine::log::Error("Profile \"{}\" not loaded: a profile name must be a plain file name", name);
        return;
    }
    std::optional<ProfileData> read = ReadRecord<ProfileData>(ProfileRelativePath(name));
    // Dropping the earlier copy before appending keeps loading from leaving two records with one
    // name.
    UnloadProfile(name);
    if (!read)
    {
        // A missing file and a damaged one end alike here, with a fresh record under the requested
        // name.
        AppendLoaded(std::make_unique<ProfileData>(std::string(name)));
        return;
    }
    if (read->Name != name)
    {
        // The file name decides: a name stored inside the file never reaches a path.
        engine::log::Warning("Profile file of \"{}\" names its player \"{}\"; kept as \"{}\"", name,
                             read->Name, name);
        read->Name = std::string(name);
    }
    AppendLoaded(std::make_unique<ProfileData>(std::move(*read)));
}

void PlayerProfileManager::UnloadProfile(std::string_view name)
{
    const auto found =
        std::find_if(m_profiles.begin(), m_profiles.end(),
                     [name](const std::unique_ptr<ProfileData>& profile) { return profile->Name == name; });
    if (found != m_profiles.end())
    {
        m_profiles.erase(found);
    }
}

bool PlayerProfileManager::ProfileIsExistInLoaded(std::string_view nameProfile) const
{
    return GetProfile(nameProfile) != nullptr;
}

bool PlayerProfileManager::SaveProfile(const ProfileData& profile)
{
    if (!IsPlainFileName(profile.Name))
    {
        engine::log::Error("Profile \"{}\" not written: a profile name must be a plain file name",
                           profile.Name);
        return false;
    }
    return WriteRecord(ProfileRelativePath(profile.Name), profile);
}

bool PlayerProfileManager::SaveProfile(std::string_view name)
{
    const ProfileData* profile = GetProfile(name);
    // A profile that is not loaded counts as success, since there is nothing to write.
    return profile == nullptr || SaveProfile(*profile);
}

bool PlayerProfileManager::SaveCurrentProfile()
{
    return m_currentProfileName.empty() || SaveProfile(std::string_view(m_currentProfileName));
}

bool PlayerProfileManager::SaveAllProfiles()
{
    bool all = true;
    for (const auto& profile : m_profiles)
    {
        // The call stands to the left of the && so that it still runs after an earlier profile has
        // failed.
        all = SaveProfile(*profile) && all;
    }
    return all;
}

bool PlayerProfileManager::SaveSettings()
{
    // The selection and the name list live in their own members and are copied into the record
    // just before it is written.
    m_settings.SetCurrentProfileName(m_currentProfileName);
    m_settings.SetProfilesNames(m_availableProfileNames);
    return WriteRecord(settingsFileName, m_settings);
}

bool PlayerProfileManager::SaveAll()
{
    const bool profiles = SaveAllProfiles();
    // The settings are written even when a profile failed; the result is true only if both parts
    // succeeded.
    return SaveSettings() && profiles;
}

void PlayerProfileManager::LoadSettings()
{
    std::optional<SettingsData> read = ReadRecord<SettingsData>(settingsFileName);
    if (!read)
    {
        // Returning here leaves the name list and the selection as they were; during construction
        // both are still empty.
        m_settings = SettingsData();
        return;
    }
    m_settings = std::move(*read);
    const std::string current = m_settings.CurrentProfileName().value_or(std::string());
    // The name later becomes part of a file path, so it gets the same test as one passed to
    // SetCurrentProfile.
    if (!current.empty() && !IsPlainFileName(current))
    {
        engine::log::Error(
            "Settings name the current profile \"{}\", which is not a plain file name; none is current",
            current);
        m_currentProfileName.clear();
    }
    else
    {
        m_currentProfileName = current;
    }
    TakeNamesFrom(m_settings);
}

void PlayerProfileManager::LoadAllProfiles()
{
    const std::vector<std::string> names = m_availableProfileNames;
    for (const std::string& name : names)
    {
        LoadProfile(name);
    }
}

void PlayerProfileManager::LoadAll()
{
    const engine::DataFolder root = Root();
    root.RemoveStaleTemporaries("");
    root.RemoveStaleTemporaries(PROFILES_FOLDER);
    // The order matters: the settings supply the names that LoadAllProfiles reads. The selection
    // that follows passes false because those records have just been loaded.
    LoadSettings();
    LoadAllProfiles();
    SetCurrentProfile(m_currentProfileName, false);
}

void PlayerProfileManager::SetSavePath(std::filesystem::path path)
{
    m_savePath = std::move(path);
}

std::filesystem::path PlayerProfileManager::GetSavePath() const
{
    // Until SetSavePath gives a path, the data folder's own root is used.
    return m_savePath.empty() ? m_dataFolder.Root() : m_savePath;
}

std::filesystem::path PlayerProfileManager::GetSettingsSavePath() const
{
    return GetSavePath() / settingsFileName;
}

std::filesystem::path PlayerProfileManager::GetProfileFolderPath() const
{
    return GetSavePath() / PROFILES_FOLDER;
}

std::optional<std::filesystem::path> PlayerProfileManager::GetProfileSavePath(std::string_view name) const
{
    if (!IsPlainFileName(name))
    {
        return std::nullopt;
    }
    return GetProfileFolderPath() / (std::string(name) + std::string(profileExtension));
}

std::string PlayerProfileManager::ProfileRelativePath(std::string_view name)
{
    // The name is not checked here; callers test it first or find it in the name list.
    return std::string(PROFILES_FOLDER) + "/" + std::string(name) + std::string(profileExtension);
}

engine::DataFolder PlayerProfileManager::Root() const
{
    // Built anew for each call, so a changed save path applies from the next read or write.
    return engine::DataFolder(GetSavePath());
}

void PlayerProfileManager::AppendLoaded(std::unique_ptr<ProfileData> profile)
{
    m_profiles.push_back(std::move(profile));
}

void PlayerProfileManager::TakeNamesFrom(const SettingsData& settings)
{
    const std::optional<std::vector<std::string>> names = settings.ProfilesNames();
    if (!names)
    {
        // Settings without a usable list leave the current names untouched.
        return;
    }
    m_availableProfileNames.clear();
    // The views point into the local list, which does not change during the loop. Views into
    // m_availableProfileNames could dangle when that vector grows.
    std::unordered_set<std::string_view> taken;
    std::size_t dropped = 0;
    for (const std::string& name : *names)
    {
        if (!IsPlainFileName(name))
        {
            engine::log::Error("Settings list the profile \"{}\", which is not a plain file name; skipped",
                               name);
        }
        else if (taken.count(name) > 0)
        {
            engine::log::Warning("Settings list the profile \"{}\" twice; kept once", name);
        }
        else if (m_availableProfileNames.size() >= MAX_PROFILES)
        {
            // Invalid and repeated names are sorted out before this test, so they are not counted
            // here. With two more distinct valid names than the limit, dropped ends at 2.
            ++dropped;
        }
        else
        {
            m_availableProfileNames.push_back(name);
            taken.insert(name);
        }
    }
    if (dropped > 0)
    {
        engine::log::Error("Settings list {} profiles more than the {} kept; those are dropped", dropped,
                           MAX_PROFILES);
    }
}

// An empty result stands for a missing, a forbidden or a damaged file alike, and callers go on
// with fresh data. What separates the cases is m_keptFiles, which decides whether that fresh data
// may later be written to the path.
template <typename T>
std::optional<T> PlayerProfileManager::ReadRecord(std::string_view relative)
{
    const engine::DataFolder root = Root();
    if (!root.Exists(relative))
    {
        return std::nullopt;
    }
    // Tested before reading, so that a file lacking permission is not taken for a damaged one and
    // moved aside.
    if (root.ReadDenied(relative))
    {
        engine::log::Error("\"{}\" cannot be read for lack of permission; it is left in place and not "
                           "written in this run. Give the user read and write access to it and start again",
                           root.PathOf(relative)->string());
        m_keptFiles.emplace(relative);
        return std::nullopt;
    }
    const engine::Result<std::string> bytes =
        root.Read(relative, profile_format::FileReadOptions().Bounds.MaxBytes);
    engine::Result<T> record =
        bytes.Ok() ? DecodeRecord<T>(bytes.Get()) : engine::Result<T>::Failure(bytes.Error());
    if (record.Ok())
    {
        return std::move(record.Get());
    }
    // After a successful move the path is free and the next save may create a new file there.
    if (!root.MoveAside(relative, record.Error()))
    {
        // Writing over it would lose its only copy.
        engine::log::Error("\"{}\" is kept as it is and not written in this run; move it out of the folder "
                           "by hand and start again to play on with a fresh one",
                           root.PathOf(relative)->string());
        m_keptFiles.emplace(relative);
    }
    return std::nullopt;
}

bool PlayerProfileManager::WriteRecord(std::string_view relative, const PersistentObject& record)
{
    // A kept file is refused without raising SaveFailed, so the false result is the caller's only
    // signal.
    if (IsKept(relative))
    {
        engine::log::Debug("\"{}\" not written: this run could not read it", relative);
        return false;
    }
    const auto bytes = engine::nrbf::Write(record.GetObjectData(), profile_format::FileReadOptions().Bounds);
    engine::Result<void> status =
        bytes.Ok() ? Root().Write(relative, bytes.Get()) : engine::Result<void>::Failure(bytes.Error());
    // Only a failed file write is tried again; a record that could not be encoded would fail the
    // same way.
    if (!status.Ok() && bytes.Ok())
    {
        engine::log::Warning("\"{}\" not written ({}); trying once more", relative, status.Error());
        status = Root().Write(relative, bytes.Get());
    }
    if (!status.Ok())
    {
        engine::log::Error("\"{}\" not written: {}", relative, status.Error());
        // Raised once per call, after the second attempt has failed too or the record could not be
        // encoded.
        SaveFailed()(std::string(relative), status.Error());
        return false;
    }
    return true;
}

bool PlayerProfileManager::IsKept(std::string_view relative) const
{
    return m_keptFiles.find(relative) != m_keptFiles.end();
}

void PlayerProfileManager::ForgetName(std::string_view name)
{
    // Only the list of names changes here; the loaded record and the file are left to the caller.
    const auto found = std::find(m_availableProfileNames.begin(), m_availableProfileNames.end(), name);
    if (found != m_availableProfileNames.end())
    {
        m_availableProfileNames.erase(found);
    }
}

}  // namespace game::foundation
