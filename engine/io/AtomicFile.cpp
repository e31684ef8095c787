/*
 * Replaces files so that a reader finds either the old content or the whole new one, and deals
 * with what failed writes and damaged files leave behind. WriteFileAtomic fills a temporary file
 * beside the target, syncs and closes it, renames it over the target and then syncs the folder.
 * TemporaryFile deletes the unfinished copy on an early return, while RemoveStaleTemporaries
 * clears copies whose process ended before that. MoveAsideDamaged keeps a bad file under a new,
 * unused name.
 */
#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine
{

namespace
{

// mkostemp fills the six X with letters and digits.
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp-XXXXXX";

bool IsTemporaryName(std::string_view name)
{
    const std::string_view marker = TEMPORARY_SUFFIX.substr(0, TEMPORARY_SUFFIX.size() - 6);
    // The name must be longer than the suffix: "save.tmp-a1B2c3" passes, while ".tmp-a1B2c3" alone
    // does not.
    if (name.size() <= TEMPORARY_SUFFIX.size()
        || name.substr(name.size() - TEMPORARY_SUFFIX.size(), marker.size()) != marker)
    {
        return false;
    }
    const std::string_view random = name.substr(name.size() - 6);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Owns the temporary file until the rename succeeds; removes it on every early return.
class TemporaryFile
{
public:
    explicit TemporaryFile(std::string path)
        : m_path(std::move(path))
    {
    }

    ~TemporaryFile()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
        if (!m_path.empty())
        {
            ::unlink(m_path.c_str());
        }
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] bool Create()
    {
        // mkostemp writes the chosen letters into m_path itself, so Path gives the real name
        // afterwards. O_CLOEXEC keeps the descriptor out of programs the process starts.
        m_fd = ::mkostemp(m_path.data(), O_CLOEXEC);
        if (m_fd < 0)
        {
            const int error = errno;
            // Nothing was created, so the destructor must have nothing to delete. errno is saved
            // around this because the caller reports it.
            m_path.clear();
            errno = error;
            return false;
        }
        return true;
    }

    [[nodiscard]] int Fd() const { return m_fd; }

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Closes the descriptor; close can report a failed delayed write, so it is checked.
    [[nodiscard]] bool Close()
    {
        const int fd = m_fd;
        // The descriptor is forgotten even if close fails; a second close in the destructor could
        // hit a file that has since been given the same number.
        m_fd = -1;
        return ::close(fd) == 0;
    }

    void Release() { m_path.clear(); }

private:
    std::string m_path;
    int m_fd = -1;
};

bool WriteAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than asked: of 10 bytes it may take 6, and the loop goes on with
    // the other 4. On failure errno is left for the caller's message.
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable.
bool SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

Result<void> WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes)
{
    return WriteFileAtomic(target, bytes, {});
}

Result<void> WriteFileAtomic(const std::filesystem::path& target,
                             std::string_view bytes,
                             const std::function<bool()>& beforeRename)
{
    // A path ending in a slash, such as "saves/", has no file name.
    if (!target.has_filename())
    {
        return Result<void>::Failure(fmt::format("\"{}\" names no file", target.string()));
    }
    // A bare file name has an empty parent path, which cannot be opened as a folder later, so the
    // current folder is named.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code folderError;
    // The return value is false for a folder that already exists, so the error code alone decides.
    std::filesystem::create_directories(folder, folderError);
    if (folderError)
    {
        return Result<void>::Failure(
            fmt::format("cannot create folder \"{}\": {}", folder.string(), folderError.message()));
    }

    // The temporary file sits in the target's folder because a rename cannot cross file systems.
    TemporaryFile temporary((folder / (target.filename().string() + std::string(TEMPORARY_SUFFIX))).string());
    if (!temporary.Create())
    {
        return Result<void>::Failure(
            fmt::format("cannot create a temporary file in \"{}\": {}", folder.string(), ErrnoText(errno)));
    }

    // A rewritten file keeps its permissions; a new one stays private to the user.
    struct stat existing
    {
    };

    // The mask drops the file type bits of st_mode and keeps the permission bits.
    if (::stat(target.c_str(), &existing) == 0)
    {
        ::fchmod(temporary.Fd(), existing.st_mode & 07777);
    }
    // The content must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an incomplete file.
    if (!WriteAll(temporary.Fd(), bytes) || ::fsync(temporary.Fd()) != 0)
    {
        return Result<void>::Failure(
            fmt::format("cannot write \"{}\": {}", temporary.Path(), ErrnoText(errno)));
    }
    if (!temporary.Close())
    {
        return Result<void>::Failure(
            fmt::format("cannot write \"{}\": {}", temporary.Path(), ErrnoText(errno)));
    }
    // At this point the new content is complete and the target untouched. Returning false keeps
    // the old file, and the temporary one is deleted.
    if (beforeRename && !beforeRename())
    {
        return Result<void>::Failure(
            fmt::format("writing \"{}\" was interrupted before the rename", target.string()));
    }
    if (std::rename(temporary.Path().c_str(), target.c_str()) != 0)
    {
        return Result<void>::Failure(
            fmt::format("cannot replace \"{}\": {}", target.string(), ErrnoText(errno)));
    }
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // delete it.
    temporary.Release();
    if (!SyncFolder(folder))
    {
        // The new file is in place and readable; only its durability across a power loss is in doubt.
        log::Warning("Could not sync folder \"{}\" after writing \"{}\": {}", folder.string(),
                     target.filename().string(), ErrnoText(errno));
    }
    return Result<void>::Success();
}

bool ReadDenied(const std::filesystem::path& file)
{
    // Opening the file asks the system itself, so access rules beyond the mode bits count too.
    // O_NONBLOCK keeps a named pipe without a writer from blocking the call. A missing file is not
    // reported as denied.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0)
    {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

// Files are matched by name pattern, not by age or owner, so call this while no write into the
// folder is under way.
void RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    std::error_code error;
    // Paths are gathered first, since deleting entries during the walk may or may not affect what
    // the iterator returns.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        // A separate error code keeps one unreadable entry from ending the walk. is_regular_file
        // follows links, hence the extra symlink test.
        std::error_code typeError;
        if (IsTemporaryName(it->path().filename().string()) && it->is_regular_file(typeError)
            && !it->is_symlink(typeError))
        {
            stale.push_back(it->path());
        }
    }
    for (const std::filesystem::path& path : stale)
    {
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError))
        {
            log::Info("Removed \"{}\", left by a write that did not finish", path.string());
        }
        else if (removeError)
        {
            // If remove returns false without an error, the file was already gone and nothing is
            // logged.
            log::Warning("Could not remove \"{}\", left by a write that did not finish: {}", path.string(),
                         removeError.message());
        }
    }
}

