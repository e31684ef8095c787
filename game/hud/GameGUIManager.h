#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/NeighbourServices.h"
#include "game/level/Resource.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class ParticleSystem;
class Text;
class TweenAnchoredPosition;
}  // namespace engine

namespace game::level
{
struct Task;
}  // namespace game::level

namespace game::hud
{

class BonusBar;
class PanelActionInfo;
class PanelLevelState;
class PanelNoResources;
class PanelPathBlocked;
class PanelResources;
class PanelScore;
class StarsController;
struct PanelOffsets;

// The interface controller of the level scene: it holds the heads-up widgets, turns the level's
// events into their updates, places the tooltips beside the objects, and runs the level-end
// sequence from the last finished task to the finish window. One per level scene; it is the
// level's interface service while it lives.
class GameGUIManager final : public foundation::LocalSingletonBehaviour<GameGUIManager>,
                             public level::IGameGUIManager
{
public:
    static constexpr std::string_view TYPE_NAME = "GameGUIManager";
    using ResourceList = std::vector<level::Resource>;

    static constexpr float TAP_TOOLTIP_SECONDS = 2.5F;
    static constexpr float SHORTAGE_SECONDS = 1.3F;
    static constexpr float POPUP_GAP_SECONDS = 0.225F;
    static constexpr float POPUP_LIFETIME = 0.7F;
    static constexpr float POPUP_SPEED = 90.0F;
    static constexpr float END_SCORE_SPEED = 1000.0F;
    static constexpr float END_SCORE_SECONDS = 3.0F;
    static constexpr float END_PANELS_SECONDS = 2.0F;
    static constexpr float FINISH_WINDOW_DELAY = 0.1F;
    static constexpr std::string_view FINISH_MUSIC = "level_finish";
    static constexpr std::string_view FINISH_WINDOW = "PanelFinish";

    engine::ComponentLink<PanelLevelState> panelLevelState;
    engine::ComponentLink<PanelScore> panelScore;
    engine::ComponentLink<PanelResources> panelResources;
    engine::ComponentLink<PanelPathBlocked> panelPathBlocked;
    engine::ComponentLink<PanelActionInfo> panelActionInfo;
    engine::ComponentLink<PanelNoResources> panelNoResources;
    engine::ComponentLink<engine::GameObject> panelNeedCredence;
    engine::ComponentLink<StarsController> starsController;
    engine::ComponentLink<engine::GameObject> bonusePanel;
    engine::ComponentLink<engine::GameObject> pauseButton;
    engine::ComponentLink<BonusBar> resourceBar;
    engine::ComponentLink<BonusBar> speedBar;
    engine::ComponentLink<BonusBar> workerBar;
    engine::ComponentLink<BonusBar> workBar;
    std::string resourcePopupTemplate;
    std::string scorePopupTemplate;
    engine::ComponentLink<engine::Text> startTipText;
    engine::ComponentLink<engine::ParticleSystem> gameEndParticles;

    [[nodiscard]] BonusBar* ResourceBar();
    [[nodiscard]] BonusBar* SpeedBar();
    [[nodiscard]] BonusBar* WorkerBar();
    [[nodiscard]] BonusBar* WorkBar();
    // The bar of one bonus.
    [[nodiscard]] BonusBar* BarOf(level::LevelBonusType type);
    // Level start-up, once the objects are built: the task lines, the bars of the bonuses the
    // level does not offer hidden, and the time-score ends handed to the level controller.
    void DoInit() override;
    void CalculateStarPositions(const level::Level& level) override;
    void ShowStartTipText() override;
    void HideStartTipText() override;
    void ShowRetractablePanels() override;
    void HideRetractablePanels() override;

    // The in-level bonus timer: charging (`isFill`) or running.
    void UpdateResourceBar(float value, float max, bool isFill) override;
    void UpdateSpeedBar(float value, float max, bool isFill) override;
    void UpdateWorkerBar(float value, float max, bool isFill) override;
    void UpdateWorkBar(float value, float max, bool isFill) override;
    // The bars' ready pulse, its stop at a spend, and the puff of added charge.
    void PingBonusBar(level::LevelBonusType type) override;
    void StopBonusBarAnimation(level::LevelBonusType type) override;
    void PlayBonusBarPuffEffect(level::LevelBonusType type) override;
    // The four bar buttons: activate their bonus (the level controller decides whether it can).
    void OnClickResourceBonusBar();
    void OnClickSpeedBonusBar();
    void OnClickWorkerBonusBar();
    void OnClickWorkBonusBar();

    void ShowActionInfo(const std::string& actionName,
                        const ResourceList& need,
                        const ResourceList& income,
                        level::BaseInObject* obj) override;
    void OnObjectClickedMobile(const std::string& actionName,
                               const ResourceList& need,
                               const ResourceList& income,
                               level::BaseInObject* obj) override;
    void ShowNeedCredence(level::BaseInObject* obj) override;
    void HideActionInfo() override;
    void HideNeedCredenceInfo() override;
    void HideNoResourcesPanel() override;
    void ShowPopupResources(engine::Vec2 position, const ResourceList& resourceDelta) override;
    void ShowPopupScores(engine::Vec2 position, int value) override;
    void
    ShowEndPopupScores(engine::Vec2 from, engine::Vec2 to, int value, std::function<void()> arrived) override;
    void OnButtonPauseClick() override;

    // Event handlers.
    void OnTimeChanged(float time);
    void OnNotEnoughtResources(const ResourceList& resources, level::BaseInObject& obj);
    void OnResourcesAdded(const ResourceList& resources, bool action);
    void OnResourcesTaked(const ResourceList& resources, level::BaseInObject* baseObject);
    void OnResourcesChanged(const ResourceList& resources);
    void OnPathBlocked(level::BaseInObject& obj);
    void OnTaskUpdated(const level::Task& task);
    void OnLevelWasEnd(bool win);
    void OnScoreChanged(int newScore);

    // The main camera's projection of a map point to screen pixels.
    [[nodiscard]] engine::Vec2 ProjectToScreen(engine::Vec2 point) const;

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    [[nodiscard]] engine::Routine DelayHideTooltip();
    [[nodiscard]] engine::Routine DelayHideNoResourcesPanel();
    [[nodiscard]] engine::Routine PopupResources(engine::Vec2 position, ResourceList resources);
    [[nodiscard]] engine::Routine PopupScores(engine::Vec2 position, int value);
    [[nodiscard]] engine::Routine
    EndPopupScores(engine::Vec2 from, engine::Vec2 to, int value, std::function<void()> arrived);
    [[nodiscard]] engine::Routine LevelEndSequence();
    [[nodiscard]] engine::Routine FinishMusic();
    [[nodiscard]] engine::Routine OpenFinishWindow();
    // Hands this finish and the best one to the finish window.
    void FillFinishWindow(int countStars, float time, float bestTime, int score, int bestScore);
    [[nodiscard]] bool PassesTooltipGate(const level::BaseInObject* obj) const;
    // Places a panel beside the object by the edge rule.
    void PlaceBeside(engine::GameObject& panel, const level::BaseInObject& obj, float bottomBound) const;
    void PlayPanelTweens(bool forward);
    // The slide tweens of the pause button, the bonus panel, the level-state, resources and score
    // panels, in that order.
    void ForEachPanelTween(const std::function<void(engine::TweenAnchoredPosition&)>& action);
    void Subscribe();
    void BindButtons();

    engine::RoutineHandle delayHideNoResourcesPanel;
    engine::RoutineHandle onObjectClickedDelay;
    bool m_subscribed = false;
};

// Puts a panel of a screen canvas with its pivot at a screen point.
void PlaceOnScreen(engine::GameObject& panel, engine::Vec2 pivot, engine::Vec2 position);

}  // namespace game::hud
