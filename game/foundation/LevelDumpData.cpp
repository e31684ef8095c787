#include "game/foundation/LevelDumpData.h"

#include "game/foundation/JsonValues.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace game::foundation
{

std::string LevelDumpToJson(const LevelDumpData& record)
{
    // fmt writes a float as the shortest text that reads back to it.
    return fmt::format(R"({{"BestTime":{},"Passed":{},"EarnedStars":{},"BestScore":{}}})", record.BestTime,
                       record.Passed, record.EarnedStars, record.BestScore);
}

std::optional<LevelDumpData> LevelDumpFromJson(std::string_view text, std::string& error)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    LevelDumpData record;
    if (const auto found = json.find("BestTime"); found != json.end())
    {
        const double time = found->is_number() ? found->get<double>() : std::nan("");
        if (!std::isfinite(time) || std::fabs(time) > std::numeric_limits<float>::max())
        {
            error = "\"BestTime\" is not a number of seconds";
            return std::nullopt;
        }
        record.BestTime = static_cast<float>(time);
    }
    if (const auto found = json.find("Passed"); found != json.end())
    {
        if (!found->is_boolean())
        {
            error = "\"Passed\" is not true or false";
            return std::nullopt;
        }
        record.Passed = found->get<bool>();
    }
    for (const auto& [name, field] :
         {std::pair{"EarnedStars", &record.EarnedStars}, std::pair{"BestScore", &record.BestScore}})
    {
        if (const auto found = json.find(name); found != json.end())
        {
            const std::optional<std::int32_t> value = JsonInt32(*found);
            if (!value)
            {
                error = fmt::format("\"{}\" is not a 32-bit integer", name);
                return std::nullopt;
            }
            *field = *value;
        }
    }
    return record;
}

}  // namespace game::foundation
