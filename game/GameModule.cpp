#include "game/GameModule.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/FoundationComponents.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/HudComponents.h"
#include "game/hud/PanelComponents.h"
#include "game/hud/PanelStart.h"
#include "game/hud/WindowTemplates.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStartController.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NoPathController.h"
#include "game/level/OverseerController.h"
#include "game/level/Resource.h"
#include "game/objects/AltarObject.h"
#include "game/objects/BaseInObject.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/BushObject.h"
#include "game/objects/ButtonGateObject.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/CampObject.h"
#include "game/objects/CredenceObject.h"
#include "game/objects/EffectSpike.h"
#include "game/objects/EnemyObject.h"
#include "game/objects/GateObject.h"
#include "game/objects/KeyObject.h"
#include "game/objects/MarketPlaceObject.h"
#include "game/objects/ObjectFlag.h"
#include "game/objects/OneShotObject.h"
#include "game/objects/PortObject.h"
#include "game/objects/PortalObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/TorchObject.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace game
{

namespace
{
using engine::ParseEnum;

// The scene list: the position of each scene is its id, and "Scenes/<id>_<name>" its file.
constexpr std::array<const char*, foundation::TransitionManager::SCENE_COUNT> SCENE_NAMES{
    "Splash",  "Menu",    "Map",     "Game",    "Loader",  "Trophies", "Comics1",     "Comics2",  "Comics3",
    "Comics4", "Comics5", "Comics6", "Comics7", "Comics8", "Concepts", "Soundtracks", "MapExtra", "Slots"};

using Stages = level::BaseCharacter::ActionStages;
constexpr std::pair<const char*, Stages> ACTION_STAGES[] = {{"Mine", Stages::Mine},
                                                            {"Build", Stages::Build},
                                                            {"Dig", Stages::Dig},
                                                            {"Cut", Stages::Cut},
                                                            {"Attack", Stages::Attack}};
using ObjectResourceType = objects::NormalResourceObject::ObjectResourceType;
constexpr std::pair<const char*, ObjectResourceType> RESOURCE_TYPES[] = {
    {"None", ObjectResourceType::None},
    {"Wood", ObjectResourceType::Wood},
    {"Hole", ObjectResourceType::Hole},
    {"Stone", ObjectResourceType::Stone}};
using EnemyTypes = objects::EnemyObject::EnemyTypes;
constexpr std::pair<const char*, EnemyTypes> ENEMY_TYPES[] = {{"Ciclop", EnemyTypes::Ciclop},
                                                              {"Minotaur", EnemyTypes::Minotaur},
                                                              {"Ghost", EnemyTypes::Ghost},
                                                              {"Golem", EnemyTypes::Golem},
                                                              {"GolemLava", EnemyTypes::GolemLava}};
using CredenceType = objects::CredenceObject::Type;
constexpr std::pair<const char*, CredenceType> CREDENCE_TYPES[] = {{"Wood", CredenceType::Wood},
                                                                   {"Stone", CredenceType::Stone},
                                                                   {"Gold", CredenceType::Gold},
                                                                   {"Food", CredenceType::Food}};

// A list of resources: [{"Type": "Wood", "Count": 2}, ...], types named as in the actions table.
std::vector<level::Resource> ParseResources(const nlohmann::json& value)
{
    std::vector<level::Resource> list;
    for (const nlohmann::json& entry : value)
    {
        const std::string name = entry.at("Type").get<std::string>();
        const std::optional<level::Resource::Types> type = level::Resource::TypeFromName(name);
        if (!type)
        {
            throw std::invalid_argument(fmt::format("\"{}\" is not a resource type", name));
        }
        list.emplace_back(*type, entry.at("Count").get<std::int32_t>());
    }
    return list;
}

using CharacterTypes = level::BaseCharacter::Types;
constexpr std::pair<const char*, CharacterTypes> CHARACTER_TYPES[] = {
    {"Worker", CharacterTypes::Worker}, {"Jaison", CharacterTypes::Jaison}, {"Medea", CharacterTypes::Medea}};
using ParameterType = engine::AnimatorParameterType;
constexpr std::pair<const char*, ParameterType> PARAMETER_TYPES[] = {{"Float", ParameterType::Float},
                                                                     {"Int", ParameterType::Int},
                                                                     {"Bool", ParameterType::Bool},
                                                                     {"Trigger", ParameterType::Trigger}};

// Parameters: [{"name": "Run", "type": "Bool"}]; clips: [{"name", "frames", "frameRate", "loop",
// "when", "events": [{"time", "function"}]}].
void RegisterAnimation(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    registry.Register<engine::Animator>("Animator")
        .Field("parameters",
               [](engine::Animator& a, const Json& v)
               {
                   a.Parameters.clear();
                   for (const Json& entry : v)
                   {
                       engine::AnimatorParameter parameter;
                       parameter.Name = entry.at("name").get<std::string>();
                       parameter.Type = ParseEnum(entry.at("type"), PARAMETER_TYPES);
                       a.Parameters.push_back(std::move(parameter));
                   }
               })
        .Field("clips",
               [](engine::Animator& a, const Json& v)
               {
                   a.Clips.clear();
                   for (const Json& entry : v)
                   {
                       engine::AnimationClip clip;
                       clip.Name = entry.value("name", std::string());
                       clip.Frames = entry.value("frames", std::vector<std::string>());
                       clip.FrameRate = entry.value("frameRate", clip.FrameRate);
                       clip.Loop = entry.value("loop", clip.Loop);
                       clip.When = entry.value("when", std::string());
                       for (const Json& event : entry.value("events", Json::array()))
                       {
                           clip.Events.push_back(
                               {event.at("time").get<float>(), event.at("function").get<std::string>()});
                       }
                       a.Clips.push_back(std::move(clip));
                   }
               });
}

void RegisterCharacters(engine::ComponentRegistry& registry)
{
    using level::BaseCharacter;
    registry.Register<BaseCharacter>("BaseCharacter")
        .Field("IsFake", &BaseCharacter::IsFake)
        .Field("Type",
               [](BaseCharacter& c, const nlohmann::json& v) { c.Type = ParseEnum(v, CHARACTER_TYPES); })
        .Field("speed", &BaseCharacter::speed)
        .Field("resourceIconPrefab", &BaseCharacter::resourceIconPrefab)
        .Field("offsetResourceIcon", &BaseCharacter::offsetResourceIcon)
        .Field("triggerPointEffect", &BaseCharacter::triggerPointEffectName)
        .Field("shadow", &BaseCharacter::shadowName)
        .Field("boatEffect", &BaseCharacter::boatEffectName)
        .Field("leftScale", &BaseCharacter::leftScale)
        .Field("rightScale", &BaseCharacter::rightScale);
}

// A one-shot kind; `spriteField` is the name its template gives the picture of the used state (none:
// the kind keeps its look).
template <typename T>
engine::ComponentTypeBuilder<T>
RegisterOneShot(engine::ComponentRegistry& registry, const std::string& type, const std::string& spriteField)
{
    engine::ComponentTypeBuilder<T> builder = registry.Register<T>(type);
    builder.Inherit("NormalResourceObject");
    if (!spriteField.empty())
    {
        builder.Field(spriteField,
                      [](T& o, const nlohmann::json& v) { o.usedSprite = v.get<std::string>(); });
    }
    return builder;
}

void RegisterOneShots(engine::ComponentRegistry& registry)
{
    using namespace game::objects;
    RegisterOneShot<AppleTreeObject>(registry, "AppleTreeObject", "withoutAppleTree");
    RegisterOneShot<ChestObject>(registry, "ChestObject", "openedSprite");
    RegisterOneShot<DragonHomeObject>(registry, "DragonHomeObject", "openedSprite");
    RegisterOneShot<ExcavationsPlaceObject>(registry, "ExcavationsPlaceObject", "");
    RegisterOneShot<FireGateObject>(registry, "FireGateObject", "");
    RegisterOneShot<FriksHomeObject>(registry, "FriksHomeObject", "destroyedSprite")
        .Field("destroyEffect",
               [](FriksHomeObject& o, const nlohmann::json& v) { o.destroyEffect = v.get<std::string>(); });
    RegisterOneShot<HerbalistHutObject>(registry, "HerbalistHutObject", "");
    RegisterOneShot<HouseObject>(registry, "HouseObject", "usedHouseSprite");
    RegisterOneShot<LibraryObject>(registry, "LibraryObject", "");
    RegisterOneShot<LotusFlowerObject>(registry, "LotusFlowerObject", "");
    RegisterOneShot<MoonStoneObject>(registry, "MoonStoneObject", "");
    RegisterOneShot<PeliasHouseObject>(registry, "PeliasHouseObject", "");
    RegisterOneShot<MeteoriteObject>(registry, "MeteoriteObject", "emptyCrator");
    RegisterOneShot<StatueObject>(registry, "StatueObject", "restoredSprite");
    RegisterOneShot<WaterLily>(registry, "WaterLily", "usedSprite");
    RegisterOneShot<MineEntranceObject>(registry, "MineEntranceObject", "");
    RegisterOneShot<OasisObject>(registry, "OasisObject", "");
    RegisterOneShot<VolcanoEntrance>(registry, "VolcanoEntrance", "");
    RegisterOneShot<PalaceOfCirceObject>(registry, "PalaceOfCirceObject", "");
}

void RegisterEnemies(engine::ComponentRegistry& registry)
{
    using objects::EnemyObject;
    registry.Register<EnemyObject>("EnemyObject")
        .Inherit("BaseInObject")
        .Field("enemyType",
               [](EnemyObject& o, const nlohmann::json& v) { o.enemyType = ParseEnum(v, ENEMY_TYPES); })
        .Field("keyAction", &EnemyObject::keyAction)
        .Field("DurationWork", &EnemyObject::DurationWork)
        .Required("keyAction");
}

void RegisterMapObjects(engine::ComponentRegistry& registry)
{
    using namespace game::objects;
    using Json = nlohmann::json;
    registry.Register<BaseInObject>("BaseInObject")
        .Field("KeyAction", &BaseInObject::KeyAction)
        .Field("RequiredResources",
               [](BaseInObject& o, const Json& v) { o.RequiredResources = ParseResources(v); })
        .Field("ActionStage",
               [](BaseInObject& o, const Json& v) { o.ActionStage = ParseEnum(v, ACTION_STAGES); })
        .Field("OffsetPanelsTop", &BaseInObject::OffsetPanelsTop)
        .Field("OffsetPanelsRight", &BaseInObject::OffsetPanelsRight)
        .Field("OffsetPanelsBot", &BaseInObject::OffsetPanelsBot)
        .Field("OffsetPanelsLeft", &BaseInObject::OffsetPanelsLeft)
        .Field("pivot", &BaseInObject::PivotName)
        .Field("MultiplyWorkers", &BaseInObject::MultiplyWorkers)
        .Field("MaxMultiplyWorkers", &BaseInObject::MaxMultiplyWorkers)
        .Field("flagprefab", &BaseInObject::flagprefab)
        .Field("checkmarkprefab", &BaseInObject::checkmarkprefab)
        .Field("workbarprefab", &BaseInObject::workbarprefab)
        .Field("offsetWorkBar", &BaseInObject::offsetWorkBar)
        .Field("workPointsForeverFree", &BaseInObject::workPointsForeverFree)
        .Field("effectUsePrefab", &BaseInObject::effectUsePrefab)
        .Field("effectOnEndUse", &BaseInObject::effectOnEndUse)
        .Field("Clickable", &BaseInObject::Clickable)
        .Field("CanPing", &BaseInObject::CanPing)
        .Field("WorkPoints", &BaseInObject::WorkPointNames);
    registry.Register<BaseResourceObject>("BaseResourceObject")
        .Inherit("BaseInObject")
        .Field("Resources", [](BaseResourceObject& o, const Json& v) { o.Resources = ParseResources(v); })
        .Field("DurationWork", &BaseResourceObject::DurationWork)
        .Field("pickupEffectUsePrefab", &BaseResourceObject::pickupEffectUsePrefab);
    registry.Register<NormalResourceObject>("NormalResourceObject")
        .Inherit("BaseResourceObject")
        .Field("IsObstacle", &NormalResourceObject::IsObstacle)
        .Field("effectTrace", &NormalResourceObject::effectTrace)
        .Field("resourceType",
               [](NormalResourceObject& o, const Json& v) { o.resourceType = ParseEnum(v, RESOURCE_TYPES); });
    registry.Register<MarketPlaceObject>("MarketPlaceObject")
        .Inherit("BaseInObject")
        .Field("Resources", [](MarketPlaceObject& o, const Json& v) { o.Resources = ParseResources(v); });
    registry.Register<BuildObject>("BuildObject")
        .Inherit("BaseInObject")
        .Field("Upgrade", &BuildObject::Upgrade)
        .Field("buildingDuration", &BuildObject::buildingDuration);
    registry.Register<CampObject>("CampObject")
        .Inherit("BuildObject")
        .Field("countCharacters", &CampObject::countCharacters)
        .Field("startPositionHeads", &CampObject::startPositionHeads)
        .Field("workerPrefab", &CampObject::workerPrefab)
        .Field("fakeWorkerPrefab", &CampObject::fakeWorkerPrefab)
        .Field("jasonPrefab", &CampObject::jasonPrefab)
        .Field("medeaPrefab", &CampObject::medeaPrefab)
        .Field("workerHeadPrefab", &CampObject::workerHeadPrefab)
        .Field("workerHeadAvailableSprite", &CampObject::workerHeadAvailableSprite)
        .Field("workerHeadUnavailableSprite", &CampObject::workerHeadUnavailableSprite)
        .Field("happyPoints", &CampObject::happyPointNames);
    registry.Register<CharacterHomeObject>("CharacterHomeObject").Inherit("BaseInObject");
    registry.Register<PortalObject>("PortalObject").Inherit("BuildObject");
    registry.Register<PortObject>("PortObject").Inherit("BuildObject");
    registry.Register<TorchObject>("TorchObject").Inherit("BuildObject");
    registry.Register<ProductionBuildObject>("ProductionBuildObject")
        .Inherit("BuildObject")
        .Field("DropResources",
               [](ProductionBuildObject& o, const Json& v) { o.DropResources = ParseResources(v); })
        .Required("DropResources");
    registry.Register<ObjectFlag>("ObjectFlag").Field("queueNumberText", &ObjectFlag::queueNumberTextName);
    registry.Register<EffectSpike>("EffectSpike")
        .Field("effectColor1", &EffectSpike::effectColor1)
        .Field("effectColor2", &EffectSpike::effectColor2);
}

// The level scene's controllers and its start window.
void RegisterLevelScene(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    registry.Register<level::GameManager>("GameManager")
        .Field("Canvas2D",
               [](level::GameManager& c, const Json& v) { c.canvas2DLink.SetPath(v.get<std::string>()); })
        .Field("CanvasUI",
               [](level::GameManager& c, const Json& v) { c.canvasUILink.SetPath(v.get<std::string>()); })
        .Field("resourceBonusCooldown", &level::GameManager::resourceBonusCooldown)
        .Field("speedBonusCooldown", &level::GameManager::speedBonusCooldown)
        .Field("workerBonusCooldown", &level::GameManager::workerBonusCooldown)
        .Field("workBonusCooldown", &level::GameManager::workBonusCooldown)
        .Field("resourceBonusDuration", &level::GameManager::resourceBonusDuration)
        .Field("speedBonusDuration", &level::GameManager::speedBonusDuration)
        .Field("workerBonusDuration", &level::GameManager::workerBonusDuration)
        .Field("workBonusDuration", &level::GameManager::workBonusDuration)
        .Field("resourceBonusObject", [](level::GameManager& c, const Json& v)
               { c.resourceBonusLink.SetPath(v.get<std::string>()); })
        .Field("speedBonusObject",
               [](level::GameManager& c, const Json& v) { c.speedBonusLink.SetPath(v.get<std::string>()); })
        .Field("workerBonusObject",
               [](level::GameManager& c, const Json& v) { c.workerBonusLink.SetPath(v.get<std::string>()); })
        .Field("workBonusObject",
               [](level::GameManager& c, const Json& v) { c.workBonusLink.SetPath(v.get<std::string>()); });
    registry.Register<level::OverseerController>("OverseerController")
        .Field("offsetNopePaths", &level::OverseerController::offsetNopePaths)
        .Field("nopePathPrefab", &level::OverseerController::nopePathPrefab);
    registry.Register<level::LevelTaskController>("LevelTaskController");
    registry.Register<level::LevelStartController>("LevelStartController")
        .Field("levelBack", [](level::LevelStartController& c, const Json& v)
               { c.levelBack.SetPath(v.get<std::string>()); });
    registry.Register<hud::PanelStart>("PanelStart")
        .Field("levelText",
               [](hud::PanelStart& c, const Json& v) { c.levelText.SetPath(v.get<std::string>()); })
        .Field("taskBlock1",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock1.SetPath(v.get<std::string>()); })
        .Field("taskBlock2",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock2.SetPath(v.get<std::string>()); })
        .Field("taskBlock3",
               [](hud::PanelStart& c, const Json& v) { c.taskBlock3.SetPath(v.get<std::string>()); })
        .Field("okButton",
               [](hud::PanelStart& c, const Json& v) { c.okButton.SetPath(v.get<std::string>()); });
    registry.Register<hud::WindowTemplates>("WindowTemplates")
        .Field("templates", &hud::WindowTemplates::templates)
        .Field("parent",
               [](hud::WindowTemplates& c, const Json& v) { c.parent.SetPath(v.get<std::string>()); });
}

