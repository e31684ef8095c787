/*
 * Connects the level's controllers to the on-screen panels. On waking it registers itself as the
 * world's level::IGameGUIManager service, binds the pause and bonus buttons and subscribes to the
 * level's events; DoInit later copies the level's limits into the panels. From then on events flow
 * one way, from controller to handler to panel, while button clicks go back to the GameManager.
 * Tooltips, the shortage panel and the pop-ups start from level positions; timed hiding and pop-up
 * sequences run as routines. Nearly every panel link may be empty, in which case that part is
 * skipped.
 */
#include "game/hud/GameGUIManager.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GuideManager.h"
#include "game/hud/PanelActionInfo.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/PanelNotices.h"
#include "game/hud/PanelResources.h"
#include "game/hud/Popups.h"
#include "game/hud/StarsController.h"
#include "game/hud/TooltipPlacement.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/Level.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NoPathController.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "game/objects/MarketPlaceObject.h"

namespace game::hud
{

using level::GameManager;
using level::Resource;

namespace
{
void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr)
    {
        object->SetActive(active);
    }
}

PanelOffsets OffsetsOf(const level::BaseInObject& obj)
{
    // The values are matched to the structure's fields by position, so this order of top, right,
    // bottom, left has to follow its declaration.
    return {obj.OffsetPanelsTop, obj.OffsetPanelsRight, obj.OffsetPanelsBot, obj.OffsetPanelsLeft};
}

void UpdateBar(BonusBar* bar, float value, float max, bool isFill)
{
    if (bar == nullptr)
    {
        return;
    }
    if (isFill)
    {
        bar->UpdateFillBar(value, max);
    }
    else
    {
        bar->UpdateSpendBar(value, max);
    }
}
}  // namespace

// Puts the panel's pivot on the given point. A panel without a rectangle is simply moved there and
// the pivot is ignored.
void PlaceOnScreen(engine::GameObject& panel, engine::Vec2 pivot, engine::Vec2 position)
{
    auto* rect = panel.GetComponent<engine::RectTransform>();
    if (rect == nullptr)
    {
        panel.transform().SetPosition(position);
        return;
    }
    // The pivot changes before LocalPosition is read below, so the difference is measured for the
    // new pivot.
    rect->SetPivot(pivot);
    // The rectangle keeps its anchors: the anchored position moves by what the pivot must move.
    const engine::Transform* parent = panel.transform().Parent();
    // The point is brought into the parent's space because the local position it is compared with
    // is expressed there.
    const engine::Vec2 target = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    // With an anchored position of (10, 20), a local position of (100, 50) and a target of (130,
    // 40), the difference is (30, -10) and the new anchored position (40, 10).
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (target - panel.transform().LocalPosition));
}

BonusBar* GameGUIManager::ResourceBar()
{
    return resourceBar.Get(*this);
}

BonusBar* GameGUIManager::SpeedBar()
{
    return speedBar.Get(*this);
}

BonusBar* GameGUIManager::WorkerBar()
{
    return workerBar.Get(*this);
}

BonusBar* GameGUIManager::WorkBar()
{
    return workBar.Get(*this);
}

// Returns null both for an unlinked bar and for a value outside the enumeration, so callers have
// to check.
BonusBar* GameGUIManager::BarOf(level::LevelBonusType type)
{
    switch (type)
    {
        case level::LevelBonusType::Resource:
            return ResourceBar();
        case level::LevelBonusType::Speed:
            return SpeedBar();
        case level::LevelBonusType::Worker:
            return WorkerBar();
        case level::LevelBonusType::Work:
            return WorkBar();
    }
    return nullptr;
}

void GameGUIManager::DoAwake()
{
    HideStartTipText();
    // The panels start slid out; the start window's OK slides them in.
    ForEachPanelTween(
        [](engine::TweenAnchoredPosition& tween)
        {
            // Disabled before the rewind, so the tween does not run on from its start by itself.
            tween.SetEnabled(false);
            tween.ResetToBeginning();
        });
    world().Provide<level::IGameGUIManager>(this);
    BindButtons();
    Subscribe();
}

