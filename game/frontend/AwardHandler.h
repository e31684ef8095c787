#pragma once

#include "game/foundation/Award.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/level/NeighbourServices.h"

#include <map>
#include <string>
#include <string_view>

namespace game::frontend
{

// The trophy counter service: a cache of counter records by trophy key, filled from the current
// profile on first use of each key and written back on demand. So far the cache, its saves and
// the counting, which the profile store, the scene change and the levels need; the trophy targets
// and the unlock event come with the trophies. While it lives it saves on every scene change and
// clears its cache on every change of profile, and it is the world's trophy service for the
// levels, unless another has been provided first.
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
    // Adds to the counter of `key`; 0 changes nothing.
    void UpdateAward(std::string_view key, int increaseValue) override;

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    std::map<std::string, foundation::Award, std::less<>> m_cachedAward;
};

}  // namespace game::frontend
