#pragma once

#include "engine/io/IoStatus.h"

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

    [[nodiscard]] bool Exists(std::string_view relative) const;

    // The whole file; nothing when missing, unreadable or unsafe.
    [[nodiscard]] std::optional<std::string> Read(std::string_view relative) const;

    // Atomic replace (see WriteFileAtomic); creates missing folders.
    [[nodiscard]] IoStatus Write(std::string_view relative, std::string_view bytes) const;

    // Deleting a missing file succeeds.
    [[nodiscard]] IoStatus Remove(std::string_view relative) const;

    // See MoveAsideDamaged.
    std::optional<std::filesystem::path> MoveAside(std::string_view relative, std::string_view reason) const;

private:
    std::filesystem::path m_root;
};

}  // namespace engine
