#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/frontend/Award.h"

#include <map>
#include <string>
#include <string_view>

namespace game::frontend
{

// The trophy counter service: a cache of counter records by trophy key, filled from the current
// profile on first use of each key and written back on demand. So far the cache and its saves,
// which the profile store and the scene change need; the counting against the trophy targets and
// the unlock event come with the trophies.
class AwardHandler final : public foundation::GlobalSingletonBehaviour<AwardHandler>
{
public:
    static constexpr std::string_view TYPE_NAME = "AwardHandler";

    // The cached record; on a miss the profile's (UserData::GetAward), which is then cached.
    [[nodiscard]] Award& GetAward(std::string_view key);

    // Writes every cached record into the current profile, one key after another; the cache
    // keeps its entries. Nothing is written while no profile is current.
    void SaveAwards();

    // SaveAwards, then empties the cache, so the next use of a key reads the profile then current.
    void ClearCache();

protected:
    void DoDestroy() override;

private:
    std::map<std::string, Award, std::less<>> m_cachedAward;
};

}  // namespace game::frontend
