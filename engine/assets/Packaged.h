#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The read-only packaged folders: data (settings, levels, tables) and assets (templates, pictures,
// sounds). Relative paths from game code are checked: no absolute paths, no "..", no backslashes.
class Packaged
{
public:
    Packaged(std::filesystem::path dataRoot, std::filesystem::path assetRoot);

    [[nodiscard]] const std::filesystem::path& DataRoot() const { return m_dataRoot; }

    [[nodiscard]] const std::filesystem::path& AssetRoot() const { return m_assetRoot; }

    // True for a relative path of plain segments.
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view relative);

    // The full path of a packaged file, or nothing when the relative path is not safe.
    [[nodiscard]] std::optional<std::filesystem::path> DataPath(std::string_view relative) const;
    [[nodiscard]] std::optional<std::filesystem::path> AssetPath(std::string_view relative) const;

    // Whole-file reads; nothing when missing, unreadable or unsafe.
    [[nodiscard]] std::optional<std::string> ReadData(std::string_view relative) const;
    [[nodiscard]] std::optional<std::string> ReadAsset(std::string_view relative) const;

    // Finds the folder holding data/ and assets/: beside the executable, then its parents.
    [[nodiscard]] static std::filesystem::path FindRootNear(const std::filesystem::path& executable);

private:
    std::filesystem::path m_dataRoot;
    std::filesystem::path m_assetRoot;
};

// The largest packaged file read (pictures, sounds, tables, templates).
inline constexpr std::size_t MAX_PACKAGED_FILE_BYTES = std::size_t{64} << 20;

// Reads a whole regular file of at most `maxBytes`: the size is checked on the open file before
// anything is read, and the read goes into a buffer of that size. The reason names the file.
[[nodiscard]] Result<std::string> ReadFileAtMost(const std::filesystem::path& path, std::size_t maxBytes);

// The same for callers that only tell "read" from "not read": nothing when the file is missing or
// cannot be read; a file over the bound is also logged as an error naming it.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes = MAX_PACKAGED_FILE_BYTES);

}  // namespace engine