void GameGUIManager::DoDestroy()
{
    // The service is withdrawn only while it is still this object; if another controller has
    // registered in the meantime, its entry must survive.
    if (world().Service<level::IGameGUIManager>() == this)
    {
        world().Provide<level::IGameGUIManager>(nullptr);
    }
    // The world's events need no Inited check, unlike the controllers below.
    world().FocusChanged.RemoveAll(this);
    world().PauseChanged.RemoveAll(this);
    // The publishers belong to the same scene; one that outlives this controller while the scene
    // goes must not call into it.
    if (GameManager::Inited())
    {
        GameManager& manager = GameManager::I();
        manager.OnTimeChanged.RemoveAll(this);
        manager.OnResourcesAdded.RemoveAll(this);
        manager.OnResourcesTaked.RemoveAll(this);
        manager.OnResourcesChanged.RemoveAll(this);
        manager.OnLevelWasEnd.RemoveAll(this);
        manager.OnScoreChanged.RemoveAll(this);
    }
    // Each controller is tested separately, because they can go in any order during teardown. A
    // new subscription to one of them in Subscribe needs its removal here.
    if (level::OverseerController::Inited())
    {
        level::OverseerController::I().OnNotEnoughtResources.RemoveAll(this);
        level::OverseerController::I().OnPathBlockedEvent.RemoveAll(this);
    }
    if (level::LevelTaskController::Inited())
    {
        level::LevelTaskController::I().OnTaskUpdated.RemoveAll(this);
    }
}

void GameGUIManager::BindButtons()
{
    if (engine::GameObject* pause = pauseButton.Get(*this))
    {
        if (auto* button = pause->GetComponent<engine::Button>())
        {
            button->OnClick.Add([this] { OnButtonPauseClick(); }, this);
        }
    }
    // The handler is a member pointer, so one lambda serves the four bars. A missing bar, or one
    // without a button, is passed over.
    const auto bind = [this](BonusBar* bar, void (GameGUIManager::*handler)())
    {
        if (auto* button = bar != nullptr ? bar->GetComponent<engine::Button>() : nullptr)
        {
            button->OnClick.Add([this, handler] { (this->*handler)(); }, this);
        }
    };
    bind(ResourceBar(), &GameGUIManager::OnClickResourceBonusBar);
    bind(SpeedBar(), &GameGUIManager::OnClickSpeedBonusBar);
    bind(WorkerBar(), &GameGUIManager::OnClickWorkerBonusBar);
    bind(WorkBar(), &GameGUIManager::OnClickWorkBonusBar);
}

void GameGUIManager::OnClickResourceBonusBar()
{
    // The click only asks; whether the bonus starts is decided by the GameManager, and the bar
    // changes when an update comes back.
    GameManager::I().TryActiveResourceBonus();
}

void GameGUIManager::OnClickSpeedBonusBar()
{
    GameManager::I().TryActiveSpeedBonus();
}

void GameGUIManager::OnClickWorkerBonusBar()
{
    GameManager::I().TryActiveWorkerBonus();
}

void GameGUIManager::OnClickWorkBonusBar()
{
    GameManager::I().TryActiveWorkBonus();
}

void GameGUIManager::Subscribe()
{
    // A second round of subscriptions would run every handler twice per event, for example
    // doubling the pop-ups.
    if (m_subscribed)
    {
        return;
    }
    m_subscribed = true;
    // The three controllers are used here without an Inited check, so they must exist by the time
    // DoAwake runs.
    GameManager& manager = GameManager::I();
    manager.OnTimeChanged.Add([this](float time) { OnTimeChanged(time); }, this);
    level::OverseerController& orders = level::OverseerController::I();
    orders.OnNotEnoughtResources.Add([this](const ResourceList& list, level::BaseInObject& obj)
                                     { OnNotEnoughtResources(list, obj); },
                                     this);
    manager.OnResourcesAdded.Add(
        [this](const ResourceList& list, bool action) { OnResourcesAdded(list, action); }, this);
    manager.OnResourcesTaked.Add(
        [this](const ResourceList& list, level::BaseInObject* obj) { OnResourcesTaked(list, obj); }, this);
    manager.OnResourcesChanged.Add([this](const ResourceList& list) { OnResourcesChanged(list); }, this);
    orders.OnPathBlockedEvent.Add([this](level::BaseInObject& obj) { OnPathBlocked(obj); }, this);
    level::LevelTaskController::I().OnTaskUpdated.Add(
        [this](const level::Task& task) { OnTaskUpdated(task); }, this);
    manager.OnLevelWasEnd.Add([this](bool win) { OnLevelWasEnd(win); }, this);
    manager.OnScoreChanged.Add([this](int score) { OnScoreChanged(score); }, this);
    // Losing the focus or the application pausing opens the pause window.
    world().FocusChanged.Add(
        [this](bool focus)
        {
            // Only the loss counts; getting the focus back does not close the window.
            if (!focus)
            {
                OnButtonPauseClick();
            }
        },
        this);
    world().PauseChanged.Add(
        [this](bool paused)
        {
            // Resuming is ignored in the same way, so the player leaves the pause window by hand.
            if (paused)
            {
                OnButtonPauseClick();
            }
        },
        this);
}

