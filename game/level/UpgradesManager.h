#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game::level
{

// The upgrade caps of the running level's building kinds. Lives on an object of the level scene
// and dies with it; the start-up hands it the level's caps before the level is built.
class UpgradesManager : public engine::Component
{
public:
    // Replaces the caps (building kind in lower case to highest upgrade level).
    void DoInit(const std::map<std::string, int>& maxUpgradeValues);

    // The cap stored under exactly that key; 0 when there is none.
    [[nodiscard]] int GetMaxUpgradeValue(std::string_view objectKey) const;

private:
    std::map<std::string, int, std::less<>> m_maxUpgradeValues;
};

}  // namespace game::level
