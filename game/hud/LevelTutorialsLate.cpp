#include "game/hud/LevelTutorialsLate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/PanelHint.h"
#include "game/level/BaseInObject.h"

#include <algorithm>
#include <utility>

namespace game::hud
{

namespace
{
using level::BaseInObject;

constexpr engine::Vec2 BOTTOM_CENTRE{0.5F, 0.0F};
constexpr float BONUS_HINT_Y = 330.0F;
// The lowest a hint's centre may stand above the bottom of the screen: clear of the bonus panel.
constexpr float LOWEST_HINT_CENTRE = 140.0F;

// A top hint placed lower than the screen reaches is raised until it shows whole, above the
// bonus panel.
float OnScreen(float posY)
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return posY;
    }
    foundation::KSW_BaseWindow* window = foundation::KSW_WindowManager::I().GetWindow(PanelHint::WINDOW_NAME);
    const auto* rect = window != nullptr ? window->GetComponent<engine::RectTransform>() : nullptr;
    const auto* screen = rect != nullptr ? rect->ParentRect() : nullptr;
    if (screen == nullptr)
    {
        return posY;
    }
    return std::max(posY, LOWEST_HINT_CENTRE - screen->Size().Y);
}

void ClosingTopHint(LevelTutorial& tutorial, const std::string& key, float posY)
{
    tutorial.ShowHint(
        "", key, [&tutorial] { tutorial.StopTutorial(); }, true, LevelTutorial::HINT_SECONDS, OnScreen(posY));
}

void ClosingHint(LevelTutorial& tutorial, const std::string& key, engine::Vec2 anchor, float posY)
{
    tutorial.ShowHint(
        "", key, anchor, anchor, posY, [&tutorial] { tutorial.StopTutorial(); }, true,
        LevelTutorial::HINT_SECONDS);
}

void BonusArrow(LevelTutorial& tutorial, BonusBar* bar)
{
    const std::optional<engine::Vec2> at = BonusButtonTarget(bar);
    if (!at.has_value())
    {
        engine::log::Error("{}: the interface has no bonus button to point at", tutorial.gameObject().Name());
        return;
    }
    tutorial.MoveArrowUI({at->X, at->Y, 0.0F}, {BOTTOM_CENTRE.X, BOTTOM_CENTRE.Y, 0.0F}, BOTTOM_CENTRE,
                         ArrowSide::Top, LevelTutorial::ARROW_DISTANCE_UI, LevelTutorial::ARROW_MOVE_UI);
}
}  // namespace

std::optional<engine::Vec2> BonusButtonTarget(BonusBar* bar)
{
    engine::Transform* panel = bar != nullptr ? bar->transform().Parent() : nullptr;
    if (panel == nullptr)
    {
        return std::nullopt;
    }
    // The tutorial starts while the panel still slides in, so the end of the slide is taken.
    engine::Vec2 end = panel->LocalPosition;
    if (auto* slide = panel->Owner().GetComponent<engine::TweenAnchoredPosition>())
    {
        end = slide->To;
    }
    else if (auto* rect = panel->Owner().GetComponent<engine::RectTransform>())
    {
        end = rect->AnchoredPosition();
    }
    // The panel lays out only the bonuses of the level, so the button's place in it comes from
    // the layout.
    if (auto* layout = panel->Owner().GetComponent<engine::LayoutGroup>())
    {
        layout->RebuildNow();
    }
    float offset = bar->transform().LocalPosition.X;
    if (auto* own = bar->GetComponent<engine::RectTransform>())
    {
        const engine::Rect box = own->LocalRect();
        offset += box.X + box.Width * 0.5F;
    }
    return engine::Vec2{end.X + offset, end.Y};
}

// Level 11.

void Tutorial_11::Launch()
{
    isOn = true;
    ShowWorkBonusHint();
    BaseInObject* bridge = FirstObject("bridge");
    if (bridge == nullptr)
    {
        // The bonus hint needs no bridge: it runs its course and ends the tutorial.
        engine::log::Error("{}: bridge (no such map object; the bridge hint is left out)",
                           gameObject().Name());
        return;
    }
    m_bridge = bridge;
    bridge->SubscribeOnDestroyed([this](const level::NodePtr& node) { Bridge_OnDestroyed(node); }, this);
}

void Tutorial_11::OnDestroy()
{
    if (BaseInObject* bridge = m_bridge.live())
    {
        bridge->UnsubscribeOnDestroyed(this);
    }
    LevelTutorial::OnDestroy();
}

void Tutorial_11::ShowWorkBonusHint()
{
    BonusArrow(*this, GameGUIManager::Inited() ? GameGUIManager::I().WorkBar() : nullptr);
    ClosingHint(*this, "hint_11_1", BOTTOM_CENTRE, BONUS_HINT_Y);
}