// Brings the panels up to the level's starting state. The GameManager must already hold its time
// limits and bonus flags, and the task controller its tasks, because they are read once here.
void GameGUIManager::DoInit()
{
    GameManager& manager = GameManager::I();
    // The level controller's limits are the level's with the game mode applied.
    level::Level limits;
    // This temporary level carries nothing but the four times; its other fields keep their
    // defaults, so the star panels must not rely on them.
    limits.TotalTime = manager.LevelTime;
    limits.Time1 = manager.LevelStar1;
    limits.Time2 = manager.LevelStar2;
    limits.Time3 = manager.LevelStar3;
    CalculateStarPositions(limits);
    const level::LevelTaskController& tasks = level::LevelTaskController::I();
    if (PanelLevelState* panel = panelLevelState.Get(*this))
    {
        // TaskUpdated takes no argument, so the panel is simply called once for each task; an
        // empty task list makes no call.
        for (std::size_t i = 0; i < tasks.Tasks().size(); ++i)
        {
            panel->TaskUpdated();
        }
    }
    const auto hideUnless = [](BonusBar* bar, bool need)
    {
        if (bar != nullptr && !need)
        {
            // Bars are only ever switched off here. One that the level needs keeps the state the
            // scene gave it.
            bar->gameObject().SetActive(false);
        }
    };
    hideUnless(ResourceBar(), manager.Bonuses.ResourceBonusNeed);
    hideUnless(SpeedBar(), manager.Bonuses.SpeedBonusNeed);
    hideUnless(WorkerBar(), manager.Bonuses.WorkerBonusNeed);
    hideUnless(WorkBar(), manager.Bonuses.WorkBonusNeed);
    // The time score flies from the time bar to the score counter.
    if (manager.timeBarPoint.empty())
    {
        // Filled in only when nothing was set before, so a point linked elsewhere takes
        // precedence. Without a level panel or a time bar it stays null.
        PanelLevelState* panel = panelLevelState.Get(*this);
        engine::Image* bar = panel != nullptr ? panel->timeBar.Get(*panel) : nullptr;
        manager.timeBarPoint = bar != nullptr ? bar->Rect() : nullptr;
    }
    if (manager.scoreRectTransform.empty())
    {
        PanelScore* score = panelScore.Get(*this);
        manager.scoreRectTransform =
            score != nullptr ? score->GetComponent<engine::RectTransform>() : nullptr;
    }
}

void GameGUIManager::CalculateStarPositions(const level::Level& level)
{
    // Both receivers get the same limits, so the star marks on the panel and the stars controller
    // agree on the times.
    if (PanelLevelState* panel = panelLevelState.Get(*this))
    {
        panel->InitStars(level);
    }
    if (StarsController* stars = starsController.Get(*this))
    {
        stars->InitTime(level);
    }
}

void GameGUIManager::ShowStartTipText()
{
    if (engine::Text* tip = startTipText.Get(*this))
    {
        tip->gameObject().SetActive(true);
    }
}

void GameGUIManager::HideStartTipText()
{
    if (engine::Text* tip = startTipText.Get(*this))
    {
        tip->gameObject().SetActive(false);
    }
}

void GameGUIManager::PlayPanelTweens(bool forward)
{
    ForEachPanelTween([forward](engine::TweenAnchoredPosition& tween) { tween.Play(forward); });
}

