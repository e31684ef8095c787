/*
 * Turns relative names into paths under the data and asset roots and reads packaged files into
 * strings under a size limit. A name passes the textual check first and is then joined to its
 * root. ReadData and ReadAsset pass the joined path to ReadWholeFile, which drops the failure
 * reason that ReadFileAtMost returns. FindRootNear is a separate static step that searches the
 * disk for a folder holding both roots. The object keeps no state beyond the two root paths.
 */
#include "engine/assets/Packaged.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine
{

namespace
{

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Closes the descriptor on every return.
class FileDescriptor
{
public:
    // Takes over a descriptor that is already open; a failed open must be handled before this,
    // since the destructor closes whatever it holds.
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }

    ~FileDescriptor() { ::close(m_fd); }

    // A copy would close the same number twice, and by the second close that number could belong
    // to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int m_fd;
};

}  // namespace

Packaged::Packaged(std::filesystem::path dataRoot, std::filesystem::path assetRoot)
    : m_dataRoot(std::move(dataRoot))
    , m_assetRoot(std::move(assetRoot))
{
}

bool Packaged::IsSafeRelativePath(std::string_view relative)
{
    // A NUL is refused because the system calls stop at it, so the path opened would be shorter
    // than the one checked.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos
        || relative.find('\0') != std::string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash produce one last empty segment: for "a/" the second round
    // starts at 2, equal to the size, and the name is refused. For "a/b" start goes 0, 2, 4 and
    // the loop ends.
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

Result<std::string> ReadFileAtMost(const std::filesystem::path& path, std::size_t maxBytes)
{
    using R = Result<std::string>;
    // Non-blocking so a FIFO in the file's place cannot stall the open; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        return R::Failure(fmt::format("\"{}\" cannot be opened: {}", path.string(), ErrnoText(errno)));
    }
    const FileDescriptor owner(fd);

    struct stat info
    {
    };

    // The size and type come from the open descriptor, not the path, so they describe the very
    // file that is read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
    {
        return R::Failure(fmt::format("\"{}\" cannot be read: {}", path.string(), ErrnoText(errno)));
    }
    if (!S_ISREG(info.st_mode))
    {
        return R::Failure(fmt::format("\"{}\" is not a regular file", path.string()));
    }
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes)
    {
        return R::Failure(fmt::format("\"{}\" is {} bytes, more than the {} allowed", path.string(),
                                      static_cast<std::int64_t>(info.st_size), maxBytes));
    }
    // A file that grows after the check is read up to the checked size only.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // A read may return fewer bytes than asked, so the loop continues from the bytes already held.
    // An empty file skips it and succeeds with an empty string.
    while (done < bytes.size())
    {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any data arrived; the same read is tried again.
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            return R::Failure(fmt::format("\"{}\" cannot be read: {}", path.string(), ErrnoText(errno)));
        }
        if (got == 0)
        {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // A file that shrank after the size check ends early, and the unused zero bytes are cut off
    // here.
    bytes.resize(done);
    return R::Success(std::move(bytes));
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        return std::nullopt;
    }
    Result<std::string> read = ReadFileAtMost(path, maxBytes);
    if (!read.Ok())
    {
        // Callers report a file they could not read; one over the bound would read as merely
        // missing or broken, so its size is named here.
        if (const auto size = std::filesystem::file_size(path, error); !error && size > maxBytes)
        {
            log::Error("{}", read.Error());
        }
        return std::nullopt;
    }
    return std::move(read.Get());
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
    // If the path cannot be resolved this is empty, so the loop does not run and the working
    // directory is returned.
    std::filesystem::path dir = std::filesystem::weakly_canonical(executable, error).parent_path();
    // Five folders at most are tried: for /opt/game/build/bin/app these are /opt/game/build/bin,
    // /opt/game/build, /opt/game, /opt and /.
    for (int depth = 0; depth < 5 && !dir.empty(); ++depth)
    {
        if (std::filesystem::is_directory(dir / "data", error)
            && std::filesystem::is_directory(dir / "assets", error))
        {
            return dir;
        }
        // The filesystem root is its own parent, so the climb stops there.
        if (dir == dir.parent_path())
        {
            break;
        }
        dir = dir.parent_path();
    }
    // The fallback is not tested for data and assets folders.
    return std::filesystem::current_path(error);
}

}  // namespace engine
