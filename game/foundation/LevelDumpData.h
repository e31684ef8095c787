#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::foundation
{

// A level's stored result.
struct LevelDumpData
{
    LevelDumpData() = default;

    LevelDumpData(float bestTime, bool passed, std::int32_t earnedStars, std::int32_t bestScore)
        : BestTime(bestTime)
        , Passed(passed)
        , EarnedStars(earnedStars)
        , BestScore(bestScore)
    {
    }

    // Seconds.
    float BestTime = 0.0F;
    // The level has been finished.
    bool Passed = false;
    // 0 to 3: the stars of the latest recorded finish.
    std::int32_t EarnedStars = 0;
    std::int32_t BestScore = 0;

    bool operator==(const LevelDumpData&) const = default;
};

// The stored form: compact JSON with "BestTime", "Passed", "EarnedStars", "BestScore" in this
// order, the time as the shortest text that reads back to the same float, e.g.
// {"BestTime":95.5,"Passed":true,"EarnedStars":3,"BestScore":1840}. BestTime must be finite.
[[nodiscard]] std::string LevelDumpToJson(const LevelDumpData& record);

// Reads the stored form; the reason when the text is not such a record. Members that are missing
// keep their zero values.
[[nodiscard]] engine::Result<LevelDumpData> LevelDumpFromJson(std::string_view text);

}  // namespace game::foundation
