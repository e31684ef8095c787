#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/NeighbourServices.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::frontend
{

// One trophy level unlocked: its key, the level (1 to 3) and the threshold just reached.
struct AwardUnlockTarget
{
    AwardUnlockTarget(std::string key, int level, int target)
        : Key(std::move(key))
        , Level(level)
        , Target(target)
    {
    }

    std::string Key;
    int Level = 0;
    int Target = 0;

    bool operator==(const AwardUnlockTarget&) const = default;
};

// The level scene's collector of the trophies unlocked during the level, shown at its end one
// window at a time in the order they were unlocked. It listens from the moment it wakes and is the
// world's trophy shower while it lives, unless another has been provided first.
class AwardShower final : public foundation::LocalSingletonBehaviour<AwardShower>, public level::IAwardShower
{
public:
    static constexpr std::string_view TYPE_NAME = "AwardShower";

    std::vector<AwardUnlockTarget> unlockedAwards;

    void OnAwardUnlocked(const std::string& key, int level, int target);
    // One trophy window after another, each waited for until OK closes it; ends a frame after the
    // last. Without the window it shows nothing and forgets the trophies.
    [[nodiscard]] engine::Routine DoShow() override;

    // "award_food" at level 2: "award_food_2_name", "award_food_2_desc", picture "award_food_2".
    [[nodiscard]] static std::string NameKey(std::string_view key, int level);
    [[nodiscard]] static std::string DescKey(std::string_view key, int level);
    [[nodiscard]] static std::string IconName(std::string_view key, int level);

protected:
    void DoAwake() override;
    void DoDestroy() override;
};

}  // namespace game::frontend
