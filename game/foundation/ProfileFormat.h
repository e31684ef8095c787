#pragma once

#include "engine/core/Result.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/serial/nrbf/NrbfValue.h"
#include "game/foundation/PersistentObject.h"

#include <string>
#include <string_view>
#include <vector>

// How the settings and profile files hold their values in MS-NRBF: the game's classes under the
// game's library, the runtime's list and map classes under the runtime's names, so the runtime's
// own reader takes the files as the same content.
namespace game::foundation::profile_format
{

// The library record of the game's own classes. Readers accept any library name.
inline constexpr std::string_view GAME_LIBRARY =
    "clearway, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view SETTINGS_CLASS = "SettingsData";
inline constexpr std::string_view PROFILE_CLASS = "ProfileData";
inline constexpr std::string_view BONUS_CLASS = "GameBonus";
inline constexpr std::string_view BONUS_TYPE_CLASS = "GameBonus+GameBonusTypes";

// Every class a settings or profile file may hold, as the reader's filter matches them.
[[nodiscard]] std::vector<std::string> FileClassNames();

// The reader's options for these files: the bounds of a save file and only the classes above.
// Main thread only.
[[nodiscard]] const engine::nrbf::ReadOptions& FileReadOptions();

[[nodiscard]] engine::nrbf::Value EncodeValue(const StoredValue& value);

// A value of the kinds the game stores; anything else is an error naming what was found.
[[nodiscard]] engine::Result<StoredValue> DecodeValue(const engine::nrbf::Value& value);

// The entries of the member "values" of a root record read from a file, which must be of class
// `className` (under any namespace).
[[nodiscard]] engine::Result<PersistentObject::Entries> DecodeRootValues(const engine::nrbf::Value& root,
                                                                         std::string_view className);

}  // namespace game::foundation::profile_format
