/*
 * Answers questions about what stands on the map. Placed objects are found by node in Objects or
 * by level identifier in ObjectsOnID, while camp, ports, portals, torches and production are
 * reached through their controllers, which give the current building. The searches by name, key,
 * resource or kind scan Objects in its own order. Route snapshots are cached per start node and
 * renewed once links or registered nodes have changed.
 */
#include "engine/core/GameObject.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game::level
{

namespace
{
using foundation::ResourceManager;

// Only the object's name is lower-cased here; the part must arrive in lower case or it will not
// match.
bool NameContains(const BaseInObject& obj, const std::string& lowerPart)
{
    return ResourceManager::ToLower(obj.Name()).find(lowerPart) != std::string::npos;
}

engine::Vec2 PositionOf(const BaseInObject& obj)
{
    return obj.transform().Position();
}

// The current building of each controller that plays the role (`plays`), in controller order.
template <typename Plays>
std::vector<GameManager::ObjectRef> BuildingsOf(const GameManager::ControllerList& controllers, Plays plays)
{
    std::vector<GameManager::ObjectRef> result;
    for (const auto& controller : controllers)
    {
        // A controller may hold nothing, and its current building may not play the role asked for;
        // both are left out, so the result can be shorter than the list.
        if (controller.empty())
        {
            continue;
        }
        GameManager::ObjectRef building = controller->Building();
        if (!building.empty() && plays(*building.get()))
        {
            result.push_back(std::move(building));
        }
    }
    return result;
}
}  // namespace

// The node is the key, so it has to be set on the object before this call, as DoInit and
// SpawnObjectItem do.
void GameManager::AddObject(BaseInObject& obj)
{
    CW_ASSERT(obj.Node != nullptr, "a map object is registered under its node");
    Objects.Set(obj.Node, &obj);
}

// The controller is cached and fetched again once the cached one is gone.
OverseerController& GameManager::InputUserHandler()
{
    if (!inputUserHandler.alive())
    {
        inputUserHandler = &OverseerController::I();
    }
    return *inputUserHandler;
}

GameManager::ObjectRef GameManager::CampObject() const
{
    if (mainTentController.empty())
    {
        return {};
    }
    ObjectRef tent = mainTentController->Building();
    // The tent controller's building counts only while it acts as a camp; otherwise the result is
    // empty, the same as having no tent.
    return !tent.empty() && tent.get()->AsCamp() != nullptr ? tent : ObjectRef();
}

// Null when there is no live camp, so each caller has to check.
ICamp* GameManager::Camp() const
{
    BaseInObject* camp = CampObject().live();
    return camp != nullptr ? camp->AsCamp() : nullptr;
}

// An unknown identifier gives an empty reference, unlike the overload by node, which throws.
GameManager::ObjectRef GameManager::GetObject(std::string_view objectID) const
{
    const auto it = ObjectsOnID.find(objectID);
    return it == ObjectsOnID.end() ? ObjectRef() : it->second;
}

// For nodes known to carry an object: an unregistered node throws std::out_of_range. Where that is
// uncertain, ask IsObject first or use GetObjects.
GameManager::ObjectRef GameManager::GetObject(const Node& node) const
{
    const NodeObjectMap::Entry* entry = Objects.Find(node);
    if (entry == nullptr)
    {
        throw std::out_of_range(fmt::format("No map object is registered on the node {}", node.ToString()));
    }
    return entry->Object;
}

// Null and unregistered nodes are skipped, so the result may be shorter than the input and its
// indexes need not match.
std::vector<GameManager::ObjectRef> GameManager::GetObjects(std::span<const NodePtr> nodes) const
{
    std::vector<ObjectRef> result;
    for (const NodePtr& node : nodes)
    {
        if (const NodeObjectMap::Entry* entry = node != nullptr ? Objects.Find(*node) : nullptr)
        {
            result.push_back(entry->Object);
        }
    }
    return result;
}

bool GameManager::IsObject(const Node& node) const
{
    return Objects.Contains(node);
}

// Returns the routes from a start node, taken again only when the map has changed. The snapshot is
// shared and constant, so a caller still holding an older one keeps it intact after the cache has
// replaced it.
std::shared_ptr<const RouteSnapshot> GameManager::RouteSnapshotFrom(const NodePtr& start)
{
    if (start == nullptr)
    {
        // A null start gets a snapshot of its own that does not enter the cache.
        return RouteSnapshot::Take(nullptr, {});
    }
    // Both counters are read before the snapshot is taken, so an edit made during the taking would
    // differ from the stored count and cause a renewal next time.
    const std::uint64_t links = Node::LinkEdits();
    const std::uint64_t nodes = NodeObjectMap::NodeEdits();
    // A handful of starts at most: the camp and the heroes' homes.
    auto entry = std::find_if(m_routeSnapshots.begin(), m_routeSnapshots.end(),
                              [&start](const RouteSnapshotEntry& e) { return e.Snapshot->Start() == start; });
    // Both counters must match. An entry stored at 12 link edits and 40 node edits is renewed when
    // either moves, for example to 13 and 40.
    if (entry != m_routeSnapshots.end() && entry->LinkEdits == links && entry->NodeEdits == nodes)
    {
        return entry->Snapshot;
    }
    auto snapshot = RouteSnapshot::Take(start, [this](const Node& node) { return IsObject(node); });
    // A start already in the cache has its entry overwritten, so the list grows only with the
    // number of different starts.
    if (entry == m_routeSnapshots.end())
    {
        m_routeSnapshots.push_back({snapshot, links, nodes});
    }
    else
    {
        *entry = {snapshot, links, nodes};
    }
    return snapshot;
}

// Unlike GetObject, this accepts a node without an object and answers false.
bool GameManager::IsPort(const Node& node) const
{
    const NodeObjectMap::Entry* entry = Objects.Find(node);
    return entry != nullptr && !entry->Object.empty() && entry->Object.get()->IsPort();
}

std::vector<GameManager::ObjectRef> GameManager::GetObjectsOnActionKey(std::string_view actionKey) const
{
    std::vector<ObjectRef> result;
    for (const auto& [node, object] : Objects)
    {
        // The key must match exactly, including case; the prefix search below ignores case.
        if (object->KeyAction == actionKey)
        {
            result.push_back(object);
        }
    }
    return result;
}

std::vector<GameManager::ObjectRef>
GameManager::GetObjectsOnStartWithActionKey(std::string_view startWithActionKey) const
{
    // Both sides are lower-cased before comparing. An empty prefix matches every object.
    const std::string prefix = ResourceManager::ToLower(startWithActionKey);
    std::vector<ObjectRef> result;
    for (const auto& [node, object] : Objects)
    {
        if (ResourceManager::ToLower(object->KeyAction).starts_with(prefix))
        {
            result.push_back(object);
        }
    }
    return result;
}

std::vector<GameManager::ObjectRef> GameManager::GetObjectsWithResource(Resource::Types resourceType) const
{
    std::vector<ObjectRef> result;
    for (const auto& [node, object] : Objects)
    {
        if (!object.alive())
        {
            continue;
        }
        if (object->YieldsResource(resourceType))
        {
            result.push_back(object);
        }
    }
    return result;
}

// Returns the first shrine of the kind in the order of Objects, or an empty reference if there is
// none.
GameManager::ObjectRef GameManager::GetCredenceObject(CredenceType type) const
{
    for (const auto& [node, object] : Objects)
    {
        const IFireShrine* shrine = object.empty() ? nullptr : object.get()->AsFireShrine();
        if (shrine != nullptr && shrine->ShrineType() == type)
        {
            return object;
        }
    }
    return {};
}

// Returns the first live match in the order of Objects, which need not be the nearest;
// GetNearestObject is there for that.
GameManager::ObjectRef GameManager::GetObjectOnNamePart(std::string_view namePart) const
{
    const std::string part = ResourceManager::ToLower(namePart);
    for (const auto& [node, object] : Objects)
    {
        if (object.alive() && NameContains(*object, part))
        {
            return object;
        }
    }
    return {};
}

GameManager::ObjectRef GameManager::GetNearestObject(engine::Vec2 position, std::string_view namePart) const
{
    const std::vector<ObjectRef> nearest = GetNearestObjects(position, namePart);
    return nearest.empty() ? ObjectRef() : nearest.front();
}

// Returns the live objects whose name contains the part, ignoring case, ordered from near to far
// by straight distance and not by path.
std::vector<GameManager::ObjectRef> GameManager::GetNearestObjects(engine::Vec2 position,
                                                                   std::string_view namePart) const
{
    const std::string part = ResourceManager::ToLower(namePart);
    std::vector<std::pair<float, ObjectRef>> found;
    for (const auto& [node, object] : Objects)
    {
        if (object.alive() && NameContains(*object, part))
        {
            found.emplace_back(engine::Vec2::Distance(PositionOf(*object), position), object);
        }
    }
    // Only distances are compared, and the stable sort keeps ties in the order of Objects: 5, 2, 5
    // becomes 2, the first 5, the second 5.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ObjectRef> result;
    result.reserve(found.size());
    for (auto& [distance, object] : found)
    {
        result.push_back(std::move(object));
    }
    return result;
}

void GameManager::StopNoPathPulsationAll()
{
    for (const auto& [node, object] : Objects)
    {
        if (BaseInObject* live = object.live())
        {
            live->StopNoPathPulsate();
        }
    }
}

namespace
{
// The controller's building when it is a portal, else none.
GameManager::ObjectRef PortalBuilding(const engine::Ref<BuildingController>& controller)
{
    GameManager::ObjectRef building = controller->Building();
    return !building.empty() && building.get()->AsPortal() != nullptr ? building : GameManager::ObjectRef();
}
}  // namespace

// Not a plain getter: besides listing the portals it joins each to its twin.
// ReportPortalsWithoutTwin relies on this.
std::vector<GameManager::ObjectRef> GameManager::Portals()
{
    std::vector<ObjectRef> result;
    for (const auto& controller : PortalControllers)
    {
        ObjectRef portal = PortalBuilding(controller);
        if (portal.empty())
        {
            continue;
        }
        const std::string name = ResourceManager::ToLower(portal->Name());
        for (const auto& other : PortalControllers)
        {
            // A portal's name contains itself, so without this test a portal would become its own
            // twin.
            if (other.Is(controller.get()))
            {
                continue;
            }
            const ObjectRef mirror = PortalBuilding(other);
            // The test runs one way: the other name must contain this one. Of portal1 and portal1b
            // only the first finds its partner, which is why both sides are set here.
            if (!mirror.empty() && NameContains(*mirror, name))
            {
                // The mirrors hold controllers and not buildings, so the twin's current building
                // is looked up through its controller.
                mirror->AsPortal()->MirrorPortal() = controller;
                portal->AsPortal()->MirrorPortal() = other;
                // The first match wins; further portals with a fitting name are not looked at for
                // this one.
                break;
            }
        }
        // A portal is listed even when no twin was found.
        result.push_back(std::move(portal));
    }
    return result;
}

std::vector<GameManager::ObjectRef> GameManager::Ports() const
{
    return BuildingsOf(PortControllers, [](const BaseInObject& b) { return b.IsPort(); });
}

// Lists burning and unlit torches alike; TorchExistInPosition checks for the flame itself.
std::vector<GameManager::ObjectRef> GameManager::Torchs() const
{
    return BuildingsOf(TorchControllers, [](const BaseInObject& b) { return b.AsTorch() != nullptr; });
}

std::vector<GameManager::ObjectRef> GameManager::ProductionBuilds() const
{
    return BuildingsOf(ProductionBuildsControllers,
                       [](const BaseInObject& b) { return b.AsProduction() != nullptr; });
}

bool GameManager::CredenceExist(CredenceType type) const
{
    return std::any_of(CredenceObjects.begin(), CredenceObjects.end(),
                       [type](const auto& shrine) { return shrine->ShrineType() == type; });
}

// Needs one shrine that is both of the kind and burning. Without any shrines the answer is false.
bool GameManager::CredenceFired(CredenceType type) const
{
    return std::any_of(CredenceObjects.begin(), CredenceObjects.end(),
                       [type](const auto& shrine)
                       { return shrine->ShrineType() == type && shrine->IsFire(); });
}

void GameManager::OnCredenceStateChanged(CredenceType type, bool isFire)
{
    // Raised before the shrine stores its new state: one going out still counts as burning, so
    // production stays free while another shrine of the kind burns.
    const auto burning =
        std::count_if(CredenceObjects.begin(), CredenceObjects.end(),
                      [type](const auto& shrine)
                      { return shrine.alive() && shrine->ShrineType() == type && shrine->IsFire(); });
    // With two burning and one going out, the count is 2 and production stays free; when the last
    // goes out the count is 1 and it is blocked. A shrine being lit never blocks.
    const bool blocked = !isFire && burning <= 1;
    for (const auto& building : ProductionBuilds())
    {
        building->AsProduction()->OnCredenceChanged(type, blocked);
    }
}

// Makes objects within the radius available, its edge included. Objects outside are left as they
// are, so calls for several torches add up.
void GameManager::ActivateObjectsInPosition(engine::Vec2 pos, float radius)
{
    for (const auto& [node, object] : Objects)
    {
        BaseInObject* live = object.live();
        if (live != nullptr && engine::Vec2::Distance(PositionOf(*live), pos) <= radius)
        {
            // Set before the callback, so the object already counts as available while it reacts.
            live->Available = true;
            live->OnBecomeAvailableFromTorch();
        }
    }
}

bool GameManager::TorchExistInPosition(engine::Vec2 pos) const
{
    const auto torches = Torchs();
    return std::any_of(torches.begin(), torches.end(),
                       [pos](const auto& torch) {
                           return torch->AsTorch()->IsLit()
                                  && engine::Vec2::Distance(PositionOf(*torch), pos) <= TORCH_RANGE;
                       });
}

// Compares nodes by identity and not by position. The stored routes had their ports removed in
// CalculateRiverPaths, so a port's own node is not found through them.
bool GameManager::OnRiver(const Node& node) const
{
    return std::any_of(riverPaths.begin(), riverPaths.end(),
                       [&node](const NodePath& path) {
                           return std::any_of(path.begin(), path.end(),
                                              [&node](const NodePtr& n) { return n.get() == &node; });
                       });
}

void GameManager::ClearPortsInPath(NodePath& path) const
{
    // Shortens the caller's path in place and keeps the order of the rest. The nodes must not be
    // null.
    std::erase_if(path, [this](const NodePtr& node) { return IsPort(*node); });
}

bool GameManager::PathContainsObjects(std::span<const NodePtr> path) const
{
    // An empty path contains no objects, so a route made up of ports alone passes after
    // ClearPortsInPath.
    return std::any_of(path.begin(), path.end(), [this](const NodePtr& node) { return IsObject(*node); });
}

// WireSpawned connects this to each spawned map object. It passes the node on to the manager's own
// listeners and leaves Objects as it is.
void GameManager::OnObjectDestroyed(const NodePtr& obj)
{
    OnObjectDestroyedEvent(obj);
}

}  // namespace game::level
