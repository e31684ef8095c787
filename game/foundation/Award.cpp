#include "game/foundation/Award.h"

#include "game/foundation/JsonValues.h"

#include <nlohmann/json.hpp>

namespace game::foundation
{

std::string AwardToJson(const Award& award)
{
    nlohmann::ordered_json json;
    json["Key"] = award.Key;
    json["Value"] = award.Value;
    // Replacement characters for bytes that are not UTF-8, so a bad key cannot stop the save.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Award> AwardFromJson(std::string_view text, std::string_view key, std::string& error)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    Award award(std::string(key), 0);
    if (const auto found = json.find("Key"); found != json.end())
    {
        if (!found->is_string())
        {
            error = "\"Key\" is not text";
            return std::nullopt;
        }
        award.Key = found->get<std::string>();
    }
    if (const auto found = json.find("Value"); found != json.end())
    {
        const std::optional<std::int32_t> value = JsonInt32(*found);
        if (!value)
        {
            error = "\"Value\" is not a 32-bit integer";
            return std::nullopt;
        }
        award.Value = *value;
    }
    return award;
}

}  // namespace game::foundation
