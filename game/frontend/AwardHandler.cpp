#include "game/frontend/AwardHandler.h"

#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/ProvidedService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::frontend
{

foundation::Award& AwardHandler::GetAward(std::string_view key)
{
    if (const auto found = m_cachedAward.find(key); found != m_cachedAward.end())
    {
        return found->second;
    }
    return m_cachedAward.emplace(std::string(key), foundation::UserData::I().GetAward(key)).first->second;
}

void AwardHandler::SaveAwards()
{
    for (const auto& [key, award] : m_cachedAward)
    {
        foundation::UserData::I().SaveAward(award);
    }
}

void AwardHandler::ClearCache()
{
    SaveAwards();
    m_cachedAward.clear();
}

void AwardHandler::UpdateAward(std::string_view key, int increaseValue)
{
    if (increaseValue == 0)
    {
        return;
    }
    // A stored counter may already sit at the limit; it stays there instead of wrapping.
    std::int32_t& value = GetAward(key).Value;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + increaseValue,
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

void AwardHandler::DoAwake()
{
    ProvideUnlessTaken<level::IAwardHandler>(world(), this);
    // The counters go into the profile being left, and the next reads come from the new one.
    foundation::PlayerProfileManager::ProfileLeaving().Add(
        [this](foundation::PlayerProfileManager&) { ClearCache(); }, this);
    foundation::TransitionManager::SceneLeaving().Add([this] { SaveAwards(); }, this);
}

void AwardHandler::DoDestroy()
{
    foundation::PlayerProfileManager::ProfileLeaving().RemoveAll(this);
    foundation::TransitionManager::SceneLeaving().RemoveAll(this);
    SaveAwards();
    Withdraw<level::IAwardHandler>(world(), this);
}

}  // namespace game::frontend
