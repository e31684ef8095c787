/*
 * Binds the names that level data uses to the C++ component types of the interface and to their
 * members. RegisterHudComponents passes one registry through six helpers, each of which adds a
 * group of types, and no state is kept here between calls. References to other objects are wrapped
 * in Link, lists of them in Links, and plain values are bound by a bare member pointer. The
 * strings are what the data has to match: a C++ member can be renamed freely, but a changed string
 * no longer matches data written with the old one.
 */
#include "game/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LinkFields.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GameGUIManager.h"
#include "game/hud/InterfaceTemplate.h"
#include "game/hud/PanelActionInfo.h"
#include "game/hud/PanelCommonOk.h"
#include "game/hud/PanelFinish.h"
#include "game/hud/PanelGameMode.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/PanelNotices.h"
#include "game/hud/PanelPause.h"
#include "game/hud/PanelResources.h"
#include "game/hud/PanelSettings.h"
#include "game/hud/PanelStart.h"
#include "game/hud/PanelYesNo.h"
#include "game/hud/Popups.h"
#include "game/hud/ResourceElementGUI.h"
#include "game/hud/StarsController.h"
#include "game/hud/WindowTemplates.h"
#include "game/level/HudBar.h"
#include "game/level/IconAvailableUpgrade.h"

#include <string>
#include <vector>

