#pragma once

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <iterator>
#include <ranges>
#include <vector>

namespace game::foundation
{

// Picks from collections with the run's seedable random source, so a seed replays a game.
class EnumerableExtensions
{
public:
    // One element, uniformly; the sequence must not be empty.
    template <std::ranges::input_range R>
    [[nodiscard]] static std::ranges::range_value_t<R> Random(R&& sequence)
    {
        engine::Random& rng = engine::World::Current().Rng();
        if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>)
        {
            const auto count = static_cast<int>(std::ranges::size(sequence));
            CW_ASSERT(count > 0, "a random pick from an empty sequence");
            return *(std::ranges::begin(sequence) + rng.Range(0, count));
        }
        else
        {
            std::vector<std::ranges::range_value_t<R>> list(std::ranges::begin(sequence),
                                                            std::ranges::end(sequence));
            CW_ASSERT(!list.empty(), "a random pick from an empty sequence");
            return list[static_cast<std::size_t>(rng.Range(0, static_cast<int>(list.size())))];
        }
    }
};

}  // namespace game::foundation
