/*
 * Filters an address by its scheme and hands accepted ones to a virtual launch step, which either
 * starts the desktop's opener as a child process or just stores the address. Open is the public
 * way in for both kinds, so neither launches an address the filter refused. UrlOpenerOf picks the
 * opener: the one registered with the world, otherwise a recording one shared through PerRun.
 */
#include "game/services/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/PerRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace game::services
{

bool UrlOpener::IsAllowed(std::string_view url)
{
    for (std::string_view scheme : {"https://", "mailto:", "file://"})
    {
        if (url.size() > scheme.size() && url.starts_with(scheme))
        {
            return true;
        }
    }
    return false;
}

bool UrlOpener::Open(std::string_view url)
{
    if (!IsAllowed(url))
    {
        engine::log::Warning("not opening an address of an unsupported kind");
        return false;
    }
    return Launch(std::string(url));
}

SystemUrlOpener::SystemUrlOpener(Spawn spawn)
    : m_spawn(std::move(spawn))
{
}

bool SystemUrlOpener::Launch(const std::string& url)
{
    if (!m_spawn({std::string(OPENER), url}))
    {
        engine::log::Error("could not start {} for an address", OPENER);
        return false;
    }
    return true;
}

bool SystemUrlOpener::SpawnDetached(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
    {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    // The pointers in args borrow the strings of argv, which outlive this call, and the list must
    // end in a null. The result tells only whether the child started; its exit status is dropped.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    {
        return false;
    }
    // Reaped aside so the game never waits on the desktop and leaves no zombie.
    std::thread(
        [pid]
        {
            int status = 0;
            waitpid(pid, &status, 0);
        })
        .detach();
    return true;
}

bool RecordingUrlOpener::Launch(const std::string& url)
{
    engine::log::Info("address to open: {}", url);
    m_opened.push_back(url);
    return true;
}

namespace
{
struct RecordingOpenerTag;
}  // namespace

UrlOpener& UrlOpenerOf(engine::World& world)
{
    if (UrlOpener* opener = world.Service<UrlOpener>())
    {
        return *opener;
    }
    return foundation::PerRun<RecordingOpenerTag, RecordingUrlOpener>();
}

}  // namespace game::services
