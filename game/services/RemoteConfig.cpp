/*
 * Reads the configuration file, checks it and answers lookups by key. A fetch takes the file's
 * text at once, waits a frame, and then either drops the values because the read failed or hands
 * the text to Apply, which parses and checks it. Both paths start from an empty object, so values
 * of an earlier fetch never outlive a later one. FetchCompleted is raised for a missing or damaged
 * file too, so listeners can rely on it.
 */
#include "game/services/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/foundation/PerRun.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace game::services
{

namespace
{

struct RemoteConfigTag;

// What a read of the file found: nothing, or its text (also when too large to be used).
struct FileRead
{
    bool Exists = false;
    std::string Text;
    // When set, Exists is true but Text stays empty, so it must be tested before Text is used.
    std::string Fault;
};

FileRead ReadFile(const std::filesystem::path& file)
{
    FileRead read;
    std::error_code error;
    // An empty path counts as an absent file, which leads to the defaults without an error in the
    // log.
    if (file.empty() || !std::filesystem::exists(file, error))
    {
        return read;
    }
    read.Exists = true;
    const auto size = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(file, error))
    {
        read.Fault = "not a readable file";
        return read;
    }
    // The size is checked before any content is read: 1048576 bytes pass, 1048577 do not.
    if (size > RemoteConfig::MAX_FILE_BYTES)
    {
        read.Fault = "larger than " + std::to_string(RemoteConfig::MAX_FILE_BYTES) + " bytes";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This catches a file that could not be opened. An empty file passes with empty text, which
    // Apply then reports as not JSON.
    if (!in)
    {
        read.Fault = "cannot be read";
        return read;
    }
    read.Text = text.str();
    return read;
}

// The reason the values cannot be used, or none.
std::optional<std::string> Check(const nlohmann::json& values)
{
    if (!values.is_object())
    {
        return "not a JSON object";
    }
    for (const auto& [key, value] : values.items())
    {
        // One number or null refuses the whole file: {"a": true, "b": 3} yields no values at all,
        // not even "a".
        const bool text = value.is_string() || value.is_array() || value.is_object();
        if (!value.is_boolean() && !text)
        {
            return "\"" + key + "\" is neither a flag nor JSON text";
        }
    }
    return std::nullopt;
}

}  // namespace

RemoteConfig& RemoteConfig::I()
{
    return foundation::PerRun<RemoteConfigTag, RemoteConfig>();
}

std::filesystem::path RemoteConfig::FilePath(const engine::World& world)
{
    const auto* preferences = world.Service<engine::Preferences>();
    if (preferences == nullptr)
    {
        return {};
    }
    return preferences->FilePath().parent_path() / FILE_NAME;
}

engine::Task<bool> RemoteConfig::FetchConfigs()
{
    const std::filesystem::path file = FilePath(engine::World::Current());
    FileRead read = ReadFile(file);
    // The service answers later, never within the call.
    co_await engine::NextFrame();
    // The values go to the running world's configuration, looked up after the wait, and not to the
    // object the fetch was called on.
    RemoteConfig& config = I();
    ConfigResponse response;
    if (!read.Fault.empty())
    {
        engine::log::Error("Remote configuration {} is damaged ({}); using the defaults", file.string(),
                           read.Fault);
        config.m_values = nlohmann::json::object();
    }
    else
    {
        response =
            config.Apply(read.Exists ? std::optional<std::string>(read.Text) : std::nullopt, file.string());
    }
    // The values are in place before the event is raised, so a handler that reads them sees this
    // fetch's result.
    config.FetchCompleted(response);
    co_return response.From == Origin::File;
}

RemoteConfig::ConfigResponse RemoteConfig::Apply(const std::optional<std::string>& text,
                                                 std::string_view source)
{
    m_values = nlohmann::json::object();
    if (!text)
    {
        return {Origin::Defaults};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before Check looks at it.
    nlohmann::json values = nlohmann::json::parse(*text, nullptr, false);
    const std::optional<std::string> fault =
        values.is_discarded() ? std::optional<std::string>("not JSON") : Check(values);
    if (fault)
    {
        engine::log::Error("Remote configuration {} is damaged ({}); using the defaults", source, *fault);
        return {Origin::Defaults};
    }
    m_values = std::move(values);
    return {Origin::File};
}

bool RemoteConfig::GetBool(std::string_view key, bool fallback) const
{
    const auto it = m_values.find(key);
    // Only a real JSON boolean counts; the text "true" gives the fallback.
    return it != m_values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string RemoteConfig::GetJson(std::string_view key, std::string_view fallback) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || it->is_boolean())
    {
        return std::string(fallback);
    }
    // Dumping a string would add quotes and escapes, so strings are taken as they are.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace game::services
