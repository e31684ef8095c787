#pragma once

#include <filesystem>
#include <functional>

namespace engine
{

// Looks up an environment variable; nullptr when it is not set. Tests pass their own.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// $XDG_DATA_HOME/clearway, else ~/.local/share/clearway: where saves live.
[[nodiscard]] std::filesystem::path DefaultDataFolder(const EnvironmentLookup& environment = {});

// $XDG_CONFIG_HOME/clearway, else ~/.config/clearway: where the preferences store lives.
[[nodiscard]] std::filesystem::path DefaultConfigFolder(const EnvironmentLookup& environment = {});

}  // namespace engine
