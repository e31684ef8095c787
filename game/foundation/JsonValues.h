/*
 * Reads 32-bit integers from JSON by checking the range before narrowing, so a number that does
 * not fit yields nothing instead of a wrapped value.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace game::foundation
{

// A JSON integer that fits 32 bits; nothing for any other value.
[[nodiscard]] inline std::optional<std::int32_t> JsonInt32(const nlohmann::json& value)
{
    // Tested first because is_number_integer is true for unsigned numbers as well, and a huge one
    // read as int64 could turn negative and pass the range check.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return static_cast<std::int32_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min()
            && number <= std::numeric_limits<std::int32_t>::max())
        {
            return static_cast<std::int32_t>(number);
        }
    }
    // Reached by signed numbers out of range and by other kinds, including 3.0, which JSON holds
    // as a float.
    return std::nullopt;
}

}  // namespace game::foundation
