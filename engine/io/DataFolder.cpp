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
    return path && std::filesystem::exists(*path, error);
}

std::optional<std::string> DataFolder::Read(std::string_view relative) const
{
    const auto path = PathOf(relative);
    return path ? ReadWholeFile(*path) : std::nullopt;
}

IoStatus DataFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return IoStatus::Failure(fmt::format("\"{}\" is not a plain relative path", relative));
    }
    return WriteFileAtomic(*path, bytes);
}

IoStatus DataFolder::Remove(std::string_view relative) const
{
    const auto path = PathOf(relative);
    if (!path)
    {
        return IoStatus::Failure(fmt::format("\"{}\" is not a plain relative path", relative));
    }
    std::error_code error;
    std::filesystem::remove(*path, error);
    if (error)
    {
        return IoStatus::Failure(fmt::format("cannot delete \"{}\": {}", path->string(), error.message()));
    }
    return IoStatus::Success();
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
