#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string_view>

namespace game::frontend
{

// The star-chest counter of the current profile. So far its loading from the profile; adding
// stars comes with the star chest.
class GameBonusesProgressManager final
    : public foundation::GlobalSingletonBehaviour<GameBonusesProgressManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "GameBonusesProgressManager";

    int CountStars = 0;
    int LastCountStars = 0;
    int LastPassedLevel = 0;

    // With a profile current: the stars and the last level passed from it; else nothing.
    void Load();
};

}  // namespace game::frontend
