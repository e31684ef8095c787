/*
 * Writes a level result as one line of JSON text and reads it back. Writing formats the members
 * directly, while reading goes through the JSON parser, checks each known member it finds and
 * copies it into a default record. Unknown members are ignored. The first unfit member ends the
 * read with a failure naming it, so a half-filled record is not handed out.
 */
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

engine::Result<LevelDumpData> LevelDumpFromJson(std::string_view text)
{
    // Passing false turns parse exceptions off: malformed text gives a discarded value, which is
    // no object and fails the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        return engine::Result<LevelDumpData>::Failure("not a JSON object");
    }
    LevelDumpData record;
    if (const auto found = json.find("BestTime"); found != json.end())
    {
        const double time = found->is_number() ? found->get<double>() : std::nan("");
        // The range is checked before narrowing, since a double beyond float's range has no
        // defined conversion. 1e39 is finite as a double but above about 3.4e38, so it is refused.
        if (!std::isfinite(time) || std::fabs(time) > std::numeric_limits<float>::max())
        {
            return engine::Result<LevelDumpData>::Failure("\"BestTime\" is not a number of seconds");
        }
        record.BestTime = static_cast<float>(time);
    }
    if (const auto found = json.find("Passed"); found != json.end())
    {
        if (!found->is_boolean())
        {
            return engine::Result<LevelDumpData>::Failure("\"Passed\" is not true or false");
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
                return engine::Result<LevelDumpData>::Failure(
                    fmt::format("\"{}\" is not a 32-bit integer", name));
            }
            *field = *value;
        }
    }
    return engine::Result<LevelDumpData>::Success(record);
}

}  // namespace game::foundation
