#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/GameBonus.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::frontend
{

class FlyingStarElement;
class GameBonusBlock;
class GameBonusElement;

// The bonus interface of a scene: one icon per running game bonus and, on the campaign maps, the
// star chest with the stars that fly into it. The stars' flights belong to the scene, so leaving
// the map stops them and nothing outlives it.
class GameBonusesUIManager final : public foundation::LocalSingletonBehaviour<GameBonusesUIManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "GameBonusesUIManager";
    static constexpr float MAP_LOADED_DELAY = 0.4F;
    static constexpr float DELAY_BETWEEN_STARS = 0.2F;
    static constexpr float ICON_REMOVE_DELAY = 0.3F;

    // Where a star of a finished level starts: the star image `starIndex` (0 to 2) of the level's
    // button, or null when the loaded map has no button for that level. Set by the map.
    using LevelStarLookup = std::function<engine::GameObject*(int levelNumber, int starIndex)>;

    std::string gameBonusElementPrefab;
    std::string bonusOverEffectPrefab;
    engine::ComponentLink<engine::GameObject> elementContainer;
    std::vector<engine::WeakRef<GameBonusElement>> items;
    std::string flyingStarElementPrefab;
    engine::ComponentLink<engine::GameObject> flyingStarsParent;
    engine::ComponentLink<GameBonusBlock> bonusBlock;
    bool isMap = true;
    LevelStarLookup levelStar;

    // The map has faded in: after a short wait the stars earned since the last visit fly in.
    void OnMapLoaded();
    // The tester's fill: five stars from level 1, flown at once.
    void CheatFill();
    // The chest was opened: its stars are spent and stored so.
    void ClearOnUse();
    // Flies the new stars one after another; each landing fills its slot.
    engine::Routine
    AnimateFillStars(int alreadyFilledStars, int countNewStars, int levelNumber, float delayBetweenStars);
    engine::Routine FlyAndDestroy(engine::WeakRef<FlyingStarElement> star,
                                  engine::Vec2 from,
                                  engine::WeakRef<engine::GameObject> to,
                                  int alreadyFilledStars,
                                  int i);
    void ClearStars();

    // Brings the icons in line with the running bonuses: a shown type restarts its display, a new
    // one gets an icon at the end.
    void UpdateBonuses();
    // The first icon of that type, or null.
    [[nodiscard]] GameBonusElement* GetBonusElement(foundation::GameBonus::GameBonusTypes type) const;
    engine::Routine DelayDestroy(float t, engine::WeakRef<engine::GameObject> obj);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine IEOnMapLoaded(bool wait);
    void AddIcon(foundation::GameBonus::GameBonusTypes type);
};

}  // namespace game::frontend