// The hint pins over the tasks' targets and the dots of a blocked way.
void RegisterLevelHints(engine::ComponentRegistry& registry)
{
    using level::LevelTaskPingController;
    registry.Register<LevelTaskPingController>("LevelTaskPingController")
        .Field("pinPrefab", &LevelTaskPingController::pinPrefab)
        .Field("pingDuration", &LevelTaskPingController::pingDuration)
        .Field("pingInterval", &LevelTaskPingController::pingInterval)
        .Field("fadeInOutDuration", &LevelTaskPingController::fadeInOutDuration);
    registry.Register<level::NoPathController>("NoPathController");
}

// The altar, bush and fire shrine, the gates and what opens them.
void RegisterPhasedObjectsAndGates(engine::ComponentRegistry& registry)
{
    using namespace objects;
    using Json = nlohmann::json;
    registry.Register<AltarObject>("AltarObject")
        .Inherit("NormalResourceObject")
        .Field("activateKeyAction", &AltarObject::activateKeyAction)
        .Field("takeWorkPrefab", &AltarObject::takeWorkPrefab)
        .Field("notActivatedSprite", &AltarObject::notActivatedSprite)
        .Field("activatedSprite", &AltarObject::activatedSprite)
        .Field("sign", &AltarObject::signName)
        .Field("energy", &AltarObject::energyName)
        .Field("isActivated", &AltarObject::isActivated)
        .Field("DurationReady", &AltarObject::DurationReady)
        .Required("activateKeyAction");
    registry.Register<BushObject>("BushObject")
        .Inherit("NormalResourceObject")
        .Field("notGrowedSprite", &BushObject::notGrowedSprite)
        .Field("notRipedSprite", &BushObject::notRipedSprite)
        .Field("ripedSprite", &BushObject::ripedSprite)
        .Field("growKeyAction", &BushObject::growKeyAction)
        .Field("takeWorkPrefab", &BushObject::takeWorkPrefab)
        .Field("isRiped", &BushObject::isRiped)
        .Field("isGrowed", &BushObject::isGrowed)
        .Field("ripeEffect", &BushObject::ripeEffectName)
        .Field("DurationGrowFruits", &BushObject::DurationGrowFruits)
        .Required("isRiped")
        .Required("growKeyAction");
    registry.Register<CredenceObject>("CredenceObject")
        .Inherit("NormalResourceObject")
        .Field("CredenceType",
               [](CredenceObject& o, const Json& v) { o.CredenceType = ParseEnum(v, CREDENCE_TYPES); })
        .Field("fireEffects", &CredenceObject::fireEffectNames)
        .Field("fireBarPrefab", &CredenceObject::fireBarPrefab)
        .Field("workKey", &CredenceObject::workKey)
        .Field("durationFire", &CredenceObject::durationFire)
        .Required("CredenceType");
    registry.Register<GateObject>("GateObject")
        .Inherit("BaseInObject")
        .Field("openedSprite", &GateObject::openedSprite)
        .Field("effectOpen", &GateObject::effectOpenName);
    registry.Register<ButtonGateObject>("ButtonGateObject")
        .Inherit("BaseInObject")
        .Field("openedSprite", &ButtonGateObject::openedSprite)
        .Field("effectOpen", &ButtonGateObject::effectOpenName);
    registry.Register<KeyObject>("KeyObject")
        .Inherit("NormalResourceObject")
        .Field("keyPrefab", &KeyObject::keyPrefab)
        .Required("keyPrefab");
    registry.Register<ButtonObject>("ButtonObject")
        .Inherit("NormalResourceObject")
        .Field("normalButton", &ButtonObject::normalButton)
        .Field("pressedButton", &ButtonObject::pressedButton)
        .Field("ButtonTag", &ButtonObject::ButtonTag)
        .Required("ButtonTag");
    registry.Register<BridgeObject>("BridgeObject")
        .Inherit("NormalResourceObject")
        .Field("bridgeActive", &BridgeObject::bridgeActive)
        .Field("bridgeInactive", &BridgeObject::bridgeInactive)
        .Field("isActive", &BridgeObject::isActive)
        .Field("effectOpen", &BridgeObject::effectOpenName);
}
}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry)
{
    foundation::RegisterFoundationComponents(registry);
    RegisterAnimation(registry);
    RegisterCharacters(registry);
    RegisterMapObjects(registry);
    hud::RegisterHudComponents(registry);
    RegisterLevelScene(registry);
    hud::RegisterPanels(registry);
    RegisterLevelHints(registry);
    RegisterOneShots(registry);
    RegisterEnemies(registry);
    RegisterPhasedObjectsAndGates(registry);
}

void RegisterScenes(engine::World& world, engine::TemplateLibrary& templates)
{
    world.SetDefaultSceneBuilder([&templates](engine::World& w, int id, const std::string& name)
                                 { templates.BuildScene(w, id, name); });
    for (int id = 0; id < foundation::TransitionManager::SCENE_COUNT; ++id)
    {
        world.RegisterScene(id, SCENE_NAMES.at(static_cast<std::size_t>(id)), {});
    }
}

}  // namespace game
