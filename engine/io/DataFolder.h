#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The writable data folder (saves): whole-file reads, atomic writes and moving damaged files
// aside, by relative paths of plain segments (no absolute paths, no "..", no backslashes), so
// nothing reaches outside the folder. The folder is created on the first write.
class DataFolder
{
public:
    explicit DataFolder(std::filesystem::path root);

    [[nodiscard]] const std::filesystem::path& Root() const { return m_root; }

    // The full path of a file in the folder, or nothing when the relative path is not safe.
    [[nodiscard]] std::optional<std::filesystem::path> PathOf(std::string_view relative) const;

    // The largest file read from the folder: the bound of a save file.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

    [[nodiscard]] bool Exists(std::string_view relative) const;

    // The whole file, its size checked before it is read; the reason (naming the file) when it is
    // missing, unreadable, not a regular file, over `maxBytes` or the path is unsafe.
    [[nodiscard]] Result<std::string> Read(std::string_view relative,
                                           std::size_t maxBytes = MAX_FILE_BYTES) const;

    // True when the file exists but the user may not read it: not damaged, and not to be moved
    // or replaced.
    [[nodiscard]] bool ReadDenied(std::string_view relative) const;

    // Deletes what a write stopped by a crash left beside the files of the folder `relative`
    // ("" for the root); see RemoveStaleTemporaries.
    void RemoveStaleTemporaries(std::string_view relative) const;

    // Atomic replace (see WriteFileAtomic); creates missing folders.
    [[nodiscard]] Result<void> Write(std::string_view relative, std::string_view bytes) const;

    // Deleting a missing file succeeds.
    [[nodiscard]] Result<void> Remove(std::string_view relative) const;

    // See MoveAsideDamaged.
    std::optional<std::filesystem::path> MoveAside(std::string_view relative, std::string_view reason) const;

private:
    std::filesystem::path m_root;
};

}  // namespace engine
