#pragma once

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

// Reads a whole file; nothing when it cannot be opened.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
