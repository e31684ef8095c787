#pragma once

#include "game/foundation/LocalSingletonBehaviour.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game::level
{

// The upgrade caps of the running level's building kinds; one per level scene, dying with it.
// The start-up hands it the level's caps before the level is built.
class UpgradesManager final : public foundation::LocalSingletonBehaviour<UpgradesManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "UpgradesManager";

    // Replaces the caps (building kind in lower case to highest upgrade level).
    void DoInit(const std::map<std::string, int>& maxUpgradeValues);

    // The cap stored under exactly that key; 0 when there is none.
    [[nodiscard]] int GetMaxUpgradeValue(std::string_view objectKey) const;

private:
    std::map<std::string, int, std::less<>> m_maxUpgradeValues;
};

}  // namespace game::level