namespace game::hud
{

namespace
{
using Json = nlohmann::json;

using foundation::Link;
using foundation::Links;

// Adds the counters and bars that show amounts. HudBar and IconAvailableUpgrade come from the
// level namespace but are registered here with the rest of the interface.
void RegisterCounters(engine::ComponentRegistry& registry)
{
    // Both fields are plain values, so the bare member pointer is enough and no link to another
    // object is involved.
    registry.Register<RedFade>("RedFade")
        .Field("countPing", &RedFade::countPing)
        .Field("speedFade", &RedFade::speedFade);
    // These two keys start with a capital letter, as the members do, unlike most keys here; data
    // has to spell them the same way.
    registry.Register<ResourceBlock>("ResourceBlock")
        .Field("Text", Link(&ResourceBlock::Text))
        .Field("RedImage", Link(&ResourceBlock::RedImage));
    registry.Register<PanelResources>("PanelResources")
        .Field("foodBlock", Link(&PanelResources::foodBlock))
        .Field("woodBlock", Link(&PanelResources::woodBlock))
        .Field("stoneBlock", Link(&PanelResources::stoneBlock))
        .Field("goldBlock", Link(&PanelResources::goldBlock))
        .Field("gemBlock", Link(&PanelResources::gemBlock))
        .Field("sideGoldBlock", Link(&PanelResources::sideGoldBlock));
    registry.Register<PanelScore>("PanelScore").Field("scoreText", Link(&PanelScore::scoreText));
    registry.Register<BonusBar>("BonusBar")
        .Field("fillImage", Link(&BonusBar::fillImage))
        .Field("spendFillImage", Link(&BonusBar::spendFillImage))
        .Field("effectFill", Link(&BonusBar::effectFill))
        .Field("effectFilled", Link(&BonusBar::effectFilled))
        .Field("effectPuff", Link(&BonusBar::effectPuff));
    using level::HudBar;
    // The data knows this type by its bare name, without the level namespace, so the string has to
    // stay distinct from the names registered for types of other namespaces.
    registry.Register<HudBar>("HudBar")
        .Field("Fill", Link(&HudBar::Fill))
        .Field("Background", Link(&HudBar::Background))
        .Field("DampFill", Link(&HudBar::DampFill))
        .Field("Text", Link(&HudBar::Text));
    using level::IconAvailableUpgrade;
    // The four sprites are bound directly, without Link: what the data gives is stored in the
    // member itself rather than looked up as an object.
    registry.Register<IconAvailableUpgrade>("IconAvailableUpgrade")
        .Field("spriteAvailable", &IconAvailableUpgrade::spriteAvailable)
        .Field("spriteUnavailable", &IconAvailableUpgrade::spriteUnavailable)
        .Field("spriteBuildAvailable", &IconAvailableUpgrade::spriteBuildAvailable)
        .Field("spriteBuildUnavailable", &IconAvailableUpgrade::spriteBuildUnavailable);
}

void RegisterTooltips(engine::ComponentRegistry& registry)
{
    registry.Register<ResourceElementGUI>("ResourceElementGUI")
        .Field("iconResources", Link(&ResourceElementGUI::iconResources))
        .Field("countText", Link(&ResourceElementGUI::countText));
    // elementTemplate is the one field here bound without Link. It is a value the panel holds,
    // while the other three point at objects, so wrapping it like its neighbours would change how
    // the data is read.
    registry.Register<PanelActionInfo>("PanelActionInfo")
        .Field("needResources", Link(&PanelActionInfo::needResources))
        .Field("incomeResources", Link(&PanelActionInfo::incomeResources))
        .Field("elementTemplate", &PanelActionInfo::elementTemplate)
        .Field("title", Link(&PanelActionInfo::title));
    registry.Register<PanelNoResources>("PanelNoResources")
        .Field("needResources", Link(&PanelNoResources::needResources))
        .Field("elementTemplate", &PanelNoResources::elementTemplate);
    // There are no fields to fill, but the registration is still needed: it is what ties the name
    // in the data to the type.
    registry.Register<PanelPathBlocked>("PanelPathBlocked");
    // The two colours are plain values that the data can set for each template; only the icon and
    // the text are links.
    registry.Register<PopupResourceElementGUI>("PopupResourceElementGUI")
        .Field("iconResources", Link(&PopupResourceElementGUI::iconResources))
        .Field("countText", Link(&PopupResourceElementGUI::countText))
        .Field("increaseColor", &PopupResourceElementGUI::increaseColor)
        .Field("decreaseColor", &PopupResourceElementGUI::decreaseColor);
    registry.Register<PopupScoreElementGUI>("PopupScoreElementGUI")
        .Field("countText", Link(&PopupScoreElementGUI::countText))
        .Field("trail", Link(&PopupScoreElementGUI::trail))
        .Field("color", &PopupScoreElementGUI::color);
}

void RegisterLevelState(engine::ComponentRegistry& registry)
{
    // tasksText goes through Links because it holds several targets under one key, whereas the
    // three star times are separate links with a key each. crossoutParticleBounds is a plain value
    // among the links.
    registry.Register<PanelLevelState>("PanelLevelState")
        .Field("taskPanel", Link(&PanelLevelState::taskPanel))
        .Field("tasksText", Links(&PanelLevelState::tasksText))
        .Field("timeStar1", Link(&PanelLevelState::timeStar1))
        .Field("timeStar2", Link(&PanelLevelState::timeStar2))
        .Field("timeStar3", Link(&PanelLevelState::timeStar3))
        .Field("timeBar", Link(&PanelLevelState::timeBar))
        .Field("crossoutLine", Link(&PanelLevelState::crossoutLine))
        .Field("crossoutParticles", Link(&PanelLevelState::crossoutParticles))
        .Field("crossoutParticleBounds", &PanelLevelState::crossoutParticleBounds)
        .Field("levelText", Link(&PanelLevelState::levelText));
    registry.Register<StarItem>("StarItem");
    // stars is a list under a single key, and speed is a plain value; the remaining fields each
    // link to one target.
    registry.Register<StarsController>("StarsController")
        .Field("time", Link(&StarsController::time))
        .Field("stars", Links(&StarsController::stars))
        .Field("rightEdge", Link(&StarsController::rightEdge))
        .Field("speed", &StarsController::speed)
        .Field("miniExplosion", Link(&StarsController::miniExplosion));
}

void RegisterController(engine::ComponentRegistry& registry)
{
    // The key is "template" while the member is templateKey, since template is a reserved word in
    // C++ and cannot name a member. The two spellings are meant to differ.
    registry.Register<InterfaceTemplate>("InterfaceTemplate")
        .Field("template", &InterfaceTemplate::templateKey)
        .Field("parent", Link(&InterfaceTemplate::parent))
        .Field("siblingIndex", &InterfaceTemplate::siblingIndex);
    // Keys follow the member spelling exactly, "bonusePanel" included, so correcting the spelling
    // of the string alone would part it from data that uses it. The two popup templates are plain
    // values, unlike the links around them.
    registry.Register<GameGUIManager>("GameGUIManager")
        .Field("panelLevelState", Link(&GameGUIManager::panelLevelState))
        .Field("panelScore", Link(&GameGUIManager::panelScore))
        .Field("panelResources", Link(&GameGUIManager::panelResources))
        .Field("panelPathBlocked", Link(&GameGUIManager::panelPathBlocked))
        .Field("panelActionInfo", Link(&GameGUIManager::panelActionInfo))
        .Field("panelNoResources", Link(&GameGUIManager::panelNoResources))
        .Field("panelNeedCredence", Link(&GameGUIManager::panelNeedCredence))
        .Field("starsController", Link(&GameGUIManager::starsController))
        .Field("bonusePanel", Link(&GameGUIManager::bonusePanel))
        .Field("pauseButton", Link(&GameGUIManager::pauseButton))
        .Field("resourceBar", Link(&GameGUIManager::resourceBar))
        .Field("speedBar", Link(&GameGUIManager::speedBar))
        .Field("workerBar", Link(&GameGUIManager::workerBar))
        .Field("workBar", Link(&GameGUIManager::workBar))
        .Field("resourcePopupTemplate", &GameGUIManager::resourcePopupTemplate)
        .Field("scorePopupTemplate", &GameGUIManager::scorePopupTemplate)
        .Field("startTipText", Link(&GameGUIManager::startTipText))
        .Field("gameEndParticles", Link(&GameGUIManager::gameEndParticles));
}

// Adds the fields of a GameModeImages member to any component type that has one called images.
// PanelGameMode and ButtonGameMode share it, so a field added here appears in both.
template <typename C>
void ModeImageFields(engine::ComponentTypeBuilder<C>& type)
{
    using Images = GameModeImages;
    // Chains two member pointers, first C::images and then the chosen image inside it, so that
    // Link can reach a member one level down. The parameter type admits only image links, not the
    // sprite strings.
    const auto image = [](engine::ComponentLink<engine::Image> Images::*member)
    { return Link(&C::images, member); };
    // A bare member pointer cannot reach into the nested struct, so this builds a setter by hand.
    // The inner lambda captures the member pointer by value because it outlives this call; a
    // reference would dangle. With "hardOnSprite", for example, the JSON value is written to
    // c.images.hardOnSprite. get<std::string> throws when the value is not a string.
    const auto sprite = [](std::string Images::*member)
    { return [member](C& c, const Json& v) { c.images.*member = v.get<std::string>(); }; };
    // The keys are flat: data writes "relaxModeImage" directly on the component, without an
    // enclosing "images" object, although the member sits inside that struct.
    type.Field("relaxModeImage", image(&Images::relaxModeImage))
        .Field("normalModeImage", image(&Images::normalModeImage))
        .Field("hardModeImage", image(&Images::hardModeImage))
        .Field("relaxOnSprite", sprite(&Images::relaxOnSprite))
        .Field("relaxOffSprite", sprite(&Images::relaxOffSprite))
        .Field("normalOnSprite", sprite(&Images::normalOnSprite))
        .Field("normalOffSprite", sprite(&Images::normalOffSprite))
        .Field("hardOnSprite", sprite(&Images::hardOnSprite))
        .Field("hardOffSprite", sprite(&Images::hardOffSprite));
}

// The dialog windows.
void RegisterPanels(engine::ComponentRegistry& registry)
{
    // A component of its own with a text and an icon, so that each block of a window can be linked
    // as one unit.
    registry.Register<TaskBlock>("TaskBlock")
        .Field("text", Link(&TaskBlock::text))
        .Field("icon", Link(&TaskBlock::icon));
    registry.Register<PanelYesNo>("PanelYesNo")
        .Field("message", Link(&PanelYesNo::message))
        .Field("buttonYes", Link(&PanelYesNo::buttonYes))
        .Field("buttonNo", Link(&PanelYesNo::buttonNo));
    registry.Register<PanelCommonOk>("PanelCommonOk")
        .Field("messageText", Link(&PanelCommonOk::messageText))
        .Field("buttonOk", Link(&PanelCommonOk::buttonOk));
    registry.Register<PanelPause>("PanelPause")
        .Field("buttonContinue", Link(&PanelPause::buttonContinue))
        .Field("buttonRestart", Link(&PanelPause::buttonRestart))
        .Field("buttonSettings", Link(&PanelPause::buttonSettings))
        .Field("buttonMap", Link(&PanelPause::buttonMap))
        .Field("buttonMenu", Link(&PanelPause::buttonMenu));
    // stars and explosions are lists, each under one key, so the number of entries is decided by
    // the data and not by this registration.
    registry.Register<PanelFinish>("PanelFinish")
        .Field("timeBlock", Link(&PanelFinish::timeBlock))
        .Field("timeText", Link(&PanelFinish::timeText))
        .Field("bestTimeText", Link(&PanelFinish::bestTimeText))
        .Field("scoreText", Link(&PanelFinish::scoreText))
        .Field("bestScoreText", Link(&PanelFinish::bestScoreText))
        .Field("stars", Links(&PanelFinish::stars))
        .Field("explosions", Links(&PanelFinish::explosions))
        .Field("buttonContinue", Link(&PanelFinish::buttonContinue))
        .Field("buttonRestart", Link(&PanelFinish::buttonRestart));
    registry.Register<PanelSettings>("PanelSettings")
        .Field("soundSlider", Link(&PanelSettings::soundSlider))
        .Field("musicSlider", Link(&PanelSettings::musicSlider))
        .Field("fullscreenToggle", Link(&PanelSettings::fullscreenToggle))
        .Field("cursorToggle", Link(&PanelSettings::cursorToggle))
        .Field("copyrightText", Link(&PanelSettings::copyrightText))
        .Field("versionText", Link(&PanelSettings::versionText))
        .Field("buttonOk", Link(&PanelSettings::buttonOk));
    // The builder is kept in a named variable because ModeImageFields takes it by non-const
    // reference, which a temporary cannot bind to. The same builder then goes on to take the
    // panel's own buttons.
    auto mode = registry.Register<PanelGameMode>("PanelGameMode");
    ModeImageFields(mode);
    mode.Field("buttonRelax", Link(&PanelGameMode::buttonRelax))
        .Field("buttonNormal", Link(&PanelGameMode::buttonNormal))
        .Field("buttonHard", Link(&PanelGameMode::buttonHard));
    // This type has no fields beyond the shared images, so the helper completes its registration.
    auto modeButton = registry.Register<ButtonGameMode>("ButtonGameMode");
    ModeImageFields(modeButton);
}

// The start window and the windows the level makes from templates.
void RegisterStartWindow(engine::ComponentRegistry& registry)
{
    // The three task blocks have numbered keys of their own instead of one list, so data sets each
    // one separately.
    registry.Register<PanelStart>("PanelStart")
        .Field("levelText", Link(&PanelStart::levelText))
        .Field("taskBlock1", Link(&PanelStart::taskBlock1))
        .Field("taskBlock2", Link(&PanelStart::taskBlock2))
        .Field("taskBlock3", Link(&PanelStart::taskBlock3))
        .Field("okButton", Link(&PanelStart::okButton));
    // templates is bound as a plain member and parent as a link, the same split as in
    // InterfaceTemplate.
    registry.Register<WindowTemplates>("WindowTemplates")
        .Field("templates", &WindowTemplates::templates)
        .Field("parent", Link(&WindowTemplates::parent));
}
}  // namespace

// No helper reads what another has added, so their order carries no meaning. The helpers are local
// to this translation unit, which makes this function the only way to reach them: a new group
// takes effect once it is called from here.
void RegisterHudComponents(engine::ComponentRegistry& registry)
{
    RegisterCounters(registry);
    RegisterTooltips(registry);
    RegisterLevelState(registry);
    RegisterController(registry);
    RegisterPanels(registry);
    RegisterStartWindow(registry);
}

}  // namespace game::hud
