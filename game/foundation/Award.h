#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game::foundation
{

// A trophy counter: the trophy key (such as "award_food") and its count.
struct Award
{
    Award() = default;

    Award(std::string key, std::int32_t value)
        : Key(std::move(key))
        , Value(value)
    {
    }

    std::string Key;
    std::int32_t Value = 0;

    bool operator==(const Award&) const = default;
};

// The stored form: compact JSON with "Key" then "Value", e.g. {"Key":"award_food","Value":120}.
[[nodiscard]] std::string AwardToJson(const Award& award);

// Reads the stored form; the reason when the text is not such a record. A record without "Key"
// takes `key`, one without "Value" counts 0.
[[nodiscard]] engine::Result<Award> AwardFromJson(std::string_view text, std::string_view key);

}  // namespace game::foundation
