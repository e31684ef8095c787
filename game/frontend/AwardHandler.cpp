#include "game/frontend/AwardHandler.h"

#include "game/foundation/UserData.h"

namespace game::frontend
{

Award& AwardHandler::GetAward(std::string_view key)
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

void AwardHandler::DoDestroy()
{
    SaveAwards();
}

}  // namespace game::frontend