// Runs the action on the sliding tween of each retractable panel. Panels without a link or without
// a tween are left out, so the action may assume a valid tween.
void GameGUIManager::ForEachPanelTween(const std::function<void(engine::TweenAnchoredPosition&)>& action)
{
    const auto play = [&action](const engine::Object* panel)
    {
        // The links have different types, so the panel arrives as a plain object: a component
        // leads to its game object, and otherwise the object itself is tried. A null link fails
        // both casts and is skipped.
        const auto* component = dynamic_cast<const engine::Component*>(panel);
        const auto* object =
            component != nullptr ? &component->gameObject() : dynamic_cast<const engine::GameObject*>(panel);
        if (auto* tween = object != nullptr ? object->GetComponent<engine::TweenAnchoredPosition>() : nullptr)
        {
            action(*tween);
        }
    };
    play(pauseButton.Get(*this));
    play(bonusePanel.Get(*this));
    play(panelLevelState.Get(*this));
    play(panelResources.Get(*this));
    play(panelScore.Get(*this));
    if (GuideManager::Inited())
    {
        // The guide button belongs to another controller, which a level may lack, but it has to
        // slide together with the panels.
        GuideManager& guide = GuideManager::I();
        play(guide.guideButton.Get(guide));
    }
}

void GameGUIManager::ShowRetractablePanels()
{
    // Forward is the way in, because DoAwake leaves the tweens at their beginning with the panels
    // slid out.
    PlayPanelTweens(true);
}

void GameGUIManager::HideRetractablePanels()
{
    PlayPanelTweens(false);
}

void GameGUIManager::UpdateResourceBar(float value, float max, bool isFill)
{
    UpdateBar(ResourceBar(), value, max, isFill);
}

void GameGUIManager::UpdateSpeedBar(float value, float max, bool isFill)
{
    UpdateBar(SpeedBar(), value, max, isFill);
}

void GameGUIManager::UpdateWorkerBar(float value, float max, bool isFill)
{
    UpdateBar(WorkerBar(), value, max, isFill);
}

void GameGUIManager::UpdateWorkBar(float value, float max, bool isFill)
{
    UpdateBar(WorkBar(), value, max, isFill);
}

void GameGUIManager::PingBonusBar(level::LevelBonusType type)
{
    if (BonusBar* bar = BarOf(type))
    {
        bar->Ping();
    }
}

void GameGUIManager::StopBonusBarAnimation(level::LevelBonusType type)
{
    if (BonusBar* bar = BarOf(type))
    {
        bar->StopAnimation();
    }
}

void GameGUIManager::PlayBonusBarPuffEffect(level::LevelBonusType type)
{
    if (BonusBar* bar = BarOf(type))
    {
        bar->PlayPuffEffect();
    }
}

engine::Vec2 GameGUIManager::ProjectToScreen(engine::Vec2 point) const
{
    const engine::Camera* camera = engine::Camera::Main(world());
    // Without a main camera the point comes back unchanged, still in level coordinates.
    return camera != nullptr ? camera->WorldToScreen(point, engine::ScreenSize(world())) : point;
}

void GameGUIManager::PlaceBeside(engine::GameObject& panel,
                                 const level::BaseInObject& obj,
                                 float bottomBound) const
{
    // PlacePanel picks the pivot and the position together from the projected point, the screen
    // size and the object's own panel offsets. They have to be applied as a pair, since the
    // position is meant for that pivot.
    const PanelPlacement place = PlacePanel(ProjectToScreen(obj.transform().Position()),
                                            engine::ScreenSize(world()), OffsetsOf(obj), bottomBound);
    PlaceOnScreen(panel, place.Pivot, place.Position);
}

bool GameGUIManager::PassesTooltipGate(const level::BaseInObject* obj) const
{
    // The null test comes first and protects the rest. An object that is already in an order gets
    // no tooltip, nor does one that is unavailable, not clickable or not usable at the moment.
    return obj != nullptr && obj->Available && obj->Clickable && obj->CanBeUsed()
           && !level::OverseerController::I().ObjectInOrder(*obj);
}

