#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class World;
}  // namespace engine

namespace game::services
{

// Hands web, store and mail addresses to the system. Only https, mailto and file addresses are
// taken; anything else (an empty address included) opens nothing.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // True when the address was taken and passed on.
    bool Open(std::string_view url);

    [[nodiscard]] static bool IsAllowed(std::string_view url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

// Starts the desktop's opener ("xdg-open") with the address as its single argument. No shell
// sees the address, so a typed mail body cannot run anything.
class SystemUrlOpener final : public UrlOpener
{
public:
    // Starts a program from its argument list (argv[0] is looked up on PATH); true when started.
    using Spawn = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr std::string_view OPENER = "xdg-open";

    explicit SystemUrlOpener(Spawn spawn = &SpawnDetached);

    static bool SpawnDetached(const std::vector<std::string>& argv);

protected:
    bool Launch(const std::string& url) override;

private:
    Spawn m_spawn;
};

// Keeps the addresses instead of opening them: runs without a desktop (headless, tests).
class RecordingUrlOpener final : public UrlOpener
{
public:
    [[nodiscard]] const std::vector<std::string>& Opened() const { return m_opened; }

protected:
    bool Launch(const std::string& url) override;

private:
    std::vector<std::string> m_opened;
};

// The opener the app gave the world (the desktop's opener in a window); a run without one (headless,
// tests) records the addresses instead.
[[nodiscard]] UrlOpener& UrlOpenerOf(engine::World& world);

}  // namespace game::services
