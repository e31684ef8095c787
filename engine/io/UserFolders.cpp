/*
 * Works out where the game's data and settings belong, without creating anything on disk. Both
 * public functions go through BaseFolder, which prefers its own variable and otherwise builds on
 * HomeFolder; that one tries HOME, then the user database, then the current folder.
 */
#include "engine/io/UserFolders.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine
{

namespace
{

constexpr const char* GAME_FOLDER = "clearway";

// An empty function object tests as false, so the default argument means the real process
// environment.
const char* Lookup(const EnvironmentLookup& environment, const char* name)
{
    return environment ? environment(name) : std::getenv(name);
}

std::filesystem::path HomeFolder(const EnvironmentLookup& environment)
{
    const char* home = Lookup(environment, "HOME");
    // An empty HOME fails here too, since its first character is the terminator.
    if (home != nullptr && home[0] == '/')
    {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user gives 0 with a null result, so both are tested. The strings of the entry lie
    // in the buffer, so the folder is copied into the returned path before the buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr && found->pw_dir[0] == '/')
    {
        return found->pw_dir;
    }
    log::Warning("No home folder is known; using the current folder for the game's files");
    return std::filesystem::current_path();
}

// The base-directory rule: the variable counts only when it holds an absolute path.
std::filesystem::path
BaseFolder(const EnvironmentLookup& environment, const char* variable, const char* underHome)
{
    const char* value = Lookup(environment, variable);
    if (value != nullptr && value[0] == '/')
    {
        return std::filesystem::path(value) / GAME_FOLDER;
    }
    return HomeFolder(environment) / underHome / GAME_FOLDER;
}

}  // namespace

std::filesystem::path DefaultDataFolder(const EnvironmentLookup& environment)
{
    return BaseFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DefaultConfigFolder(const EnvironmentLookup& environment)
{
    return BaseFolder(environment, "XDG_CONFIG_HOME", ".config");
}

}  // namespace engine