void GameGUIManager::ShowActionInfo(const std::string& actionName,
                                    const ResourceList& need,
                                    const ResourceList& income,
                                    level::BaseInObject* obj)
{
    PanelActionInfo* panel = panelActionInfo.Get(*this);
    if (panel == nullptr || !PassesTooltipGate(obj))
    {
        // A refused request leaves the panel as it is: a tooltip that is already showing for
        // another object is not hidden here.
        return;
    }
    // The panel is activated before it is placed, rebuilt and filled.
    panel->gameObject().SetActive(true);
    PlaceBeside(panel->gameObject(), *obj, TOOLTIP_BOTTOM_BOUND);
    engine::RebuildLayoutImmediate(panel->gameObject());
    panel->Init(actionName, &need, &income, true);
}

void GameGUIManager::OnObjectClickedMobile(const std::string& actionName,
                                           const ResourceList& need,
                                           const ResourceList& income,
                                           level::BaseInObject* obj)
{
    // Stops the timer of the previous tap; otherwise it would hide the new tooltip too early. Each
    // tap thus gets the full TAP_TOOLTIP_SECONDS.
    if (onObjectClickedDelay.Valid())
    {
        StopRoutine(onObjectClickedDelay);
    }
    ShowActionInfo(actionName, need, income, obj);
    // The timer starts even when the gate refused the tooltip, so one left from an earlier tap
    // still disappears.
    onObjectClickedDelay = StartRoutine(DelayHideTooltip());
}

engine::Routine GameGUIManager::DelayHideTooltip()
{
    co_await engine::WaitSeconds(TAP_TOOLTIP_SECONDS);
    HideActionInfo();
    // The credence tooltip goes with the same timer, whichever of the two is showing.
    HideNeedCredenceInfo();
}

void GameGUIManager::ShowNeedCredence(level::BaseInObject* obj)
{
    engine::GameObject* panel = panelNeedCredence.Get(*this);
    if (panel == nullptr || !PassesTooltipGate(obj))
    {
        return;
    }
    panel->SetActive(true);
    PlaceBeside(*panel, *obj, TOOLTIP_BOTTOM_BOUND);
}

void GameGUIManager::HideActionInfo()
{
    if (PanelActionInfo* panel = panelActionInfo.Get(*this))
    {
        panel->gameObject().SetActive(false);
    }
}

void GameGUIManager::HideNeedCredenceInfo()
{
    SetActive(panelNeedCredence.Get(*this), false);
}

void GameGUIManager::HideNoResourcesPanel()
{
    if (PanelNoResources* panel = panelNoResources.Get(*this))
    {
        panel->gameObject().SetActive(false);
    }
}

void GameGUIManager::OnNotEnoughtResources(const ResourceList& resources, level::BaseInObject& obj)
{
    if (PanelResources* counters = panelResources.Get(*this))
    {
        // The counters get the list of needed resources even when no shortage panel is linked.
        counters->CheckExistResource(resources);
    }
    if (PanelNoResources* panel = panelNoResources.Get(*this))
    {
        panel->gameObject().SetActive(true);
        // The list is filled in before the panel is placed beside the object.
        panel->Init(resources);
        PlaceBeside(panel->gameObject(), obj, SHORTAGE_BOTTOM_BOUND);
    }
    if (delayHideNoResourcesPanel.Valid())
    {
        // A second shortage restarts the countdown, so the panel stays for SHORTAGE_SECONDS after
        // the latest one.
        StopRoutine(delayHideNoResourcesPanel);
    }
    delayHideNoResourcesPanel = StartRoutine(DelayHideNoResourcesPanel());
    // Both tooltips give way, because they would be placed beside objects in the same manner and
    // could cover the shortage panel.
    HideActionInfo();
    HideNeedCredenceInfo();
}

engine::Routine GameGUIManager::DelayHideNoResourcesPanel()
{
    co_await engine::WaitSeconds(SHORTAGE_SECONDS);
    HideNoResourcesPanel();
    // The handle is cleared at the end so that the next shortage does not try to stop a routine
    // that has already finished.
    delayHideNoResourcesPanel = {};
}

