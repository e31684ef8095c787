#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/foundation/GameBonus.h"
#include "game/foundation/SlotPrizeType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class World;
}  // namespace engine

namespace game::level
{

class BaseInObject;

struct Level;
struct Resource;

// The services of the front end and the level interface that the level and its map objects call.
// Their owners provide them to the world (`world.Provide<IAwardHandler>(this)`); while one is not
// provided its calls are skipped and its questions answer no.

// The timed game bonuses of the star chest, as the level asks them.
using GameBonusTypes = foundation::GameBonus::GameBonusTypes;

// The slot-machine tools, as the level asks their multipliers.
using SlotPrizeType = foundation::SlotPrizeType;

// The multipliers of the player's slot-machine tools.
class ISlotUtils
{
public:
    virtual ~ISlotUtils() = default;
    // 1.00 to 1.25 by the tool's level.
    [[nodiscard]] virtual float GetSlotPrizeValue(SlotPrizeType prizeType) = 0;
};

// The trophy counters.
class IAwardHandler
{
public:
    virtual ~IAwardHandler() = default;
    // Adds to the counter of `key`; 0 changes nothing.
    virtual void UpdateAward(std::string_view key, int increaseValue) = 0;
};

// The timed game bonuses.
class IGameBonusesManager
{
public:
    virtual ~IGameBonusesManager() = default;
    // Drops the bonuses whose time has run out, then answers whether one of that type remains.
    [[nodiscard]] virtual bool BonuseIsActive(GameBonusTypes type) = 0;
};

// The in-level bonuses, in the order the level goes through them.
enum class LevelBonusType
{
    Resource,
    Speed,
    Worker,
    Work,
};

// What map objects ask of the level's interface controller.
class IGameGUIManager
{
public:
    virtual ~IGameGUIManager() = default;
    virtual void HideNoResourcesPanel() = 0;
    virtual void HideActionInfo() = 0;
    virtual void HideNeedCredenceInfo() = 0;

    // The tooltip of an object on hover and on a tap.
    virtual void ShowActionInfo(const std::string& /*title*/,
                                const std::vector<Resource>& /*required*/,
                                const std::vector<Resource>& /*income*/,
                                BaseInObject* /*obj*/)
    {
    }

    // Once the level is built: the task display, and the bars of the in-level bonuses the level
    // does not offer hidden.
    virtual void DoInit() {}

    // The start and the score.
    virtual void ShowStartTipText() {}

    virtual void HideStartTipText() {}

    virtual void ShowRetractablePanels() {}

    virtual void ShowPopupScores(engine::Vec2 /*position*/, int /*value*/) {}

    // The in-level bonus buttons: `value` of `max` as the charging fill (`isFill`) or as the
    // draining active bar.
    virtual void UpdateResourceBar(float /*value*/, float /*max*/, bool /*isFill*/) {}

    virtual void UpdateSpeedBar(float /*value*/, float /*max*/, bool /*isFill*/) {}

    virtual void UpdateWorkerBar(float /*value*/, float /*max*/, bool /*isFill*/) {}

    virtual void UpdateWorkBar(float /*value*/, float /*max*/, bool /*isFill*/) {}

    // A bonus button's signals: its bar has become full (the ready pulse), its bonus has been
    // spent (the pulse stops), charge has been added to it (the puff).
    virtual void PingBonusBar(LevelBonusType /*type*/) {}

    virtual void StopBonusBarAnimation(LevelBonusType /*type*/) {}

    virtual void PlayBonusBarPuffEffect(LevelBonusType /*type*/) {}

    // A score that flies from `from` to `to` and calls `arrived` there; without the flight it
    // arrives at once.
    virtual void ShowEndPopupScores(engine::Vec2 /*from*/,
                                    engine::Vec2 /*to*/,
                                    int /*value*/,
                                    std::function<void()> arrived)
    {
        arrived();
    }

    virtual void OnObjectClickedMobile(const std::string& /*title*/,
                                       const std::vector<Resource>& /*required*/,
                                       const std::vector<Resource>& /*income*/,
                                       BaseInObject* /*obj*/)
    {
    }

    // The star marks on the time bar and the star clock's limits, from the level with the game
    // mode applied.
    virtual void CalculateStarPositions(const Level& /*level*/) {}

    // The fixed tooltip of a production building whose fire shrine is not lit.
    virtual void ShowNeedCredence(BaseInObject* /*obj*/) {}

    // Rising resource pop-ups at a point of the map (the market's trades).
    virtual void ShowPopupResources(engine::Vec2 /*position*/, const std::vector<Resource>& /*resourceDelta*/)
    {
    }

    virtual void HideRetractablePanels() {}

    // Opens the pause window unless the level is paused or its finish window is up.
    virtual void OnButtonPauseClick() {}
};

// The trophies won in this level, shown one after another at its end.
class IAwardShower
{
public:
    virtual ~IAwardShower() = default;
    // Ends when the last trophy window has been closed.
    [[nodiscard]] virtual engine::Routine DoShow() = 0;
};

// What a level's clock and finish ask of the current profile and of the star chest.
class ILevelProgress
{
public:
    virtual ~ILevelProgress() = default;
    // 0 normal, 1 hard, 2 relax.
    [[nodiscard]] virtual int GameMode() = 0;
    // The level gems the player holds.
    virtual void SetGems(int gems) = 0;
    [[nodiscard]] virtual bool GetLevel3StarsStatus(int levelNumber) = 0;
    virtual void SaveLevel3StarsStatus(int levelNumber, bool value) = 0;
    // The stars of a finished level go to the star chest.
    virtual void AddStars(int stars, int levelNumber) = 0;
};

// The level's scripted tutorial, loaded when the player starts the level.
class ITutorialManager
{
public:
    virtual ~ITutorialManager() = default;
    virtual void LoadTutorial(int levelNumber) = 0;
};

// The level's illustrated guide, set up with the level.
class IGuideManager
{
public:
    virtual ~IGuideManager() = default;
    virtual void Init(int levelNumber) = 0;
};

// Each call on a service of the current world, skipped while none is provided.
void UpdateAward(std::string_view key, int increaseValue);
[[nodiscard]] bool BonuseIsActive(GameBonusTypes type);
[[nodiscard]] IGameGUIManager* GameGUIManagerOrNull();
// A player's profile is current (never while the run has no profile store).
[[nodiscard]] bool PlayerIsCurrent();
[[nodiscard]] ILevelProgress* LevelProgressOrNull();
// 1 while no tool service is provided.
[[nodiscard]] float GetSlotPrizeValue(SlotPrizeType prizeType);

}  // namespace game::level
