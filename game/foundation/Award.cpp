/*
 * Converts a trophy counter to and from its stored JSON text. Reading tolerates absent members but
 * rejects the whole record when a present one has the wrong type.
 */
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

engine::Result<Award> AwardFromJson(std::string_view text, std::string_view key)
{
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below catches it too.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        return engine::Result<Award>::Failure("not a JSON object");
    }
    // Starts from the defaults, which present members overwrite: {"Value":3} read with key
    // award_food gives award_food and 3.
    Award award(std::string(key), 0);
    if (const auto found = json.find("Key"); found != json.end())
    {
        if (!found->is_string())
        {
            return engine::Result<Award>::Failure("\"Key\" is not text");
        }
        award.Key = found->get<std::string>();
    }
    if (const auto found = json.find("Value"); found != json.end())
    {
        const std::optional<std::int32_t> value = JsonInt32(*found);
        if (!value)
        {
            return engine::Result<Award>::Failure("\"Value\" is not a 32-bit integer");
        }
        award.Value = *value;
    }
    return engine::Result<Award>::Success(std::move(award));
}

}  // namespace game::foundation