std::filesystem::path DamagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    // The UTC stamp does not depend on the local time zone. It resolves to seconds, so two calls
    // within one second give the same name.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path result = file;
    // Appending with += extends the file name, where /= would start a new path component.
    result += std::string(".damaged-") + stamp;
    return result;
}

std::optional<std::filesystem::path> MoveAsideDamaged(const std::filesystem::path& file,
                                                      std::string_view reason,
                                                      std::chrono::system_clock::time_point when)
{
    constexpr int MAX_ATTEMPTS = 1000;
    const std::filesystem::path base = DamagedFileName(file, when);
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt)
    {
        std::filesystem::path candidate = base;
        if (attempt > 0)
        {
            // The first try uses the plain name, later ones add "-1" up to "-999".
            candidate += "-" + std::to_string(attempt);
        }
        // Never replace an earlier damaged copy: that would lose the trace this exists to keep.
        int result = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        // These errors mean that the kernel or file system does not support RENAME_NOREPLACE, so
        // existence is checked separately before a plain rename.
        if (result != 0 && (errno == EINVAL || errno == ENOSYS))
        {
            std::error_code existsError;
            if (std::filesystem::exists(candidate, existsError))
            {
                continue;
            }
            result = std::rename(file.c_str(), candidate.c_str());
        }
        if (result == 0)
        {
            log::Error("Damaged file \"{}\" ({}) moved aside to \"{}\"", file.string(), reason,
                       candidate.filename().string());
            return candidate;
        }
        // Only a taken name is worth another try; a missing file or denied access would fail under
        // the next name as well.
        if (errno != EEXIST)
        {
            break;
        }
    }
    log::Error("Damaged file \"{}\" ({}) could not be moved aside: {}", file.string(), reason,
               ErrnoText(errno));
    return std::nullopt;
}

}  // namespace engine
