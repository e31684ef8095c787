// The level build: turns a level record into live map objects, and the spawning operations that
// map objects use later.
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/UserData.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::level
{

namespace
{
using foundation::ResourceManager;

// The first two templates of a camp level that the camp-bonus swaps.
constexpr std::string_view FIRST_TENT = "tent01";
constexpr std::string_view BONUS_TENT = "tent02";
// Inclusive: with the TwoWorkers bonus a first tent on level 3 stays tent01, while on level 4 it
// becomes tent02.
constexpr int BONUS_TENT_FROM_LEVEL = 4;

// A random identifier in the standard 36-character form.
std::string NewGuid(engine::Random& rng)
{
    constexpr int HEX = 16;
    std::string text;
    // 32 hex digits plus the four dashes make the 36 characters.
    for (int i = 0; i < 32; ++i)
    {
        // The dash goes in before digits 8, 12, 16 and 20, which groups the text as 8-4-4-4-12.
        if (i == 8 || i == 12 || i == 16 || i == 20)
        {
            text += '-';
        }
        // A digit is drawn even where the next branch overwrites it, so an identifier takes 32
        // draws from the world's generator.
        int digit = rng.Range(0, HEX);
        if (i == 12)
        {
            // Digit 12 carries the UUID version, and 4 stands for a random one.
            digit = 4;
        }
        else if (i == 16)
        {
            // The UUID variant allows only 8, 9, a or b here: a drawn 7 gives 8 + 3 = 11, which is
            // written as b.
            digit = 8 + (digit % 4);
        }
        text += "0123456789abcdef"[digit];
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part)
{
    // The search is case-sensitive, so callers lower-case the text first and pass a lower-case
    // part.
    return text.find(part) != std::string::npos;
}

// Every portal needs the twin of its kind: without one it is never joined and nobody passes it.
void ReportPortalsWithoutTwin(GameManager& manager, int levelNumber)
{
    if (manager.PortalControllers.empty())
    {
        return;
    }
    (void)manager.Portals();
    // Portals() is called above for its side effect of joining the twins; without that call the
    // mirrors read here might not be set yet.
    for (const auto& [id, object] : manager.ObjectsOnID)
    {
        BaseInObject* live = object.live();
        IPortal* portal = live != nullptr ? live->AsPortal() : nullptr;
        if (portal != nullptr && !portal->MirrorPortal().alive())
        {
            // This is logged and not thrown: a portal without a twin does not stop the level from
            // being built.
            engine::log::Error("Level {}: the portal \"{}\" ({}) has no twin of its kind; nobody passes "
                               "through it",
                               levelNumber, live->Name(), id);
        }
    }
}

}  // namespace

// Gives the identifier of the gate an object is joined to, or throws a LevelError if it names
// none. Only the first joined identifier counts, and whether it belongs to a gate is not checked
// here; CheckGateLinks deals with that later.
std::string GameManager::JoinedGate(const LayerObject& obj, const std::string& id, int levelNumber)
{
    if (obj.JoinObjectsIDs.empty())
    {
        throw LevelError(
            fmt::format("Level {}: \"{}\" ({}) is joined to no gate", levelNumber, id, obj.Name));
    }
    return obj.JoinObjectsIDs.front();
}

// Asks each placed object whether its joined gate is of the right kind, and stops the build at the
// first that is not. It has to run after the spawn loop of DoInit, because an object may be listed
// before the gate it names.
void GameManager::CheckGateLinks(const ObjectLayer& objectLayer, int levelNumber) const
{
    for (const auto& [id, obj] : objectLayer.LayerObjectContainer->Objects)
    {
        const auto found = ObjectsOnID.find(id);
        const BaseInObject* object = found != ObjectsOnID.end() ? found->second.live() : nullptr;
        // Character homes have no entry in ObjectsOnID, since DoInit leaves them to
        // DelaySpawnHome.
        if (object == nullptr)
        {
            continue;
        }
        if (const std::optional<std::string> gateId = object->MisjoinedGate(*this))
        {
            throw LevelError(
                fmt::format("Level {}: \"{}\" ({}) is joined to \"{}\", which is not its kind of gate",
                            levelNumber, id, obj.Name, *gateId));
        }
    }
}

// Returns the common parent of the spawned objects. It is created on first use and again if the
// earlier one has been destroyed, so callers should ask for it each time and not keep the
// reference.
engine::GameObject& GameManager::ParentObjects()
{
    if (!parentObjects.alive())
    {
        parentObjects = &world().CreateObject("Objects");
    }
    return *parentObjects;
}

// An unknown identifier gives null, so callers must check the result.
NodePtr GameManager::GetPointNode(const std::string& pointID) const
{
    const auto it = PointNodes.find(pointID);
    return it == PointNodes.end() ? nullptr : it->second;
}

// Unknown identifiers are dropped, so the result can be shorter than the input and its indexes
// need not match: a, x, c with x unknown gives the nodes of a and c.
NodePath GameManager::GetPointNodes(const std::vector<std::string>& pointIDs) const
{
    NodePath nodes;
    for (const std::string& id : pointIDs)
    {
        if (NodePtr node = GetPointNode(id))
        {
            nodes.push_back(std::move(node));
        }
    }
    return nodes;
}

// Shared last step of the spawning methods: puts the object under the common parent and connects
// its click and destruction events to the manager. Something without a BaseInObject only gets the
// parent.
void GameManager::WireSpawned(engine::GameObject& spawned)
{
    spawned.transform().SetParent(&ParentObjects().transform(), true);
    auto* object = spawned.GetComponent<BaseInObject>();
    if (object == nullptr)
    {
        return;
    }
    // The input controller is looked up at the click and not captured, so a controller that has
    // been replaced since the spawn is still found.
    object->SubscribeOnClick([this](BaseInObject& o) { InputUserHandler().OnClickObject(o); }, this);
    object->SubscribeOnDestroyed([this](const NodePtr& node) { OnObjectDestroyed(node); }, this);
}

// Spawns an object of the level record. A missing template throws here, unlike in the overloads
// below, because the level cannot be built without it. The caller still has to set the node and
// register the object.
engine::GameObject& GameManager::SpawnObject(const LayerObject& obj)
{
    const std::string name = ResourceManager::ToLower(obj.Name);
    engine::GameObject* spawned = InstantiateTemplate(world(), name, &ParentObjects().transform());
    if (spawned == nullptr)
    {
        throw LevelError(fmt::format("Level {}: no object template \"Objects/{}\"", LevelNumber, name));
    }
    spawned->transform().SetPosition(obj.Position);
    // A negative X scale mirrors the object; Y is left at 1.
    spawned->transform().LocalScale = {obj.Flip ? -1.0F : 1.0F, 1.0F};
    WireSpawned(*spawned);
    return *spawned;
}

// Spawns a template in the place of an existing object, taking over its position, rotation, flip,
// node and layer record. A missing template is logged and gives null. The new object is not
// entered in Objects or ObjectsOnID here.
engine::GameObject* GameManager::SpawnObject(const std::string& fullKey, BaseInObject& baseObject)
{
    engine::GameObject* spawned = InstantiateTemplate(world(), fullKey, &ParentObjects().transform());
    if (spawned == nullptr)
    {
        engine::log::Error("Level {}: no object template \"Objects/{}\"", LevelNumber, fullKey);
        return nullptr;
    }
    spawned->transform().SetPosition(baseObject.transform().Position());
    spawned->transform().LocalRotation = baseObject.transform().LocalRotation;
    spawned->transform().LocalScale = {baseObject.LayerObject.Flip ? -1.0F : 1.0F, 1.0F};
    if (auto* object = spawned->GetComponent<BaseInObject>())
    {
        object->Node = baseObject.Node;
        object->LayerObject = baseObject.LayerObject;
    }
    WireSpawned(*spawned);
    return spawned;
}

// Spawns a template on a node. With a null node the object keeps the position its template gave
// it. The object is not registered here.
engine::GameObject* GameManager::SpawnObject(const std::string& fullKey, const NodePtr& node)
{
    // Looked up first so that an absent template returns null without a log entry; callers can use
    // this to try a key that may not exist.
    if (!ResourceManager::I().GetObjectPrefab(fullKey))
    {
        return nullptr;
    }
    engine::GameObject* spawned = InstantiateTemplate(world(), fullKey, &ParentObjects().transform());
    if (spawned == nullptr)
    {
        return nullptr;
    }
    if (auto* object = spawned->GetComponent<BaseInObject>())
    {
        object->Node = node;
    }
    if (node != nullptr)
    {
        spawned->transform().SetPosition(node->Position);
    }
    WireSpawned(*spawned);
    return spawned;
}

// Spawns a resource item and registers it on a node, creating that node if none is passed. Returns
// null when the template is missing, and in that case neither the graph nor PointNodes has been
// changed.
engine::GameObject* GameManager::SpawnObjectItem(
    Resource::Types type, int upgrade, engine::Vec2 position, const NodePtr& from, NodePtr node)
{
    // The upgrade is padded to two digits: 3 ends the key in 03, and 12 ends it in 12.
    const std::string key =
        ResourceManager::ToLower(fmt::format("{}{:02}", Resource::TypeName(type), upgrade));
    engine::GameObject* spawned = InstantiateTemplate(world(), key, &ParentObjects().transform());
    if (spawned == nullptr)
    {
        engine::log::Error("Level {}: no item template \"Objects/{}\"", LevelNumber, key);
        return nullptr;
    }
    // An item without a node gets a new one, linked to the given neighbour so that paths can reach
    // it. The random identifier keeps it from replacing a point of the level record in PointNodes.
    if (node == nullptr)
    {
        node = std::make_shared<Node>(position);
        PointNodes[NewGuid(world().Rng())] = node;
        Graph.AddNode(from, node);
    }
    node->IsFree = false;
    auto* object = spawned->GetComponent<BaseInObject>();
    if (object != nullptr)
    {
        object->Node = node;
    }
    // The passed position is used even when a node was given, so an item may stand beside its
    // node.
    spawned->transform().SetPosition(position);
    WireSpawned(*spawned);
    if (object != nullptr)
    {
        // The node must be set by now, because AddObject asserts on it and uses it as the key.
        AddObject(*object);
    }
    return spawned;
}

// Places a character's home and lets the camp spawn the character there. The record and the
// identifier are taken by value because the routine goes on after the loop in DoInit that started
// it.
engine::Routine GameManager::DelaySpawnHome(LayerObject obj, std::string objectId, Resource::Types kind)
{
    // The camp may come later in the level record than the home, so the routine waits until DoInit
    // has placed everything.
    while (!inited)
    {
        co_await engine::NextFrame();
    }
    NodePtr node;
    if (kind == Resource::Types::Worker)
    {
        // A worker uses only its first special point, while the heroes take the first one that is
        // known. With points x and p, where x is unknown, a worker is left out but a hero stands
        // at p.
        node = obj.SpecialPointsID.empty() ? nullptr : GetPointNode(obj.SpecialPointsID.front());
    }
    else
    {
        const NodePath known = GetPointNodes(obj.SpecialPointsID);
        node = known.empty() ? nullptr : known.front();
    }
    if (node == nullptr)
    {
        engine::log::Error("Level {}: the home \"{}\" ({}) names no known special point; it is left out",
                           LevelNumber, objectId, obj.Name);
        co_return;
    }
    ICamp* camp = Camp();
    if (camp == nullptr)
    {
        engine::log::Warning("Level {}: the home \"{}\" has no camp to take its character", LevelNumber,
                             objectId);
        co_return;
    }
    engine::GameObject* created =
        InstantiateTemplate(world(), "characterHomeObject", &ParentObjects().transform());
    auto* home = created != nullptr ? created->GetComponent<BaseInObject>() : nullptr;
    if (home == nullptr)
    {
        engine::log::Error("Level {}: no template \"Objects/characterHomeObject\" with a home", LevelNumber);
        co_return;
    }
    // The node and record are filled in before the camp receives the home to spawn from.
    home->Node = node;
    home->LayerObject = obj;
    created->transform().SetPosition(node->Position);
    switch (kind)
    {
        case Resource::Types::Jaison:
            camp->SpawnJason(*home);
            break;
        case Resource::Types::Medea:
            camp->SpawnMedea(*home);
            break;
        default:
            camp->SpawnWorker(*home);
            break;
    }
}

// Builds the level in a fixed order: settings, path network, objects, link checks, then resources
// and the task subscription. Setting inited near the end releases the waiting homes and lets
// Update listen for the starting tap. Bad layers, missing templates and wrong gate links end the
// build with a LevelError.
void GameManager::DoInit(const Level& level, int levelNumber)
{
    if (auto* guide = world().Service<IGuideManager>())
    {
        guide->Init(levelNumber);
    }
    // Set before the spawn loop, which reads it for the bonus tent and for the error texts in
    // SpawnObject.
    LevelNumber = levelNumber;
    LevelTime = level.TotalTime;
    LevelStar1 = level.Time1;
    LevelStar2 = level.Time2;
    LevelStar3 = level.Time3;
    Bonuses.resourceCooldownBonusDown = 0.0F;
    Bonuses.speedCooldownBonusDown = 0.0F;
    Bonuses.workerCooldownBonusDown = 0.0F;
    Bonuses.workCooldownBonusDown = 0.0F;
    Bonuses.ResourceBonusNeed = level.ResourceBonus;
    Bonuses.SpeedBonusNeed = level.SpeedBonus;
    Bonuses.WorkerBonusNeed = level.WorkerBonus;
    Bonuses.WorkBonusNeed = level.WorkBonus;

    const ObjectLayer* objectLayer = level.GetObjectLayer();
    const PathLayer* pathLayer = level.GetPathLayer();
    if (objectLayer == nullptr || !objectLayer->LayerObjectContainer || pathLayer == nullptr
        || !pathLayer->PathGraph)
    {
        throw LevelError(fmt::format(
            "Level {}: the first layer must hold the objects and the second the paths", levelNumber));
    }
    // The type is written in full because the member of the same name hides it inside the class.
    // Graph and points are both emptied so that no node of an earlier network remains.
    Graph = game::level::Graph();
    PointNodes.clear();
    BuildPathNetwork(*pathLayer->PathGraph, Graph, PointNodes, levelNumber);

    const bool twoWorkers = BonuseIsActive(GameBonusTypes::TwoWorkers);
    for (const auto& [id, obj] : objectLayer->LayerObjectContainer->Objects)
    {
        // A node is made for each object, including the characters' homes that leave the loop
        // below.
        const NodePtr node = AddObjectNode(id, obj, Graph, PointNodes, levelNumber);
        const std::string lower = ResourceManager::ToLower(obj.Name);
        // The character names are tested before anything is spawned: these entries become homes
        // through a routine, and so never reach SpawnObject or ObjectsOnID.
        if (Contains(lower, "jason"))
        {
            StartRoutine(DelaySpawnHome(obj, id, Resource::Types::Jaison));
            continue;
        }
        if (Contains(lower, "medea"))
        {
            StartRoutine(DelaySpawnHome(obj, id, Resource::Types::Medea));
            continue;
        }
        if (Contains(lower, "worker"))
        {
            StartRoutine(DelaySpawnHome(obj, id, Resource::Types::Worker));
            continue;
        }
        if (Contains(lower, "torch"))
        {
            AnyTorchExist = true;
        }
        // A copy, so that the swap of the tent changes only the template that is spawned and not
        // the level record.
        LayerObject spawnAs = obj;
        if (lower == FIRST_TENT && twoWorkers && LevelNumber >= BONUS_TENT_FROM_LEVEL)
        {
            spawnAs.Name = std::string(BONUS_TENT);
        }
        const std::string name = ResourceManager::ToLower(spawnAs.Name);
        engine::GameObject& spawned = SpawnObject(spawnAs);
        auto* object = spawned.GetComponent<BaseInObject>();
        if (object == nullptr)
        {
            throw LevelError(fmt::format("Level {}: the template \"{}\" of \"{}\" holds no map object",
                                         levelNumber, name, id));
        }
        object->Node = node;
        // The unchanged record is kept here: a swapped tent still has tent01 in its LayerObject,
        // while its LevelEntry carries tent02.
        object->LayerObject = obj;
        // Node and record are already set, so the object can use both while it joins; it is
        // registered afterwards.
        object->JoinLevel(*this, LevelEntry{id, name, levelNumber});
        AddObject(*object);
        ObjectsOnID[id] = object;
    }
    CheckGateLinks(*objectLayer, levelNumber);
    ReportPortalsWithoutTwin(*this, levelNumber);
    if (mainTentController.empty())
    {
        engine::log::Warning("Level {}: no camp (tent); orders that need workers will find no way",
                             levelNumber);
    }
    // Decided only after the loop, since a torch may be the last object listed. A level without
    // one has its fog switched off.
    for (const auto& fog : fogObjects)
    {
        if (fog.alive())
        {
            fog->SetActive(AnyTorchExist);
        }
    }
    // Without a current player (a level started straight from the command line) there are none.
    StartCountGems = PlayerIsCurrent() ? foundation::UserData::I().GetGems() : 0;
    const std::vector<Resource> start = {{Resource::Types::Food, level.StartFood},
                                         {Resource::Types::Stone, level.StartStone},
                                         {Resource::Types::Wood, level.StartWood},
                                         {Resource::Types::Gold, level.StartGold},
                                         {Resource::Types::Gem, StartCountGems}};
    AddResources(start, false);
    // The weak reference makes a late event harmless once the manager is gone. The second argument
    // is the key by which DoPassLevel removes this handler.
    LevelTaskController::I().OnTaskComplete.Add(
        [self = engine::Ref<GameManager>(this)](const Task& task)
        {
            if (GameManager* manager = self.live())
            {
                manager->OnTaskComplete(task);
            }
        },
        this);
    inited = true;
    CalculateRiverPaths();
    OnTimeChanged(0.0F);
}

// Collects the water routes between ports for OnRiver. It needs the ports to be placed and
// registered, so DoInit calls it after the spawn loop.
void GameManager::CalculateRiverPaths()
{
    const auto ports = Ports();
    // Pairs are taken in both directions, because a path is searched from a to b and again from b
    // to a: three ports give six searches.
    for (const auto& a : ports)
    {
        for (const auto& b : ports)
        {
            if (!a.alive() || !b.alive() || a.get() == b.get() || a->Node == nullptr || b->Node == nullptr)
            {
                continue;
            }
            for (NodePath river : AstarAlgorithm::CalculateAllPaths(a->Node, b->Node))
            {
                // Ports are map objects themselves, so they must be removed before the next test,
                // which would otherwise reject a route for its own end points.
                ClearPortsInPath(river);
                if (!PathContainsObjects(river))
                {
                    riverPaths.push_back(std::move(river));
                }
            }
        }
    }
}

}  // namespace game::level