void GameGUIManager::OnPathBlocked(level::BaseInObject& obj)
{
    // The other panels close first, so the blocked-path message stands alone.
    HideActionInfo();
    HideNeedCredenceInfo();
    HideNoResourcesPanel();
    if (PanelPathBlocked* panel = panelPathBlocked.Get(*this))
    {
        panel->Open();
        const engine::Vec2 p = ProjectToScreen(obj.transform().Position());
        const auto* rect = panel->GetComponent<engine::RectTransform>();
        // This panel keeps its own pivot and goes straight onto the projected point, without
        // PlacePanel choosing a side. The centre pivot is only a filler for a panel without a
        // rectangle, where PlaceOnScreen ignores it.
        PlaceOnScreen(panel->gameObject(), rect != nullptr ? rect->Pivot() : engine::Vec2{0.5F, 0.5F}, p);
    }
}

void GameGUIManager::OnTimeChanged(float time)
{
    if (PanelLevelState* panel = panelLevelState.Get(*this))
    {
        panel->UpdateTimeBar(time, GameManager::I().LevelTime);
    }
}

void GameGUIManager::OnResourcesAdded(const ResourceList& resources, bool action)
{
    if (PanelResources* counters = panelResources.Get(*this))
    {
        // The counters are refreshed from the whole stock and not from the added amounts, so a
        // skipped event cannot make them drift.
        counters->UpdateData(level::GameResourceManager::I().Resources);
    }
    // Without `action` the change shows in the counters alone, with no pop-ups.
    if (!action)
    {
        return;
    }
    // Gains pop up over the camp wherever they came from. If the camp is gone there is no place
    // for them and they are left out.
    if (const level::BaseInObject* camp = GameManager::I().CampObject().live())
    {
        StartRoutine(PopupResources(camp->transform().Position(), resources));
    }
}

void GameGUIManager::OnResourcesTaked(const ResourceList& resources, level::BaseInObject* baseObject)
{
    if (PanelResources* counters = panelResources.Get(*this))
    {
        counters->UpdateData(level::GameResourceManager::I().Resources);
    }
    // The market shows its own pop-ups once its trade is done.
    if (baseObject == nullptr || baseObject->IsDestroyed()
        || dynamic_cast<const objects::MarketPlaceObject*>(baseObject) != nullptr)
    {
        return;
    }
    // Costs pop up over the object that took them, unlike gains, which appear over the camp.
    StartRoutine(PopupResources(baseObject->transform().Position(), resources));
}

void GameGUIManager::OnResourcesChanged(const ResourceList& /*resources*/)
{
    PanelActionInfo* panel = panelActionInfo.Get(*this);
    // A hidden tooltip needs no refresh, since ShowActionInfo fills it anew when it opens.
    if (panel != nullptr && panel->gameObject().ActiveSelf())
    {
        panel->ReInit();
    }
}

void GameGUIManager::ShowPopupResources(engine::Vec2 position, const ResourceList& resourceDelta)
{
    StartRoutine(PopupResources(position, resourceDelta));
}

// Shows one pop-up per entry, spaced by POPUP_GAP_SECONDS. The list is a copy because the routine
// goes on after the event's own list may be gone.
engine::Routine GameGUIManager::PopupResources(engine::Vec2 position, ResourceList resources)
{
    for (const Resource& entry : resources)
    {
        if (entry.Type == Resource::Types::Worker || entry.Type == Resource::Types::Jaison
            || entry.Type == Resource::Types::Medea)
        {
            // Units and heroes are skipped before the wait, so they leave no hole in the rhythm:
            // three entries with a worker in the middle give two pop-ups one gap apart.
            continue;
        }
        auto* templates = world().Service<engine::TemplateLibrary>();
        // Service and canvas are looked up again for each entry, because either can disappear
        // during the wait.
        engine::GameObject* canvas = GameManager::I().Canvas2D.live();
        engine::GameObject* popup =
            templates != nullptr ? templates->Instantiate(world(), resourcePopupTemplate,
                                                          canvas != nullptr ? &canvas->transform() : nullptr)
                                 : nullptr;
        if (popup != nullptr)
        {
            level::PlaceAtWorldPoint(*popup, position);
            if (auto* element = popup->GetComponent<PopupResourceElementGUI>())
            {
                element->Init(entry);
                // Init may destroy the element, so it is checked before the flight starts.
                if (!element->IsDestroyed())
                {
                    element->DoPopUp(POPUP_LIFETIME, POPUP_SPEED);
                }
            }
        }
        // The wait also follows an entry whose pop-up could not be created.
        co_await engine::WaitSeconds(POPUP_GAP_SECONDS);
    }
}

