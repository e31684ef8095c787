#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfValue.h"
#include "game/foundation/PersistentObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// The installation's settings: volumes, display switches, the players' names and the current
// one. Written with the one member "values".
class SettingsData final : public PersistentObject
{
public:
    static constexpr std::string_view SOUND_VOLUME_ID = "SoundVolume";
    static constexpr std::string_view MUSIC_VOLUME_ID = "MusicVolume";
    // Stored and carried along; nothing reads them.
    static constexpr std::string_view FULLSCREEN_ENABLED_ID = "FullscreenEnabled";
    static constexpr std::string_view SYSTEM_CURSOR_ENABLED_ID = "SystemCursorEnabled";
    static constexpr std::string_view CURRENT_PROFILE_NAME = "currentProfileName";
    static constexpr std::string_view PROFILES_NAMES = "profilesNames";

    static constexpr float DEFAULT_SOUND_VOLUME = 0.5F;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.3F;

    // A new record with the defaults: volumes 0.5 and 0.3, full screen on, system cursor off.
    SettingsData();
    explicit SettingsData(Entries values);

    // The reading constructor: a "SettingsData" record (any namespace) with "values".
    [[nodiscard]] static engine::Result<SettingsData> FromObjectData(const engine::nrbf::Value& root);

    [[nodiscard]] engine::nrbf::ClassPtr GetObjectData() const override;

    // None when absent (or not text, which is logged).
    [[nodiscard]] std::optional<std::string> CurrentProfileName() const;
    void SetCurrentProfileName(std::string name);

    // None when absent (or not an array of text, which is logged).
    [[nodiscard]] std::optional<std::vector<std::string>> ProfilesNames() const;
    void SetProfilesNames(std::vector<std::string> names);
};

}  // namespace game::foundation
