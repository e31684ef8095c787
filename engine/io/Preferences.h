#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

// The preferences store: text and integer values by key, kept in "<folder>/prefs.json". Loaded
// when made; changes reach the file only through Save(). A damaged file (not JSON, not an object,
// over MAX_FILE_BYTES) is moved aside (MoveAsideDamaged) and the store starts empty; one the user
// may not read, or a damaged one that could not be moved, is left in place and never written over
// in this run (Save fails). Values of other JSON types found in the
// file are kept and written back, but read as absent by the typed getters.
class Preferences
{
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

    explicit Preferences(std::filesystem::path folder);

    [[nodiscard]] const std::filesystem::path& FilePath() const { return m_file; }

    // The stored value, or `fallback` when the key is absent or holds the other type.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (atomically).
    Result<void> Save() const;

private:
    void Load();

    std::filesystem::path m_file;
    // The file on disk holds what this run could not read; it must survive.
    bool m_keepFile = false;
    nlohmann::json m_values = nlohmann::json::object();
};

}  // namespace engine