void GameGUIManager::ShowPopupScores(engine::Vec2 position, int value)
{
    StartRoutine(PopupScores(position, value));
}

engine::Routine GameGUIManager::PopupScores(engine::Vec2 position, int value)
{
    auto* templates = world().Service<engine::TemplateLibrary>();
    engine::GameObject* canvas = GameManager::I().Canvas2D.live();
    engine::GameObject* popup =
        templates != nullptr ? templates->Instantiate(world(), scorePopupTemplate,
                                                      canvas != nullptr ? &canvas->transform() : nullptr)
                             : nullptr;
    // A missing template service or a failed creation drops the pop-up silently; the score itself
    // is not touched here.
    if (popup != nullptr)
    {
        level::PlaceAtWorldPoint(*popup, position);
        if (auto* element = popup->GetComponent<PopupScoreElementGUI>())
        {
            element->Init(value);
            element->DoPopUp(POPUP_LIFETIME, POPUP_SPEED);
        }
    }
    co_await engine::WaitSeconds(POPUP_GAP_SECONDS);
}

void GameGUIManager::ShowEndPopupScores(engine::Vec2 from,
                                        engine::Vec2 to,
                                        int value,
                                        std::function<void()> arrived)
{
    // The callback is moved along into the routine, which then owns it until the pop-up takes it
    // over or it is run directly.
    StartRoutine(EndPopupScores(from, to, value, std::move(arrived)));
}

engine::Routine
GameGUIManager::EndPopupScores(engine::Vec2 from, engine::Vec2 to, int value, std::function<void()> arrived)
{
    auto* templates = world().Service<engine::TemplateLibrary>();
    // This flight is parented to CanvasUI, unlike the pop-ups over the level, which use Canvas2D.
    engine::GameObject* canvas = GameManager::I().CanvasUI.live();
    engine::GameObject* popup =
        templates != nullptr ? templates->Instantiate(world(), scorePopupTemplate,
                                                      canvas != nullptr ? &canvas->transform() : nullptr)
                             : nullptr;
    auto* element = popup != nullptr ? popup->GetComponent<PopupScoreElementGUI>() : nullptr;
    if (element == nullptr)
    {
        // Without the pop-up nothing flies, but the score it carries still arrives.
        if (popup != nullptr)
        {
            // The template was created but lacks the expected component; left alone, it would stay
            // on the canvas with nothing to remove it.
            world().Destroy(*popup);
        }
        if (arrived)
        {
            arrived();
        }
        co_return;
    }
    // The pop-up is put at its starting point before it is filled, so it does not appear elsewhere
    // first.
    level::PlaceAtWorldPoint(*popup, from);
    element->Init(value);
    element->DoPopUp(from, to, END_SCORE_SPEED, std::move(arrived));
    co_await engine::WaitSeconds(POPUP_GAP_SECONDS);
}

void GameGUIManager::OnTaskUpdated(const level::Task& /*task*/)
{
    if (PanelLevelState* panel = panelLevelState.Get(*this))
    {
        // The task itself is not passed on; the panel only learns that something changed.
        panel->TaskUpdated();
    }
}

void GameGUIManager::OnScoreChanged(int newScore)
{
    if (PanelScore* score = panelScore.Get(*this))
    {
        score->UpdateScores(newScore);
    }
}

void GameGUIManager::OnButtonPauseClick()
{
    // Focus and pause events come from the world and can arrive when the level controller no
    // longer exists.
    if (!GameManager::Inited())
    {
        return;
    }
    const GameManager& manager = GameManager::I();
    // One switch away from the game can bring both a focus loss and a pause, besides the button. A
    // level that is already paused or showing its finish panel ignores the request, so no second
    // window opens on top.
    if (manager.isPause || manager.isFinishPanel)
    {
        return;
    }
    foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, "PanelPause", false, true, false);
}

}  // namespace game::hud
