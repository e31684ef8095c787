#include "engine/assets/Packaged.h"

#include <fstream>
#include <sstream>

namespace engine
{

Packaged::Packaged(std::filesystem::path dataRoot, std::filesystem::path assetRoot)
    : m_dataRoot(std::move(dataRoot))
    , m_assetRoot(std::move(assetRoot))
{
}

bool Packaged::IsSafeRelativePath(std::string_view relative)
{
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos
        || relative.find('\0') != std::string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    while (start <= relative.size())
    {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Packaged::DataPath(std::string_view relative) const
{
    if (!IsSafeRelativePath(relative))
    {
        return std::nullopt;
    }
    return m_dataRoot / std::filesystem::path(std::string(relative));
}

std::optional<std::filesystem::path> Packaged::AssetPath(std::string_view relative) const
{
    if (!IsSafeRelativePath(relative))
    {
        return std::nullopt;
    }
    return m_assetRoot / std::filesystem::path(std::string(relative));
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::string> Packaged::ReadData(std::string_view relative) const
{
    const auto path = DataPath(relative);
    return path ? ReadWholeFile(*path) : std::nullopt;
}

std::optional<std::string> Packaged::ReadAsset(std::string_view relative) const
{
    const auto path = AssetPath(relative);
    return path ? ReadWholeFile(*path) : std::nullopt;
}

std::filesystem::path Packaged::FindRootNear(const std::filesystem::path& executable)
{
    std::error_code error;
    std::filesystem::path dir = std::filesystem::weakly_canonical(executable, error).parent_path();
    for (int depth = 0; depth < 5 && !dir.empty(); ++depth)
    {
        if (std::filesystem::is_directory(dir / "data", error)
            && std::filesystem::is_directory(dir / "assets", error))
        {
            return dir;
        }
        if (dir == dir.parent_path())
        {
            break;
        }
        dir = dir.parent_path();
    }
    return std::filesystem::current_path(error);
}

}  // namespace engine
