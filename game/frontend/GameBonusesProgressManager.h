#pragma once

#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string_view>

namespace game::frontend
{

// The star-chest counter of the current profile: its loading from the profile and the stars each
// finished level adds. The chest's opening and its flights come with the star chest.
class GameBonusesProgressManager final
    : public foundation::GlobalSingletonBehaviour<GameBonusesProgressManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "GameBonusesProgressManager";

    int CountStars = 0;
    int LastCountStars = 0;
    int LastPassedLevel = 0;

    static constexpr int MAX_STARS = 5;
    // "last_level_passed" once the chest has been opened.
    static constexpr int NO_LEVEL = -1;

    // With a profile current: the stars and the last level passed from it; else nothing.
    void Load();
    // Remembers the level, adds the stars kept within 0 and MAX_STARS and stores both in the
    // profile; `LastCountStars` (what the chest shows) is left alone.
    void AddStars(int countStars, int levelNumber);
    // The chest is opened: its stars are used up at once, stored as 0 stars and the last level
    // passed as NO_LEVEL. The map's chest shows the change itself.
    void ClearOnUse();

protected:
    // The counter starts from the profile, so the first finish adds to the stored stars, and is
    // read again whenever another profile becomes current.
    void DoAwake() override;
    void DoDestroy() override;
};

}  // namespace game::frontend
