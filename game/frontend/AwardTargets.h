#pragma once

#include "engine/core/Result.h"

#include <span>
#include <string_view>
#include <vector>

namespace game::frontend
{

// The fixed trophy table: each key's thresholds, ascending; passing one unlocks that level.
class AwardTargets
{
public:
    // Unlocked once every key of the table has reached its last threshold; it has no counter.
    static constexpr std::string_view COLLECTOR_KEY = "award_collector";

    // The thresholds of the key; a key the table does not hold (the collector too) is refused
    // with "unknow target, key: " and the key.
    [[nodiscard]] static engine::Result<std::span<const int>> GetTargets(std::string_view key);
    // The table's keys in table order.
    [[nodiscard]] static const std::vector<std::string_view>& GetTargetKeys();
};

}  // namespace game::frontend
