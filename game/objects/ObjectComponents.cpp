/*
 * Binds the names that object templates use to C++ types and members, so that JSON values can fill
 * the fields of each map object. Every registration gives a type name, and most add a parent type,
 * fields and the fields that are required. Plain fields are bound by member pointer, while
 * resource lists, enums and a few others pass through a lambda that converts the JSON first. Four
 * passes write into the one registry they are handed, and the map-object pass runs first because
 * it registers the parents that later kinds name. The strings are the contract with the data, so a
 * member can be renamed freely but its string cannot.
 */
#include "game/objects/ObjectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/level/LevelComponents.h"
#include "game/objects/AltarObject.h"
#include "game/objects/BaseResourceObject.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/BuildObject.h"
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
#include "game/objects/NormalResourceObject.h"
#include "game/objects/ObstacleObject.h"
#include "game/objects/OneShotObject.h"
#include "game/objects/PortObject.h"
#include "game/objects/PortalObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/ResourcesDropPoint.h"
#include "game/objects/ReusableResourceObject.h"
#include "game/objects/SwampObject.h"
#include "game/objects/SwitchObject.h"
#include "game/objects/TaskBuildObject.h"
#include "game/objects/TorchFog.h"
#include "game/objects/TorchObject.h"
#include "game/objects/TrapObject.h"
#include "game/objects/WorkerTrapObject.h"

#include <string>
#include <utility>

