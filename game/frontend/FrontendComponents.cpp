/*
 * Tells the component registry which frontend components scene data may name and which of their
 * fields it may set. A field is bound in one of three ways: through Link or Links for references
 * to other parts of the scene, through a member pointer for plain values, or through a function
 * that reads the JSON itself. RegisterFrontendComponents is the entry point and calls the grouped
 * helpers; it must run before data that names these types is loaded. The strings are the names
 * used in the data, so a renamed C++ member does not change them, and a changed string needs the
 * data changed with it.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/frontend/AwardScreenManager.h"
#include "game/frontend/AwardShower.h"
#include "game/frontend/AwardUI.h"
#include "game/frontend/ComicsManager.h"
#include "game/frontend/MapDecoration.h"
#include "game/frontend/MapManager.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/PanelAward.h"
#include "game/frontend/PanelEnterName.h"
#include "game/frontend/PanelGameAward.h"
#include "game/frontend/PanelSelectPlayer.h"
#include "game/frontend/PanelSlotsHint.h"
#include "game/frontend/ScrollingPanel.h"
#include "game/frontend/SlotIncomeManager.h"
#include "game/frontend/SlotItem.h"
#include "game/frontend/SlotPrizeProgressItem.h"
#include "game/frontend/SlotsManager.h"
#include "game/frontend/SplashManager.h"
#include "game/frontend/StarChestComponents.h"
#include "game/frontend/UILevel.h"

namespace game::frontend
{

namespace
{

// Reads a prize type written by name. The progress items and the prize picture list both go
// through here, so a name means the same type in both.
foundation::SlotPrizeType ParsePrizeType(const nlohmann::json& value)
{
    using foundation::SlotPrizeType;
    // Only the names listed here can be used in the data; a new prize type needs its pair added
    // before a scene can refer to it.
    static constexpr std::pair<const char*, SlotPrizeType> NAMES[] = {
        {"Boots", SlotPrizeType::Boots},   {"Axe", SlotPrizeType::Axe},
        {"Shovel", SlotPrizeType::Shovel}, {"Sword", SlotPrizeType::Sword},
        {"Hammer", SlotPrizeType::Hammer}, {"Pickaxe", SlotPrizeType::Pickaxe},
        {"Gem", SlotPrizeType::Gem}};
    return engine::ParseEnum(value, NAMES);
}

using foundation::Link;
using foundation::Links;

// Covers the menu, its panels and the splash screens. The fields of this group are links without
// exception, so scene data wires these components together but sets no numbers or texts on them
// here.
void RegisterMenu(engine::ComponentRegistry& registry)
{
    // Two pairs of names are easily confused: buttonTrophy with trophiesButton, and extrasButton
    // with extrasButtonClick. They are four separate members, and the data has to set each one by
    // itself.
    registry.Register<MenuManager>("MenuManager")
        .Field("tweeners", Links(&MenuManager::tweeners))
        .Field("welcomeLabel", Link(&MenuManager::welcomeLabel))
        .Field("buttonTrophy", Link(&MenuManager::buttonTrophy))
        .Field("extrasButton", Link(&MenuManager::extrasButton))
        .Field("copyrightText", Link(&MenuManager::copyrightText))
        .Field("playButton", Link(&MenuManager::playButton))
        .Field("trophiesButton", Link(&MenuManager::trophiesButton))
        .Field("playersButton", Link(&MenuManager::playersButton))
        .Field("extrasButtonClick", Link(&MenuManager::extrasButtonClick))
        .Field("settingsButton", Link(&MenuManager::settingsButton))
        .Field("creditsButton", Link(&MenuManager::creditsButton))
        .Field("exitButton", Link(&MenuManager::exitButton));
    registry.Register<ProfileItem>("ProfileItem")
        .Field("profileNameText", Link(&ProfileItem::profileNameText))
        .Field("addButton", Link(&ProfileItem::addButton))
        .Field("imageSelected", Link(&ProfileItem::imageSelected))
        .Field("imageUnselected", Link(&ProfileItem::imageUnselected))
        .Field("holder", Link(&ProfileItem::holder))
        .Field("selectButton", Link(&ProfileItem::selectButton))
        .Field("removeButton", Link(&ProfileItem::removeButton))
        .Field("renameButton", Link(&ProfileItem::renameButton));
    registry.Register<PanelSelectPlayer>("PanelSelectPlayer")
        .Field("profileItems", Links(&PanelSelectPlayer::profileItems))
        .Field("okButton", Link(&PanelSelectPlayer::okButton));
    registry.Register<PanelCredits>("PanelCredits").Field("closeButton", Link(&PanelCredits::closeButton));
    registry.Register<PanelExtras>("PanelExtras")
        .Field("campaignButton", Link(&PanelExtras::campaignButton))
        .Field("conceptsButton", Link(&PanelExtras::conceptsButton))
        .Field("soundtracksButton", Link(&PanelExtras::soundtracksButton))
        .Field("okButton", Link(&PanelExtras::okButton));
    registry.Register<SplashManager>("SplashManager").Field("imageRender", Link(&SplashManager::imageRender));
    // SplashManager has an imageRender as well. A field belongs to the component it is registered
    // on, so the same name in two registrations binds two different members.
    registry.Register<PortalLogoSequence>("PortalLogoSequence")
        .Field("imageRender", Link(&PortalLogoSequence::imageRender));
    // Has no fields: the data can only name the component, and whatever it works with has to come
    // from its own code.
    registry.Register<AdditionalSplashManager>("AdditionalSplashManager");
}

// Covers the campaign map with its levels, scrolling and decoration. Unlike the menu group it
// mixes links with plain values such as speeds, limits and sprites, which can therefore be tuned
// in the scene data without touching the code.
void RegisterMap(engine::ComponentRegistry& registry)
{
    // Green, blue and red each have three pin sprites, a plain one, an A one and a light one,
    // while gray has only the plain one. Another colour or variant needs a member in the class and
    // a line here, or the data cannot set it.
    registry.Register<MapManager>("MapManager")
        .Field("tweeners", Links(&MapManager::tweeners))
        .Field("parentLevels", Link(&MapManager::parentLevels))
        .Field("leftArrow", Link(&MapManager::leftArrow))
        .Field("rightArrow", Link(&MapManager::rightArrow))
        .Field("buttonTrophy", Link(&MapManager::buttonTrophy))
        .Field("speed", &MapManager::speed)
        .Field("minCameraPosX", &MapManager::minCameraPosX)
        .Field("maxCameraPosX", &MapManager::maxCameraPosX)
        .Field("pinGreenSprite", &MapManager::pinGreenSprite)
        .Field("pinBlueSprite", &MapManager::pinBlueSprite)
        .Field("pinGraySprite", &MapManager::pinGraySprite)
        .Field("pinRedSprite", &MapManager::pinRedSprite)
        .Field("pinGreenASprite", &MapManager::pinGreenASprite)
        .Field("pinBlueASprite", &MapManager::pinBlueASprite)
        .Field("pinRedASprite", &MapManager::pinRedASprite)
        .Field("pinLightGreenSprite", &MapManager::pinLightGreenSprite)
        .Field("pinLightBlueSprite", &MapManager::pinLightBlueSprite)
        .Field("pinLightRedSprite", &MapManager::pinLightRedSprite)
        .Field("scrollingPanel", Link(&MapManager::scrollingPanel))
        .Field("comicsButtons", Links(&MapManager::comicsButtons))
        .Field("mapObjects", Links(&MapManager::mapObjects))
        .Field("scrollingEnable", &MapManager::scrollingEnable)
        .Field("isExtra", &MapManager::isExtra)
        .Field("backButton", Link(&MapManager::backButton))
        .Field("trophiesButton", Link(&MapManager::trophiesButton))
        .Field("equipmentButton", Link(&MapManager::equipmentButton));
    // The name in the data follows the member's spelling, capital letter included: NumberLevel
    // here, but numberComics on UIComics and numberText further down in this same block.
    registry.Register<UILevel>("UILevel")
        .Field("NumberLevel", &UILevel::NumberLevel)
        .Field("bases", Links(&UILevel::bases))
        .Field("stars", Links(&UILevel::stars))
        .Field("pin", Link(&UILevel::pin))
        .Field("pinLight", Link(&UILevel::pinLight))
        .Field("wing", Link(&UILevel::wing))
        .Field("flag", Link(&UILevel::flag))
        .Field("button", Link(&UILevel::button))
        .Field("numberText", Link(&UILevel::numberText));
    // Here button is a link to a part of the scene, while buttonOff and buttonOn are plain values
    // of the component. The similar names do not mean that they are bound alike.
    registry.Register<UIComics>("UIComics")
        .Field("numberComics", &UIComics::numberComics)
        .Field("minLevel", &UIComics::minLevel)
        .Field("button", Link(&UIComics::button))
        .Field("pinLight", Link(&UIComics::pinLight))
        .Field("buttonOff", &UIComics::buttonOff)
        .Field("buttonOn", &UIComics::buttonOn);
    registry.Register<MapObject>("MapObject").Field("MinPassedLevel", &MapObject::MinPassedLevel);
    registry.Register<CampaignManager>("CampaignManager").Field("button", Link(&CampaignManager::button));
    registry.Register<PanelOpenEquipment>("PanelOpenEquipment")
        .Field("okButton", Link(&PanelOpenEquipment::okButton));
    // The two lists hold links, but mask, dragLayer and dragBorder are plain values; dragLayer is
    // thus set directly, whereas dragLayerRoots refers to parts of the scene.
    registry.Register<ScrollingPanel>("ScrollingPanel")
        .Field("mask", &ScrollingPanel::mask)
        .Field("canvases", Links(&ScrollingPanel::canvases))
        .Field("dragLayerRoots", Links(&ScrollingPanel::dragLayerRoots))
        .Field("dragLayer", &ScrollingPanel::dragLayer)
        .Field("dragBorder", &ScrollingPanel::dragBorder);
    registry.Register<MapArrowScrolling>("MapArrowScrolling")
        .Field("arrowActive", &MapArrowScrolling::arrowActive)
        .Field("arrowPressed", &MapArrowScrolling::arrowPressed)
        .Field("arrowNormal", &MapArrowScrolling::arrowNormal)
        .Field("right", &MapArrowScrolling::right);
    registry.Register<CloudObject>("CloudObject")
        .Field("speedFadeOut", &CloudObject::speedFadeOut)
        .Field("speedFadeIn", &CloudObject::speedFadeIn)
        .Field("minTimeIdle", &CloudObject::minTimeIdle)
        .Field("maxTimeIdle", &CloudObject::maxTimeIdle)
        .Field("moveSpeed", &CloudObject::moveSpeed)
        .Field("maxAlpha", &CloudObject::maxAlpha);
    // Two classes are called CloudController, one in the nested namespace map and one directly in
    // game::frontend. The registry knows components by their string, so this one is registered as
    // MapCloudController to keep them apart, and scene data has to pick the right name.
    registry.Register<map::CloudController>("MapCloudController")
        .Field("cloudTemplateIDs", &map::CloudController::cloudTemplateIDs)
        .Field("parent", Link(&map::CloudController::parent))
        .Field("minOffsetSpawn", &map::CloudController::minOffsetSpawn)
        .Field("maxOffsetSpawn", &map::CloudController::maxOffsetSpawn)
        .Field("maxCloudsSameTime", &map::CloudController::maxCloudsSameTime);
    // The unqualified name means the class in game::frontend, not the one in map. The fields
    // differ too: this one is given links to its clouds, the other one a list of template IDs.
    registry.Register<CloudController>("CloudController")
        .Field("clouds", Links(&CloudController::clouds))
        .Field("moveSpeed", &CloudController::moveSpeed)
        .Field("maxX", &CloudController::maxX)
        .Field("startX", &CloudController::startX);
    registry.Register<ParallaxBackground>("ParallaxBackground")
        .Field("powerParallax", &ParallaxBackground::powerParallax)
        .Field("force", &ParallaxBackground::force);
    registry.Register<RollOfTheFieldController>("RollOfTheFieldController")
        .Field("rollers", Links(&RollOfTheFieldController::rollers))
        .Field("delayBetweenPlay", &RollOfTheFieldController::delayBetweenPlay);
}

// Covers the three screens of ComicsManager.h. Members that hold running state, such as
// currentFrame, pictureIndex and currAudioClip, are not registered, so they begin with the values
// the classes give them.
void RegisterExtras(engine::ComponentRegistry& registry)
{
    // Give each comic scene its own numberComics: the shown and read marks are stored under it, so
    // two scenes with the same number would share them and earn the reader award once. The number
    // also picks the map a comic returns to when it was started without a callback.
    registry.Register<ComicsManager>("ComicsManager")
        .Field("numberComics", &ComicsManager::numberComics)
        .Field("buttonNext", Link(&ComicsManager::buttonNext))
        .Field("buttonExit", Link(&ComicsManager::buttonExit))
        .Field("comicsImage", Link(&ComicsManager::comicsImage))
        .Field("comicsImageNext", Link(&ComicsManager::comicsImageNext))
        .Field("text", Link(&ComicsManager::text))
        .Field("textNext", Link(&ComicsManager::textNext))
        .Field("alphaTweens", Links(&ComicsManager::alphaTweens))
        .Field("frames",
               [](ComicsManager& c, const nlohmann::json& v)
               {
                   // Emptied first, so that applying the field again replaces the frames and does
                   // not append to them.
                   c.frames.clear();
                   for (const nlohmann::json& frame : v)
                   {
                       // The order in the array is the order of reading. Both keys are required:
                       // at throws for a missing one and get throws for a value that is not a
                       // string, so a broken frame fails while loading and not as a blank page
                       // later.
                       c.frames.push_back({frame.at("Image").get<std::string>(),
                                           frame.at("LocalizationKey").get<std::string>()});
                   }
               });
    registry.Register<ConceptsManager>("ConceptsManager")
        .Field("tweeners", Links(&ConceptsManager::tweeners))
        .Field("picture", Link(&ConceptsManager::picture))
        .Field("btnNext", Link(&ConceptsManager::btnNext))
        .Field("btnPrev", Link(&ConceptsManager::btnPrev))
        .Field("backButton", Link(&ConceptsManager::backButton));
    // Toggles and clips are matched by position: the first toggle plays the first clip, and so on.
    // Reordering one list means reordering the other, and a toggle beyond the end of clips plays
    // nothing.
    registry.Register<SoundtracksManager>("SoundtracksManager")
        .Field("tweeners", Links(&SoundtracksManager::tweeners))
        .Field("toggles", Links(&SoundtracksManager::toggles))
        .Field("clips", &SoundtracksManager::clips)
        .Field("backButton", Link(&SoundtracksManager::backButton));
}

// Reads an array of objects such as {"Type": "Axe", "Sprite": "name"} into one entry each. Order
// and duplicates are kept, an empty array gives an empty list, and a missing Type or Sprite throws
// because at is used.
std::vector<SlotPrizePrefab> ParsePrizePrefabs(const nlohmann::json& value)
{
    std::vector<SlotPrizePrefab> pictures;
    for (const nlohmann::json& entry : value)
    {
        pictures.emplace_back(ParsePrizeType(entry.at("Type")), entry.at("Sprite").get<std::string>());
    }
    return pictures;
}

// Holds the reels and their manager, but not all slot components: SlotIncomeManager, SlotTempStar
// and SlotPrizeProgressItem are registered in RegisterFrontendComponents, so a change to the slot
// screen may have to touch both places.
void RegisterSlotMachine(engine::ComponentRegistry& registry)
{
    // SlotPrize, SlotTempGem, SlotTempStar and SlotsManager each register a speed of their own.
    // Setting one in the data leaves the other three as they are.
    registry.Register<SlotPrize>("SlotPrize")
        .Field("iconImage", Link(&SlotPrize::iconImage))
        .Field("maskImage", Link(&SlotPrize::maskImage))
        .Field("effect", Link(&SlotPrize::effect))
        .Field("speed", &SlotPrize::speed);
    registry.Register<SlotTempGem>("SlotTempGem").Field("speed", &SlotTempGem::speed);
    registry.Register<SlotItem>("SlotItem")
        .Field("winBack", Link(&SlotItem::winBack))
        .Field("content", Link(&SlotItem::content))
        .Field("itemSize", &SlotItem::itemSize)
        .Field("spacing", &SlotItem::spacing);
    registry.Register<PanelSlotsHint>("PanelSlotsHint")
        .Field("text", Link(&PanelSlotsHint::text))
        .Field("buttonOk", Link(&PanelSlotsHint::buttonOk));
    // SlotPrizePrefab and PrizePrefabs are different fields. The first is a plain member that
    // shares its name with the type of the list entries; the second is the list itself, and it
    // needs ParsePrizePrefabs because its entries name the prize type as text. Its lambda is
    // wrapped in std::function, although Field also takes a bare one, as the frames of
    // ComicsManager show.
    registry.Register<SlotsManager>("SlotsManager")
        .Field("SlotPrizePrefab", &SlotsManager::SlotPrizePrefab)
        .Field("canvas", Link(&SlotsManager::canvas))
        .Field("gemCountEffect", Link(&SlotsManager::gemCountEffect))
        .Field("addGemCountEffect", Link(&SlotsManager::addGemCountEffect))
        .Field("incomeGemIcon", Link(&SlotsManager::incomeGemIcon))
        .Field("gemCountIcon", Link(&SlotsManager::gemCountIcon))
        .Field("incomePanel", Link(&SlotsManager::incomePanel))
        .Field("maxValuePanel", Link(&SlotsManager::maxValuePanel))
        .Field("tempGem", Link(&SlotsManager::tempGem))
        .Field("incomeText", Link(&SlotsManager::incomeText))
        .Field("spinButton", Link(&SlotsManager::spinButton))
        .Field("closeButton", Link(&SlotsManager::closeButton))
        .Field("gemCountText", Link(&SlotsManager::gemCountText))
        .Field("slotPrizeProgressItems", Links(&SlotsManager::slotPrizeProgressItems))
        .Field("PrizePrefabs", std::function<void(SlotsManager&, const nlohmann::json&)>(
                                   [](SlotsManager& manager, const nlohmann::json& value)
                                   { manager.PrizePrefabs = ParsePrizePrefabs(value); }))
        .Field("slots", Links(&SlotsManager::slots))
        .Field("speed", &SlotsManager::speed)
        .Field("minSpeed", &SlotsManager::minSpeed)
        .Field("accelerationDuration", &SlotsManager::accelerationDuration)
        .Field("spinDuration", &SlotsManager::spinDuration)
        .Field("brakeDuration", &SlotsManager::brakeDuration)
        .Field("tweeners", Links(&SlotsManager::tweeners));
}

}  // namespace

// The order of the registrations carries no meaning here: links are looked up when a component
// asks for them with Get, so a type may be registered after another one that links to it. A
// component left out of this function and its helpers cannot be set up through them, even if its
// class is compiled in.
void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    RegisterMenu(registry);
    RegisterMap(registry);
    RegisterExtras(registry);
    using foundation::Link;
    using foundation::Links;
    // PanelEnterName also has an inputField. The two links are independent, so the data has to
    // fill in both even where they refer to the same input.
    registry.Register<InputFieldSymbolController>("InputFieldSymbolController")
        .Field("inputField", Link(&InputFieldSymbolController::inputField));
    registry.Register<PanelEnterName>("PanelEnterName")
        .Field("inputField", Link(&PanelEnterName::inputField))
        .Field("createButton", Link(&PanelEnterName::createButton))
        .Field("cancelButton", Link(&PanelEnterName::cancelButton));
    // Registered without fields, so that a scene can hold it although there is nothing to set.
    registry.Register<AwardShower>("AwardShower");
    registry.Register<PanelGameAward>("PanelGameAward")
        .Field("title", Link(&PanelGameAward::title))
        .Field("desc", Link(&PanelGameAward::desc))
        .Field("icon", Link(&PanelGameAward::icon))
        .Field("buttonOk", Link(&PanelGameAward::buttonOk));
    // The locked picture is set once on the manager and not on each icon: AwardUI::Init asks the
    // manager for it when its trophy is not won.
    registry.Register<AwardScreenManager>("AwardScreenManager")
        .Field("awards", Links(&AwardScreenManager::awards))
        .Field("backButton", Link(&AwardScreenManager::backButton))
        .Field("disabledAwardSprite", &AwardScreenManager::disabledAwardSprite)
        .Field("panelAward", Link(&AwardScreenManager::panelAward));
    // The key and the level together say which trophy step an icon stands for. Several icons may
    // share a baseKey and differ only in level, which starts at 1 in the class.
    registry.Register<AwardUI>("AwardUI").Field("baseKey", &AwardUI::baseKey).Field("level", &AwardUI::level);
    registry.Register<PanelAward>("PanelAward")
        .Field("title", Link(&PanelAward::title))
        .Field("desc", Link(&PanelAward::desc));
    registry.Register<SlotIncomeManager>("SlotIncomeManager")
        .Field("incomeDuration", &SlotIncomeManager::incomeDuration)
        .Field("maxValue", &SlotIncomeManager::maxValue);
    registry.Register<SlotTempStar>("SlotTempStar").Field("speed", &SlotTempStar::speed);
    // PrizeType needs its own function because the data gives the type as a name such as "Sword",
    // which ParsePrizeType turns into the enum value. The remaining fields are links, apart from
    // barWidth and isMinus, which are plain values.
    registry.Register<SlotPrizeProgressItem>("SlotPrizeProgressItem")
        .Field("PrizeType", std::function<void(SlotPrizeProgressItem&, const nlohmann::json&)>(
                                [](SlotPrizeProgressItem& item, const nlohmann::json& value)
                                { item.PrizeType = ParsePrizeType(value); }))
        .Field("PrizeTarget", Link(&SlotPrizeProgressItem::PrizeTarget))
        .Field("barWidth", &SlotPrizeProgressItem::barWidth)
        .Field("barEdgeEffect", Link(&SlotPrizeProgressItem::barEdgeEffect))
        .Field("barFillEffect", Link(&SlotPrizeProgressItem::barFillEffect))
        .Field("textDescrEffect", Link(&SlotPrizeProgressItem::textDescrEffect))
        .Field("tempStar", Link(&SlotPrizeProgressItem::tempStar))
        .Field("progressDescText", Link(&SlotPrizeProgressItem::progressDescText))
        .Field("progressValueText", Link(&SlotPrizeProgressItem::progressValueText))
        .Field("progressBar", Link(&SlotPrizeProgressItem::progressBar))
        .Field("isMinus", &SlotPrizeProgressItem::isMinus)
        .Field("stars", Links(&SlotPrizeProgressItem::stars));
    // The star chest keeps its field list in a function of its own, so changes to those components
    // belong there and not in this list.
    RegisterStarChestComponents(registry);
    RegisterSlotMachine(registry);
}

}  // namespace game::frontend
