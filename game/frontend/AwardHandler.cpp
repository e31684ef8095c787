#include "game/frontend/AwardHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardTargets.h"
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
    const auto targets = AwardTargets::GetTargets(key);
    if (!targets.Ok())
    {
        engine::log::Error("Trophy counter not changed: {}", targets.Error());
        return;
    }
    // The record of a key is held in the cache's map, which no handler below can reach while the
    // value is changed; the key is copied, as a handler may clear the cache.
    const std::string ownKey(key);
    std::int32_t& value = GetAward(key).Value;
    const std::int32_t before = value;
    // A stored counter may already sit at the limit; it stays there instead of wrapping.
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + increaseValue,
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    const std::int32_t after = value;
    int level = 0;
    for (const int target : targets.Get())
    {
        ++level;
        if (after >= target && before < target)
        {
            OnAwardUnlocked(ownKey, level, target);
        }
    }
}

bool AwardHandler::IsUnlocked(std::string_view key, int level) const
{
    const auto targets = AwardTargets::GetTargets(key);
    if (!targets.Ok())
    {
        engine::log::Error("Trophy not known: {}", targets.Error());
        return false;
    }
    if (level < 1 || static_cast<std::size_t>(level) > targets.Get().size())
    {
        engine::log::Error("Trophy \"{}\" has no level {}", key, level);
        return false;
    }
    return foundation::UserData::I().GetAward(key).Value
           >= targets.Get()[static_cast<std::size_t>(level) - 1];
}

bool AwardHandler::AllAwardsUnlocked() const
{
    for (const std::string_view key : AwardTargets::GetTargetKeys())
    {
        const auto targets = AwardTargets::GetTargets(key);
        if (foundation::UserData::I().GetAward(key).Value < targets.Get().back())
        {
            return false;
        }
    }
    return true;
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