void Tutorial_11::Bridge_OnDestroyed(const level::NodePtr& node)
{
    // Shown also after the bonus hint ended the tutorial. A bonus hint still up is replaced, its
    // arrow and timer with it, so the bridge hint keeps its whole time.
    StopAllRoutines();
    HideArrows();
    const engine::Vec2 at = node != nullptr ? node->Position : engine::Vec2{};
    ArrowAt({at.X, at.Y, 0.0F}, ArrowSide::RightBot);
    ClosingTopHint(*this, "hint_11_2", -860.0F);
}

// Level 13.

void Tutorial_13::Launch()
{
    isOn = true;
    BaseInObject* market = FirstObject("market_place");
    if (market == nullptr)
    {
        Fail("market_place02");
        return;
    }
    ArrowOn(*market, ArrowSide::LeftBot);
    ClosingHint(*this, "hint_13_1", {0.5F, 0.4F}, -50.0F);
}

// Level 17.

void Tutorial_17::Launch()
{
    isOn = true;
    altar = NearestObject("altar");
    BaseInObject* found = altar.live();
    if (found == nullptr)
    {
        Fail("altar");
        return;
    }
    OnAvailable("Altar_OnBecameAvailable", *found,
                [this](BaseInObject& object) { Altar_OnBecameAvailable(object); });
}

void Tutorial_17::Altar_OnBecameAvailable(BaseInObject& object)
{
    Unsubscribe("Altar_OnBecameAvailable");
    const engine::Vec2 at = object.Node != nullptr ? object.Node->Position : object.transform().Position();
    ArrowAt({at.X, at.Y, 0.0F}, ArrowSide::RightTop);
    ShowHint(
        "", "hint_17_1",
        [this]
        {
            Unsubscribe("OnAltarAddedInOrder");
            StopTutorial();
        },
        true, HINT_SECONDS, OnScreen(-650.0F));
    OnOrderTaken("OnAltarAddedInOrder", [this](BaseInObject& ordered) { OnAltarAddedInOrder(ordered); });
}

void Tutorial_17::OnAltarAddedInOrder(BaseInObject& object)
{
    if (altar.Is(&object))
    {
        Unsubscribe("OnAltarAddedInOrder");
        StopTutorial();
    }
}

// Level 19.

void Tutorial_19::Launch()
{
    isOn = true;
    ShowWorkBonusHint();
}

void Tutorial_19::ShowWorkBonusHint()
{
    BonusArrow(*this, GameGUIManager::Inited() ? GameGUIManager::I().ResourceBar() : nullptr);
    ClosingHint(*this, "hint_19_1", BOTTOM_CENTRE, BONUS_HINT_Y);
}

// Level 21.

void Tutorial_21::Launch()
{
    isOn = true;
    credenceObject = NearestObject("credence");
    BaseInObject* found = credenceObject.live();
    if (found == nullptr)
    {
        // A level without a credence has nothing to show here.
        return;
    }
    ArrowOn(*found, ArrowSide::LeftBot);
    ShowHint("", "hint_21_1", {0.5F, 0.3F}, {0.5F, 0.3F}, engine::Vec2{0.0F, 0.0F}, {}, false, 1.0F);
    OnOrderTaken("CredenceAddedInOrder", [this](BaseInObject& ordered) { CredenceAddedInOrder(ordered); });
}

void Tutorial_21::CredenceAddedInOrder(BaseInObject& object)
{
    // Stays subscribed: a later order of it only stops the tutorial again.
    if (credenceObject.Is(&object))
    {
        StopTutorial();
    }
}

// Level 31.

void Tutorial_31::Launch()
{
    isOn = true;
    const std::vector<BaseInObject*> torches = NearestObjects("torch");
    if (torches.size() < 3)
    {
        Fail("torch");
        return;
    }
    OnAvailable("Torch_OnBecameAvailable", *torches[2],
                [this](BaseInObject& torch) { Torch_OnBecameAvailable(torch); });
}

void Tutorial_31::Torch_OnBecameAvailable(BaseInObject& torch)
{
    Unsubscribe("Torch_OnBecameAvailable");
    ArrowOn(torch, ArrowSide::RightTop);
    ClosingTopHint(*this, "hint_31_1", -550.0F);
}

void RegisterLevelTutorialsLate(engine::ComponentRegistry& registry)
{
    registry.Register<Tutorial_11>("Tutorial_11");
    registry.Register<Tutorial_13>("Tutorial_13");
    registry.Register<Tutorial_17>("Tutorial_17");
    registry.Register<Tutorial_19>("Tutorial_19");
    registry.Register<Tutorial_21>("Tutorial_21");
    registry.Register<Tutorial_31>("Tutorial_31");
}

}  // namespace game::hud
