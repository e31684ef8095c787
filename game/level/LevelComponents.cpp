/*
 * Ties the names used in template and scene data to the C++ component types and their members.
 * RegisterLevelComponents passes one registry through four helpers, each covering a group of
 * related types. Plain values are bound straight to a member pointer, while enums, resource lists
 * and values inside the controller's bonuses go through small setter functions that convert or
 * redirect them. ParseResources is one such converter and can also be called on its own.
 */
#include "game/level/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NoPathController.h"
#include "game/level/ObjectFlag.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game::level
{

namespace
{
using engine::ParseEnum;

using Stages = BaseCharacter::ActionStages;
// The spellings the data may use for a work stage, each with its enumerator. A new stage has to be
// added here before a template can name it.
constexpr std::pair<const char*, Stages> ACTION_STAGES[] = {{"Mine", Stages::Mine},
                                                            {"Build", Stages::Build},
                                                            {"Dig", Stages::Dig},
                                                            {"Cut", Stages::Cut},
                                                            {"Attack", Stages::Attack}};

using CharacterTypes = BaseCharacter::Types;
// The same kind of table for the character kinds, read by the Type field below.
constexpr std::pair<const char*, CharacterTypes> CHARACTER_TYPES[] = {
    {"Worker", CharacterTypes::Worker}, {"Jaison", CharacterTypes::Jaison}, {"Medea", CharacterTypes::Medea}};

void RegisterCharacters(engine::ComponentRegistry& registry)
{
    // The quoted names are the contract with the data and need not match the members: "shadow"
    // fills shadowName. A member can be renamed freely, but changing a quoted name means changing
    // the templates too.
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

// The map-object base that every kind inherits, and the queue flag it shows.
void RegisterMapObjectBase(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    // RequiredResources and ActionStage need a setter because their JSON form, a list of records
    // and a word, differs from the stored type. The resource setter assigns a whole new list, so
    // earlier entries are replaced, not added to.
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
    // The quoted key fills queueNumberTextName, the member that holds the name of the text.
    registry.Register<ObjectFlag>("ObjectFlag").Field("queueNumberText", &ObjectFlag::queueNumberTextName);
}

// The level scene's controllers.
void RegisterLevelScene(engine::ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    // The bonuses' values and buttons sit on the controller's bonuses.
    const auto bonusSeconds = [](float LevelBonuses::*member)
    { return [member](GameManager& c, const Json& v) { c.Bonuses.*member = v.get<float>(); }; };
    // The link sits two steps away, in the Bonuses member of the controller and then in one of its
    // links, so both member pointers are passed on. The link is only stored here; the button is
    // looked up when its bonus is first spent.
    const auto bonusButton = [](engine::ComponentLink<engine::GameObject> LevelBonuses::*link)
    { return foundation::Link(&GameManager::Bonuses, link); };
    // bonusSeconds returns a setter that holds its member pointer by value, so it stays valid
    // after this function's locals are gone. A value that is not a number makes get<float> throw.
    // Each bonus needs three entries here, cooldown, duration and button; a cooldown left out of
    // the scene keeps its 0 and the bonus is full at once.
    registry.Register<GameManager>("GameManager")
        .Field("Canvas2D", foundation::Link(&GameManager::canvas2DLink))
        .Field("CanvasUI", foundation::Link(&GameManager::canvasUILink))
        .Field("resourceBonusCooldown", bonusSeconds(&LevelBonuses::resourceBonusCooldown))
        .Field("speedBonusCooldown", bonusSeconds(&LevelBonuses::speedBonusCooldown))
        .Field("workerBonusCooldown", bonusSeconds(&LevelBonuses::workerBonusCooldown))
        .Field("workBonusCooldown", bonusSeconds(&LevelBonuses::workBonusCooldown))
        .Field("resourceBonusDuration", bonusSeconds(&LevelBonuses::resourceBonusDuration))
        .Field("speedBonusDuration", bonusSeconds(&LevelBonuses::speedBonusDuration))
        .Field("workerBonusDuration", bonusSeconds(&LevelBonuses::workerBonusDuration))
        .Field("workBonusDuration", bonusSeconds(&LevelBonuses::workBonusDuration))
        .Field("resourceBonusObject", bonusButton(&LevelBonuses::resourceBonusLink))
        .Field("speedBonusObject", bonusButton(&LevelBonuses::speedBonusLink))
        .Field("workerBonusObject", bonusButton(&LevelBonuses::workerBonusLink))
        .Field("workBonusObject", bonusButton(&LevelBonuses::workBonusLink));
    // Both fields concern the marker for a missing path: the prefab and its offset.
    registry.Register<OverseerController>("OverseerController")
        .Field("offsetNopePaths", &OverseerController::offsetNopePaths)
        .Field("nopePathPrefab", &OverseerController::nopePathPrefab);
    // Registered without fields: data can name the component but has no values to set on it.
    registry.Register<LevelTaskController>("LevelTaskController");
}

// The hint pins over the tasks' targets and the dots of a blocked way.
void RegisterLevelHints(engine::ComponentRegistry& registry)
{
    // The prefab for the pins and the three timings are tuned in the data, not in code.
    registry.Register<LevelTaskPingController>("LevelTaskPingController")
        .Field("pinPrefab", &LevelTaskPingController::pinPrefab)
        .Field("pingDuration", &LevelTaskPingController::pingDuration)
        .Field("pingInterval", &LevelTaskPingController::pingInterval)
        .Field("fadeInOutDuration", &LevelTaskPingController::fadeInOutDuration);
    // Another type that takes no values from the data.
    registry.Register<NoPathController>("NoPathController");
}
}  // namespace

// Keeps the order of the JSON list and does not merge repeats: two "Wood" entries give two
// resources. An empty list or a JSON null gives an empty result.
std::vector<Resource> ParseResources(const nlohmann::json& value)
{
    std::vector<Resource> list;
    for (const nlohmann::json& entry : value)
    {
        // A missing "Type" or "Count" key makes at() throw, and a value of the wrong kind makes
        // get throw; these are the JSON library's exceptions, not std::invalid_argument.
        const std::string name = entry.at("Type").get<std::string>();
        const std::optional<Resource::Types> type = Resource::TypeFromName(name);
        // One unknown name fails the whole call, so a caller never gets a partial list. The
        // message quotes the name to make the bad entry easy to find.
        if (!type)
        {
            throw std::invalid_argument(fmt::format("\"{}\" is not a resource type", name));
        }
        list.emplace_back(*type, entry.at("Count").get<std::int32_t>());
    }
    return list;
}

// A new component type belongs in the helper of its group; a new helper has to be called from here
// to take effect.
void RegisterLevelComponents(engine::ComponentRegistry& registry)
{
    RegisterCharacters(registry);
    RegisterMapObjectBase(registry);
    RegisterLevelScene(registry);
    RegisterLevelHints(registry);
}

}  // namespace game::level
