#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Award.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/level/NeighbourServices.h"

#include <map>
#include <string>
#include <string_view>

namespace game::frontend
{

// The trophy counter service: a cache of counter records by trophy key, filled from the current
// profile on first use of each key, counted in memory and announcing every threshold an addition
// passes. While it lives it writes the cache on every scene change and at quit, writes and clears
// it on every change of profile, and it is the world's trophy service for the levels, unless
// another has been provided first.
class AwardHandler final : public foundation::GlobalSingletonBehaviour<AwardHandler>,
                           public level::IAwardHandler
{
public:
    static constexpr std::string_view TYPE_NAME = "AwardHandler";

    // The cached record; on a miss the profile's (UserData::GetAward), which is then cached.
    [[nodiscard]] foundation::Award& GetAward(std::string_view key);

    // Writes every cached record into the current profile, one key after another; the cache
    // keeps its entries. Nothing is written while no profile is current.
    void SaveAwards();

    // SaveAwards, then empties the cache, so the next use of a key reads the profile then current.
    void ClearCache();
    // Adds to the counter of `key` (an addition of 0 still brings the record into the cache) and
    // raises OnAwardUnlocked for each threshold it passes, lowest first. A key the trophy table
    // does not hold is refused with an error and changes nothing.
    void UpdateAward(std::string_view key, int increaseValue) override;

    // The stored counter (not the cache) has reached the threshold of `level`, 1 up to the key's
    // count of thresholds; false, with an error, for an unknown key or level.
    [[nodiscard]] bool IsUnlocked(std::string_view key, int level) const;
    // Every key of the table has reached its last threshold in the stored counters.
    [[nodiscard]] bool AllAwardsUnlocked() const;

    // A trophy level was unlocked: key, level (1 to 3) and the threshold just reached.
    engine::Event<const std::string&, int, int> OnAwardUnlocked;

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    std::map<std::string, foundation::Award, std::less<>> m_cachedAward;
};

}  // namespace game::frontend
