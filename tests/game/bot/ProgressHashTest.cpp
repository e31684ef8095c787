/*
 * Pins the number the progress hash gives for one small game state, then checks that it still
 * reacts to a change of one when its inputs sit at the integer limits.
 */
#include "game/bot/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{

using game::bot::ProgressHash;
using Types = game::level::Resource::Types;

TEST(ProgressHash, MixesScoreTasksStockAndFlags)
{
    const std::vector<game::level::Task> tasks = {{"food", 3}};
    const std::vector<game::level::Resource> stock = {{Types::Wood, 2}};
    // Worked through: 5 * 31 + 3 is 158, 158 * 31 + 18 is 4916, and 4916 * 31 + 1 gives 152397.
    EXPECT_EQ(ProgressHash(5, tasks, stock, 1), ((5 * 31 + 3) * 31 + 2 * 8 + 2) * 31 + 1);
}

TEST(ProgressHash, CountsAtTheLimitWrapWithoutOverflow)
{
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    const std::vector<game::level::Task> tasks = {{"food", MAX}, {"wood", MAX}};
    std::vector<game::level::Resource> stock = {{Types::Gold, MAX}, {Types::Stone, 1 << 29}};
    const std::int64_t before = ProgressHash(std::numeric_limits<std::int64_t>::max(), tasks, stock, 3);
    stock[1].Count += 1;
    EXPECT_NE(ProgressHash(std::numeric_limits<std::int64_t>::max(), tasks, stock, 3), before);
}

}  // namespace
