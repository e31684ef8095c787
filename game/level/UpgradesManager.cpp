/*
 * Keeps the level's upgrade caps by building kind; the map's transparent comparator lets a
 * string_view be looked up without building a string.
 */
#include "game/level/UpgradesManager.h"

namespace game::level
{

void UpgradesManager::DoInit(const std::map<std::string, int>& maxUpgradeValues)
{
    m_maxUpgradeValues = {maxUpgradeValues.begin(), maxUpgradeValues.end()};
}

int UpgradesManager::GetMaxUpgradeValue(std::string_view objectKey) const
{
    const auto it = m_maxUpgradeValues.find(objectKey);
    return it == m_maxUpgradeValues.end() ? 0 : it->second;
}

}  // namespace game::level
