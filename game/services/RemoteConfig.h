#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class World;
}  // namespace engine

namespace game::services
{

// The remote configuration on this machine: a fetch reads "remote_config.json" from the config
// folder (beside the preferences) and completes on the next frame, raising FetchCompleted. Its
// values are a flag or JSON text by key; a key the file lacks, a missing file and a damaged one
// (logged once per fetch) all answer the caller's default.
class RemoteConfig
{
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    enum class Origin
    {
        // Values came from the file.
        File,
        // No file, or a damaged one: only defaults.
        Defaults
    };

    struct ConfigResponse
    {
        Origin From = Origin::Defaults;
    };

    // The configuration of the running world.
    [[nodiscard]] static RemoteConfig& I();

    engine::Event<ConfigResponse> FetchCompleted;

    // Where the file is read from: the folder of the world's preferences; empty without one.
    [[nodiscard]] static std::filesystem::path FilePath(const engine::World& world);

    // Reads the file, then after a frame applies it and raises FetchCompleted. True when values
    // came from the file.
    [[nodiscard]] engine::Task<bool> FetchConfigs();

    // Takes the values of a file's text now; no text: the file is absent. `source` names the
    // file in the error a damaged text logs.
    ConfigResponse Apply(const std::optional<std::string>& text, std::string_view source);

    [[nodiscard]] bool GetBool(std::string_view key, bool fallback) const;
    // A text value as it stands; an array or object value as its JSON text.
    [[nodiscard]] std::string GetJson(std::string_view key, std::string_view fallback) const;

private:
    nlohmann::json m_values = nlohmann::json::object();
};

}  // namespace game::services
