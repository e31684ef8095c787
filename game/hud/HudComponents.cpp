#include "game/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/IconAvailableUpgrade.h"
#include "game/hud/InterfaceTemplate.h"
#include "game/hud/PanelActionInfo.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/PanelNotices.h"
#include "game/hud/PanelResources.h"
#include "game/hud/Popups.h"
#include "game/hud/ResourceElementGUI.h"
#include "game/hud/StarsController.h"
#include "game/level/HudBar.h"

#include <string>
#include <vector>

namespace game::hud
{

namespace
{
using Json = nlohmann::json;

// A link field given as a path of names from the holder ("Fill/Glow").
template <typename T, typename L>
std::function<void(T&, const Json&)> LinkField(engine::ComponentLink<L> T::*member)
{
    return [member](T& c, const Json& v) { (c.*member).SetPath(v.get<std::string>()); };
}

// A list of links given as a list of paths.
template <typename T, typename L>
std::function<void(T&, const Json&)> LinksField(std::vector<engine::ComponentLink<L>> T::*member)
{
    return [member](T& c, const Json& v)
    {
        auto& links = c.*member;
        links.clear();
        for (const Json& path : v)
        {
            links.emplace_back().SetPath(path.get<std::string>());
        }
    };
}

void RegisterCounters(engine::ComponentRegistry& registry)
{
    registry.Register<RedFade>("RedFade")
        .Field("countPing", &RedFade::countPing)
        .Field("speedFade", &RedFade::speedFade);
    registry.Register<ResourceBlock>("ResourceBlock")
        .Field("Text", LinkField(&ResourceBlock::Text))
        .Field("RedImage", LinkField(&ResourceBlock::RedImage));
    registry.Register<PanelResources>("PanelResources")
        .Field("foodBlock", LinkField(&PanelResources::foodBlock))
        .Field("woodBlock", LinkField(&PanelResources::woodBlock))
        .Field("stoneBlock", LinkField(&PanelResources::stoneBlock))
        .Field("goldBlock", LinkField(&PanelResources::goldBlock))
        .Field("gemBlock", LinkField(&PanelResources::gemBlock))
        .Field("sideGoldBlock", LinkField(&PanelResources::sideGoldBlock));
    registry.Register<PanelScore>("PanelScore").Field("scoreText", LinkField(&PanelScore::scoreText));
    registry.Register<BonusBar>("BonusBar")
        .Field("fillImage", LinkField(&BonusBar::fillImage))
        .Field("spendFillImage", LinkField(&BonusBar::spendFillImage))
        .Field("effectFill", LinkField(&BonusBar::effectFill))
        .Field("effectFilled", LinkField(&BonusBar::effectFilled))
        .Field("effectPuff", LinkField(&BonusBar::effectPuff));
    using level::HudBar;
    registry.Register<HudBar>("HudBar")
        .Field("Fill", LinkField(&HudBar::Fill))
        .Field("Background", LinkField(&HudBar::Background))
        .Field("DampFill", LinkField(&HudBar::DampFill))
        .Field("Text", LinkField(&HudBar::Text));
    registry.Register<IconAvailableUpgrade>("IconAvailableUpgrade")
        .Field("spriteAvailable", &IconAvailableUpgrade::spriteAvailable)
        .Field("spriteUnavailable", &IconAvailableUpgrade::spriteUnavailable)
        .Field("spriteBuildAvailable", &IconAvailableUpgrade::spriteBuildAvailable)
        .Field("spriteBuildUnavailable", &IconAvailableUpgrade::spriteBuildUnavailable);
}

void RegisterTooltips(engine::ComponentRegistry& registry)
{
    registry.Register<ResourceElementGUI>("ResourceElementGUI")
        .Field("iconResources", LinkField(&ResourceElementGUI::iconResources))
        .Field("countText", LinkField(&ResourceElementGUI::countText));
    registry.Register<PanelActionInfo>("PanelActionInfo")
        .Field("needResources", LinkField(&PanelActionInfo::needResources))
        .Field("incomeResources", LinkField(&PanelActionInfo::incomeResources))
        .Field("elementTemplate", &PanelActionInfo::elementTemplate)
        .Field("title", LinkField(&PanelActionInfo::title));
    registry.Register<PanelNoResources>("PanelNoResources")
        .Field("needResources", LinkField(&PanelNoResources::needResources))
        .Field("elementTemplate", &PanelNoResources::elementTemplate);
    registry.Register<PanelPathBlocked>("PanelPathBlocked");
    registry.Register<PopupResourceElementGUI>("PopupResourceElementGUI")
        .Field("iconResources", LinkField(&PopupResourceElementGUI::iconResources))
        .Field("countText", LinkField(&PopupResourceElementGUI::countText))
        .Field("increaseColor", &PopupResourceElementGUI::increaseColor)
        .Field("decreaseColor", &PopupResourceElementGUI::decreaseColor);
    registry.Register<PopupScoreElementGUI>("PopupScoreElementGUI")
        .Field("countText", LinkField(&PopupScoreElementGUI::countText))
        .Field("trail", LinkField(&PopupScoreElementGUI::trail))
        .Field("color", &PopupScoreElementGUI::color);
}

void RegisterLevelState(engine::ComponentRegistry& registry)
{
    registry.Register<PanelLevelState>("PanelLevelState")
        .Field("taskPanel", LinkField(&PanelLevelState::taskPanel))
        .Field("tasksText", LinksField(&PanelLevelState::tasksText))
        .Field("timeStar1", LinkField(&PanelLevelState::timeStar1))
        .Field("timeStar2", LinkField(&PanelLevelState::timeStar2))
        .Field("timeStar3", LinkField(&PanelLevelState::timeStar3))
        .Field("timeBar", LinkField(&PanelLevelState::timeBar))
        .Field("crossoutLine", LinkField(&PanelLevelState::crossoutLine))
        .Field("crossoutParticles", LinkField(&PanelLevelState::crossoutParticles))
        .Field("crossoutParticleBounds", &PanelLevelState::crossoutParticleBounds)
        .Field("levelText", LinkField(&PanelLevelState::levelText));
    registry.Register<StarItem>("StarItem");
    registry.Register<StarsController>("StarsController")
        .Field("time", LinkField(&StarsController::time))
        .Field("stars", LinksField(&StarsController::stars))
        .Field("rightEdge", LinkField(&StarsController::rightEdge))
        .Field("speed", &StarsController::speed)
        .Field("miniExplosion", LinkField(&StarsController::miniExplosion));
}

void RegisterController(engine::ComponentRegistry& registry)
{
    registry.Register<InterfaceTemplate>("InterfaceTemplate")
        .Field("template", &InterfaceTemplate::templateKey)
        .Field("parent", LinkField(&InterfaceTemplate::parent))
        .Field("siblingIndex", &InterfaceTemplate::siblingIndex);
    registry.Register<GameGUIManager>("GameGUIManager")
        .Field("panelLevelState", LinkField(&GameGUIManager::panelLevelState))
        .Field("panelScore", LinkField(&GameGUIManager::panelScore))
        .Field("panelResources", LinkField(&GameGUIManager::panelResources))
        .Field("panelPathBlocked", LinkField(&GameGUIManager::panelPathBlocked))
        .Field("panelActionInfo", LinkField(&GameGUIManager::panelActionInfo))
        .Field("panelNoResources", LinkField(&GameGUIManager::panelNoResources))
        .Field("panelNeedCredence", LinkField(&GameGUIManager::panelNeedCredence))
        .Field("starsController", LinkField(&GameGUIManager::starsController))
        .Field("bonusePanel", LinkField(&GameGUIManager::bonusePanel))
        .Field("pauseButton", LinkField(&GameGUIManager::pauseButton))
        .Field("resourceBar", LinkField(&GameGUIManager::resourceBar))
        .Field("speedBar", LinkField(&GameGUIManager::speedBar))
        .Field("workerBar", LinkField(&GameGUIManager::workerBar))
        .Field("workBar", LinkField(&GameGUIManager::workBar))
        .Field("resourcePopupTemplate", &GameGUIManager::resourcePopupTemplate)
        .Field("scorePopupTemplate", &GameGUIManager::scorePopupTemplate)
        .Field("startTipText", LinkField(&GameGUIManager::startTipText))
        .Field("gameEndParticles", LinkField(&GameGUIManager::gameEndParticles));
}
}  // namespace

void RegisterHudComponents(engine::ComponentRegistry& registry)
{
    RegisterCounters(registry);
    RegisterTooltips(registry);
    RegisterLevelState(registry);
    RegisterController(registry);
}

}  // namespace game::hud
