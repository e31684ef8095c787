/*
 * Turns relative names into paths under one root and hands the work to the free file functions.
 * Apart from a cleanup of the root itself, each operation goes through PathOf first, so a refused
 * name never reaches the disk. A refusal comes back as false, nothing or a failure, as the return
 * type allows. The operations are const and share just the root, so they need no order of calls.
 */
#include "engine/io/DataFolder.h"

#include "engine/assets/Packaged.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <system_error>

namespace engine
{

DataFolder::DataFolder(std::filesystem::path root)
    : m_root(std::move(root))
{
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view relative) const
{
    if (!Packaged::IsSafeRelativePath(relative))
    {
        return std::nullopt;
    }
    return m_root / std::filesystem::path(std::string(relative));
}

bool DataFolder::Exists(std::string_view relative) const
{
    const auto path = PathOf(relative);
    std::error_code error;
    // This overload does not throw; when the status cannot be obtained it gives false, so false
    // alone does not prove that the file is absent.
    return path && std::filesystem::exists(*path, error);
}

Result<std::string> DataFolder::Read(std::string_view relative, std::size_t maxBytes) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return Result<std::string>::Failure(fmt::format("\"{}\" is not a plain relative path", relative));
    }
    return ReadFileAtMost(*path, maxBytes);
}

bool DataFolder::ReadDenied(std::string_view relative) const
{
    const auto path = PathOf(relative);
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return path && engine::ReadDenied(*path);
}

void DataFolder::RemoveStaleTemporaries(std::string_view relative) const
{
    if (relative.empty())
    {
        // The empty name is taken before PathOf, so cleaning the root does not depend on how the
        // path check treats an empty string.
        engine::RemoveStaleTemporaries(m_root);
    }
    else if (const auto path = PathOf(relative))
    {
        engine::RemoveStaleTemporaries(*path);
    }
}

Result<void> DataFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return Result<void>::Failure(fmt::format("\"{}\" is not a plain relative path", relative));
    }
    return WriteFileAtomic(*path, bytes);
}

Result<void> DataFolder::Remove(std::string_view relative) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return Result<void>::Failure(fmt::format("\"{}\" is not a plain relative path", relative));
    }
    std::error_code error;
    // A missing file leaves the error clear, so the branch below sees real failures such as a
    // denied permission. An empty folder of this name would be deleted too.
    std::filesystem::remove(*path, error);
    if (error)
    {
        return Result<void>::Failure(
            fmt::format("cannot delete \"{}\": {}", path->string(), error.message()));
    }
    return Result<void>::Success();
}

std::optional<std::filesystem::path> DataFolder::MoveAside(std::string_view relative,
                                                           std::string_view reason) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return std::nullopt;
    }
    return MoveAsideDamaged(*path, reason);
}

}  // namespace engine