namespace game::objects
{

namespace
{
using engine::ParseEnum;

using ObjectResourceType = NormalResourceObject::ObjectResourceType;
// ParseEnum matches the text in a template against the left column, so "Hole" yields
// ObjectResourceType::Hole, which is 2. A new enumerator needs a row here before templates can
// name it.
constexpr std::pair<const char*, ObjectResourceType> RESOURCE_TYPES[] = {
    {"None", ObjectResourceType::None},
    {"Wood", ObjectResourceType::Wood},
    {"Hole", ObjectResourceType::Hole},
    {"Stone", ObjectResourceType::Stone}};
using EnemyTypes = EnemyObject::EnemyTypes;
// The spellings on the left, "Ciclop" included, must equal those in the templates. Changing one
// here alone leaves the existing data without a match.
constexpr std::pair<const char*, EnemyTypes> ENEMY_TYPES[] = {{"Ciclop", EnemyTypes::Ciclop},
                                                              {"Minotaur", EnemyTypes::Minotaur},
                                                              {"Ghost", EnemyTypes::Ghost},
                                                              {"Golem", EnemyTypes::Golem},
                                                              {"GolemLava", EnemyTypes::GolemLava}};
using CredenceType = CredenceObject::Type;
// Pairing by name keeps the templates independent of the enumerators' numeric values, so those can
// be reordered without touching data.
constexpr std::pair<const char*, CredenceType> CREDENCE_TYPES[] = {{"Wood", CredenceType::Wood},
                                                                   {"Stone", CredenceType::Stone},
                                                                   {"Gold", CredenceType::Gold},
                                                                   {"Food", CredenceType::Food}};

// The sources, the market, the buildings and the camp, the homes and the spike effect.
void RegisterMapObjects(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    // Resources and DurationWork are listed here once. NormalResourceObject and the kinds below it
    // rely on the Inherit chain for them instead of repeating them. Resources needs a lambda
    // because level::ParseResources has to turn the JSON into the list.
    registry.Register<BaseResourceObject>("BaseResourceObject")
        .Inherit("BaseInObject")
        .Field("Resources",
               [](BaseResourceObject& o, const Json& v) { o.Resources = level::ParseResources(v); })
        .Field("DurationWork", &BaseResourceObject::DurationWork)
        .Field("pickupEffectUsePrefab", &BaseResourceObject::pickupEffectUsePrefab);
    // The parent of most kinds below, named there by this exact string, so a rename has to reach
    // every Inherit call that uses it, including the one in RegisterOneShot. A template that
    // leaves out resourceType keeps the member's default, None.
    registry.Register<NormalResourceObject>("NormalResourceObject")
        .Inherit("BaseResourceObject")
        .Field("IsObstacle", &NormalResourceObject::IsObstacle)
        .Field("effectTrace", &NormalResourceObject::effectTrace)
        .Field("resourceType",
               [](NormalResourceObject& o, const Json& v) { o.resourceType = ParseEnum(v, RESOURCE_TYPES); });
    // The market descends from BaseInObject directly and not from BaseResourceObject, so it has to
    // bind its own Resources and DurationWork.
    registry.Register<MarketPlaceObject>("MarketPlaceObject")
        .Inherit("BaseInObject")
        .Field("Resources",
               [](MarketPlaceObject& o, const Json& v) { o.Resources = level::ParseResources(v); })
        .Field("DurationWork", &MarketPlaceObject::DurationWork);
    // The parent of the camp, portals, port, torch, oracle tower and production buildings, which
    // add only what sets them apart. It must be registered ahead of them to keep parents before
    // children.
    registry.Register<BuildObject>("BuildObject")
        .Inherit("BaseInObject")
        .Field("Upgrade", &BuildObject::Upgrade)
        .Field("buildingDuration", &BuildObject::buildingDuration)
        .Field("iconAvailableUpgradeBar", &BuildObject::iconAvailableUpgradeBar);
    // The template field "happyPoints" fills happyPointNames. The two names differ, so search for
    // the string when tracing template data and for the member when tracing code.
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
    // It has no fields of its own, but the registration is still needed for a template to be able
    // to name the type.
    registry.Register<CharacterHomeObject>("CharacterHomeObject").Inherit("BaseInObject");
    // PortalKey is marked as required because each portal must say which one it is. The string
    // given to Required has to repeat the Field name exactly, here and in the other keyed kinds.
    registry.Register<PortalObject>("PortalObject")
        .Inherit("BuildObject")
        .Field("activateVfx", &PortalObject::activateVfx)
        .Field("PortalKey", &PortalObject::PortalKey)
        .Required("PortalKey");
    registry.Register<PortObject>("PortObject")
        .Inherit("BuildObject")
        .Field("PortKey", &PortObject::PortKey)
        .Required("PortKey");
    // The template field "light" is stored in lightName, so the member receives what the template
    // wrote and not a bound light object.
    registry.Register<TorchObject>("TorchObject")
        .Inherit("BuildObject")
        .Field("light", &TorchObject::lightName)
        .Field("radiusActivate", &TorchObject::radiusActivate);
    // The key field carries the type's own name, as it does for PortalBigObject below, so a
    // template that switches between these kinds must rename the field too.
    registry.Register<OracleTowerObject>("OracleTowerObject")
        .Inherit("BuildObject")
        .Field("OracleTowerObjectKey", &OracleTowerObject::OracleTowerObjectKey)
        .Required("OracleTowerObjectKey");
    registry.Register<PortalBigObject>("PortalBigObject")
        .Inherit("BuildObject")
        .Field("PortalBigObjectKey", &PortalBigObject::PortalBigObjectKey)
        .Required("PortalBigObjectKey");
    // There is no Inherit call, so the fog takes no fields from the map-object chain and
    // everything it can be given is listed here.
    registry.Register<TorchFog>("TorchFog")
        .Field("cloudSprite", &TorchFog::cloudSprite)
        .Field("areaMin", &TorchFog::areaMin)
        .Field("areaSize", &TorchFog::areaSize)
        .Field("spacing", &TorchFog::spacing)
        .Field("cloudAlpha", &TorchFog::cloudAlpha)
        .Field("edge", &TorchFog::edge)
        .Field("fadeSpeed", &TorchFog::fadeSpeed)
        .Field("sortingOrder", &TorchFog::sortingOrder);
    // DropResources is separate from the Resources field of the resource kinds, and BuildObject
    // binds neither. It is required, so a production building has to state what it yields.
    registry.Register<ProductionBuildObject>("ProductionBuildObject")
        .Inherit("BuildObject")
        .Field("DropResources",
               [](ProductionBuildObject& o, const Json& v) { o.DropResources = level::ParseResources(v); })
        .Field("productionDuration", &ProductionBuildObject::productionDuration)
        .Field("iconBlock", &ProductionBuildObject::iconBlock)
        .Field("blockEffect", &ProductionBuildObject::blockEffect)
        .Field("incomeBarPrefab", &ProductionBuildObject::incomeBarPrefab)
        .Required("DropResources");
    registry.Register<ResourcesDropPoint>("ResourcesDropPoint").Inherit("BaseInObject");
    // No IsObstacle setting is needed in its templates for scoring: ObstacleObject::Use adds the
    // cost and updates the obstacle award without reading that flag.
    registry.Register<ObstacleObject>("ObstacleObject").Inherit("NormalResourceObject");
    // Cost, reward and duration settings come through the NormalResourceObject chain. Only the
    // parts specific to a trap are bound here.
    registry.Register<TrapObject>("TrapObject")
        .Inherit("NormalResourceObject")
        .Field("trapPart", &TrapObject::trapPart)
        .Field("effectOpen", &TrapObject::effectOpen)
        .Field("medeaPos", &TrapObject::medeaPos);
    registry.Register<WorkerTrapObject>("WorkerTrapObject").Inherit("NormalResourceObject");
    registry.Register<SheepObject>("SheepObject").Inherit("NormalResourceObject");
    // The object key is required while state is optional, so a template without a state starts
    // from the member's default.
    registry.Register<ReusableResourceObject>("ReusableResourceObject")
        .Inherit("NormalResourceObject")
        .Field("state", &ReusableResourceObject::state)
        .Field("reusableObjectKey", &ReusableResourceObject::reusableObjectKey)
        .Required("reusableObjectKey");
    registry.Register<SwampObject>("SwampObject")
        .Inherit("NormalResourceObject")
        .Field("pepperedSwamp", &SwampObject::pepperedSwamp)
        .Field("isPeppered", &SwampObject::isPeppered);
    // A switch hangs from BaseInObject, so unlike the swamp above it has no Resources,
    // DurationWork or IsObstacle field to set.
    registry.Register<SwitchObject>("SwitchObject")
        .Inherit("BaseInObject")
        .Field("switchActive", &SwitchObject::switchActive)
        .Field("switchInactive", &SwitchObject::switchInactive);
    // Like TorchFog, this is a component with no registered parent, so its two colours are all a
    // template can set.
    registry.Register<EffectSpike>("EffectSpike")
        .Field("effectColor1", &EffectSpike::effectColor1)
        .Field("effectColor2", &EffectSpike::effectColor2);
}

// A one-shot kind; `spriteField` is the name its template gives the picture of the used state (none:
// the kind keeps its look).
template <typename T>
engine::ComponentTypeBuilder<T>
RegisterOneShot(engine::ComponentRegistry& registry, const std::string& type, const std::string& spriteField)
{
    // The builder is kept in a local variable because the picture field is added conditionally,
    // which one unbroken chain of calls could not express.
    engine::ComponentTypeBuilder<T> builder = registry.Register<T>(type);
    builder.Inherit("NormalResourceObject");
    // An empty name registers no picture field at all, so such a kind offers templates nothing
    // under that heading.
    if (!spriteField.empty())
    {
        // Whatever the template calls the picture, it lands in usedSprite: "openedSprite" of a
        // chest and "putOutSprite" of a fire gate both end there, and the UsedSprite completion
        // step reads that one member. A JSON value that is not a string makes get throw.
        builder.Field(spriteField,
                      [](T& o, const nlohmann::json& v) { o.usedSprite = v.get<std::string>(); });
    }
    // Returning the builder lets a caller add fields of its own, as the FriksHomeObject
    // registration does.
    return builder;
}

// Depends on NormalResourceObject being registered already, since every kind here names it as
// parent. Adding a kind takes a line here and a constructor that picks its completion order.
void RegisterOneShots(engine::ComponentRegistry& registry)
{
    RegisterOneShot<AppleTreeObject>(registry, "AppleTreeObject", "withoutAppleTree");
    RegisterOneShot<ChestObject>(registry, "ChestObject", "openedSprite");
    RegisterOneShot<DragonHomeObject>(registry, "DragonHomeObject", "openedSprite");
    RegisterOneShot<ExcavationsPlaceObject>(registry, "ExcavationsPlaceObject", "");
    RegisterOneShot<FireGateObject>(registry, "FireGateObject", "putOutSprite");
    // Only this kind binds destroyEffect, because its completion list is the only one that
    // contains the PlayDestroyEffect step.
    RegisterOneShot<FriksHomeObject>(registry, "FriksHomeObject", "destroyedSprite")
        .Field("destroyEffect",
               [](FriksHomeObject& o, const nlohmann::json& v) { o.destroyEffect = v.get<std::string>(); });
    RegisterOneShot<HerbalistHutObject>(registry, "HerbalistHutObject", "");
    RegisterOneShot<HouseObject>(registry, "HouseObject", "usedHouseSprite");
    RegisterOneShot<LibraryObject>(registry, "LibraryObject", "");
    RegisterOneShot<LotusFlowerObject>(registry, "LotusFlowerObject", "");
    RegisterOneShot<MoonStoneObject>(registry, "MoonStoneObject", "");
    RegisterOneShot<PeliasHouseObject>(registry, "PeliasHouseObject", "");
    // "emptyCrator" is the spelling the templates must use, so it has to be kept as it is unless
    // the data changes with it.
    RegisterOneShot<MeteoriteObject>(registry, "MeteoriteObject", "emptyCrator");
    RegisterOneShot<StatueObject>(registry, "StatueObject", "restoredSprite");
    RegisterOneShot<WaterLily>(registry, "WaterLily", "usedSprite");
    RegisterOneShot<MineEntranceObject>(registry, "MineEntranceObject", "");
    RegisterOneShot<OasisObject>(registry, "OasisObject", "");
    RegisterOneShot<VolcanoEntrance>(registry, "VolcanoEntrance", "");
    RegisterOneShot<PalaceOfCirceObject>(registry, "PalaceOfCirceObject", "");
}

// Enemies stand outside the resource chain: the parent is BaseInObject, so DurationWork is bound
// again here. keyAction is required, while an enemy without enemyType keeps the member's default.
void RegisterEnemies(engine::ComponentRegistry& registry)
{
    registry.Register<EnemyObject>("EnemyObject")
        .Inherit("BaseInObject")
        .Field("enemyType",
               [](EnemyObject& o, const nlohmann::json& v) { o.enemyType = ParseEnum(v, ENEMY_TYPES); })
        .Field("keyAction", &EnemyObject::keyAction)
        .Field("DurationWork", &EnemyObject::DurationWork)
        .Required("keyAction");
}

// The altar, bush and fire shrine, the gates and what opens them.
void RegisterPhasedObjectsAndGates(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    // The altar has a second action besides the inherited one, and activateKeyAction is required
    // so that it is named. isActivated lets a template choose the starting phase. "sign" and
    // "energy" are stored in signName and energyName.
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
    // isRiped is required although it is a bool, so each bush must state it outright, while
    // isGrowed may be left to its default. growKeyAction is required as well, since it names the
    // extra action of growing.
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
    // CredenceType is at once the template field, the member and the local alias of the enum.
    // Inside the lambda, o.CredenceType is the member, and the table supplies the enum value, so
    // "Gold" stores CredenceType::Gold.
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
    // The same two fields as GateObject are bound again because the two gates are siblings under
    // BaseInObject and neither inherits from the other.
    registry.Register<ButtonGateObject>("ButtonGateObject")
        .Inherit("BaseInObject")
        .Field("openedSprite", &ButtonGateObject::openedSprite)
        .Field("effectOpen", &ButtonGateObject::effectOpenName);
    // keyPrefab is required, so a template cannot describe a key object without saying which
    // prefab it uses.
    registry.Register<KeyObject>("KeyObject")
        .Inherit("NormalResourceObject")
        .Field("keyPrefab", &KeyObject::keyPrefab)
        .Required("keyPrefab");
    // ButtonTag is required, whereas the two button pictures are optional.
    registry.Register<ButtonObject>("ButtonObject")
        .Inherit("NormalResourceObject")
        .Field("normalButton", &ButtonObject::normalButton)
        .Field("pressedButton", &ButtonObject::pressedButton)
        .Field("ButtonTag", &ButtonObject::ButtonTag)
        .Required("ButtonTag");
    // isActive sets the state a bridge starts in, and bridgeActive and bridgeInactive are the
    // fields for its two states.
    registry.Register<BridgeObject>("BridgeObject")
        .Inherit("NormalResourceObject")
        .Field("bridgeActive", &BridgeObject::bridgeActive)
        .Field("bridgeInactive", &BridgeObject::bridgeInactive)
        .Field("isActive", &BridgeObject::isActive)
        .Field("effectOpen", &BridgeObject::effectOpenName);
}
}  // namespace

void RegisterObjectComponents(engine::ComponentRegistry& registry)
{
    // This pass has to stay first. The one-shots and the phased objects name NormalResourceObject
    // as their parent, and it is registered here.
    RegisterMapObjects(registry);
    RegisterOneShots(registry);
    RegisterEnemies(registry);
    RegisterPhasedObjectsAndGates(registry);
}

}  // namespace game::objects
