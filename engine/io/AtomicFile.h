#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine
{

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old file or the
// new one, never a mix: a temporary file in the same folder is written, flushed and synced, then
// renamed over the target, and the folder is synced. Creates missing parent folders. On failure
// the old file is untouched and the temporary file removed.
Result<void> WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// The same with a step run after the temporary file is complete and before the rename; returning
// false aborts the write there (tests use it to stand for a failure at the worst moment).
Result<void> WriteFileAtomic(const std::filesystem::path& target,
                             std::string_view bytes,
                             const std::function<bool()>& beforeRename);

// True when the file exists but opening it for reading is refused for lack of permission.
[[nodiscard]] bool ReadDenied(const std::filesystem::path& file);

// Deletes the temporary files a write stopped by a crash left in `folder` (not below it): regular
// files named "<name>.tmp-XXXXXX" as WriteFileAtomic makes them. Each deletion is logged.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// "<file>.damaged-<UTC time>", the time as 20240131T235959Z.
[[nodiscard]] std::filesystem::path DamagedFileName(const std::filesystem::path& file,
                                                    std::chrono::system_clock::time_point when);

// Moves a file that exists but cannot be read out of the way, so it is kept for inspection and
// never overwritten: renames it to DamagedFileName (a "-N" suffix when that name is taken) and
// logs an error with the reason. Returns the new path, or nothing (also logged) when the rename
// failed.
std::optional<std::filesystem::path>
MoveAsideDamaged(const std::filesystem::path& file,
                 std::string_view reason,
                 std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace engine
