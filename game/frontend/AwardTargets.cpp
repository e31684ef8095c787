/*
 * Holds a constant table of trophy keys with their thresholds and answers two lookups from it: the
 * thresholds of one key, found by a linear scan, and the list of keys. Both answers stay valid
 * until the program ends, since the spans point into the constant table and the key list is a
 * static built on the first call.
 */
#include "game/frontend/AwardTargets.h"

#include <array>
#include <string>

namespace game::frontend
{

namespace
{

struct TargetRow
{
    std::string_view Key;
    std::array<int, 3> Levels{};
    // Bounds the span handed out: award_reader sets it to 1, so its callers see {7} and not the
    // two zeros that fill up Levels.
    std::size_t Count = 3;
};

// In table order, which is the order of the keys and of the collector test.
constexpr std::array<TargetRow, 10> TARGETS = {{
    {"award_builder", {20, 50, 100}},
    {"award_food", {5, 500, 1000}},
    {"award_gold", {50, 1000, 2000}},
    {"award_obstacles", {10, 250, 750}},
    {"award_reader", {7, 0, 0}, 1},
    {"award_stars", {5, 25, 60}},
    {"award_stone", {50, 750, 1500}},
    {"award_trader", {5, 150, 250}},
    {"award_victory", {5, 25, 50}},
    {"award_wood", {100, 1000, 2000}},
}};

}  // namespace

engine::Result<std::span<const int>> AwardTargets::GetTargets(std::string_view key)
{
    for (const TargetRow& row : TARGETS)
    {
        if (row.Key == key)
        {
            return engine::Result<std::span<const int>>::Success(
                std::span<const int>(row.Levels.data(), row.Count));
        }
    }
    return engine::Result<std::span<const int>>::Failure("unknow target, key: " + std::string(key));
}

const std::vector<std::string_view>& AwardTargets::GetTargetKeys()
{
    static const std::vector<std::string_view> keys = []
    {
        std::vector<std::string_view> made;
        for (const TargetRow& row : TARGETS)
        {
            made.push_back(row.Key);
        }
        return made;
    }();
    return keys;
}

}  // namespace game::frontend
