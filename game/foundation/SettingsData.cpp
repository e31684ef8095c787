/*
 * Converts the settings between the keyed values held by PersistentObject and an nrbf class
 * record. FromObjectData decodes a record and passes its entries to the second constructor, and
 * GetObjectData wraps the current entries in a record again. The typed accessors read and write
 * the same entries.
 */
#include "game/foundation/SettingsData.h"

#include "game/foundation/ProfileFormat.h"

namespace game::foundation
{

SettingsData::SettingsData()
{
    SetValue(SOUND_VOLUME_ID, DEFAULT_SOUND_VOLUME);
    SetValue(MUSIC_VOLUME_ID, DEFAULT_MUSIC_VOLUME);
    SetValue(FULLSCREEN_ENABLED_ID, true);
    SetValue(SYSTEM_CURSOR_ENABLED_ID, false);
}

// Takes the entries as they are and adds no defaults, so a key missing from the record stays
// missing.
SettingsData::SettingsData(Entries values)
    : PersistentObject(std::move(values))
{
}

engine::Result<SettingsData> SettingsData::FromObjectData(const engine::nrbf::Value& root)
{
    using R = engine::Result<SettingsData>;
    auto values = profile_format::DecodeRootValues(root, profile_format::SETTINGS_CLASS);
    if (!values.Ok())
    {
        return R::Failure(values.Error());
    }
    return R::Success(SettingsData(std::move(values.Get())));
}

engine::nrbf::ClassPtr SettingsData::GetObjectData() const
{
    auto record = std::make_shared<engine::nrbf::Class>();
    record->Name = std::string(profile_format::SETTINGS_CLASS);
    record->Library = std::string(profile_format::GAME_LIBRARY);
    record->Members.push_back(ValuesMember());
    return record;
}

std::optional<std::string> SettingsData::CurrentProfileName() const
{
    // An absent key is answered here, before the typed read that logs a value of the wrong type.
    if (GetValue(CURRENT_PROFILE_NAME) == nullptr)
    {
        return std::nullopt;
    }
    return GetValue<std::string>(CURRENT_PROFILE_NAME);
}

void SettingsData::SetCurrentProfileName(std::string name)
{
    SetValue(CURRENT_PROFILE_NAME, std::move(name));
}

std::optional<std::vector<std::string>> SettingsData::ProfilesNames() const
{
    if (GetValue(PROFILES_NAMES) == nullptr)
    {
        return std::nullopt;
    }
    return GetValue<std::vector<std::string>>(PROFILES_NAMES);
}

void SettingsData::SetProfilesNames(std::vector<std::string> names)
{
    SetValue(PROFILES_NAMES, std::move(names));
}

}  // namespace game::foundation
