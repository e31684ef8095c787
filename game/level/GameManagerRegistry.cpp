#include "engine/core/GameObject.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/OverseerController.h"
#include "game/objects/BushObject.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/CampObject.h"
#include "game/objects/MarketPlaceObject.h"
#include "game/objects/PortObject.h"
#include "game/objects/PortalObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/TorchObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game::level
{

namespace
{
using foundation::ResourceManager;

bool HasResource(std::span<const Resource> list, Resource::Types type)
{
    return std::any_of(list.begin(), list.end(), [type](const Resource& r) { return r.Type == type; });
}

bool NameContains(const objects::BaseInObject& obj, const std::string& lowerPart)
{
    return ResourceManager::ToLower(obj.Name()).find(lowerPart) != std::string::npos;
}

engine::Vec2 PositionOf(const objects::BaseInObject& obj)
{
    return obj.transform().Position();
}

// The current building of each controller that is of kind T, in controller order.
template <typename T>
std::vector<engine::Ref<T>> BuildingsOf(const GameManager::ControllerList& controllers)
{
    std::vector<engine::Ref<T>> result;
    for (const auto& controller : controllers)
    {
        if (controller.empty())
        {
            continue;
        }
        engine::Ref<T> building = controller->BaseBuildObject.template As<T>();
        if (!building.empty())
        {
            result.push_back(std::move(building));
        }
    }
    return result;
}
}  // namespace

void GameManager::AddObject(objects::BaseInObject& obj)
{
    CW_ASSERT(obj.Node != nullptr, "a map object is registered under its node");
    Objects.Set(obj.Node, &obj);
}

OverseerController& GameManager::InputUserHandler()
{
    if (!inputUserHandler.alive())
    {
        inputUserHandler = &OverseerController::I();
    }
    return *inputUserHandler;
}

engine::Ref<objects::CampObject> GameManager::CampObject() const
{
    if (mainTentController.empty())
    {
        return {};
    }
    return mainTentController->BaseBuildObject.As<objects::CampObject>();
}

GameManager::ObjectRef GameManager::GetObject(std::string_view objectID) const
{
    const auto it = ObjectsOnID.find(objectID);
    return it == ObjectsOnID.end() ? ObjectRef() : it->second;
}

GameManager::ObjectRef GameManager::GetObject(const Node& node) const
{
    const NodeObjectMap::Entry* entry = Objects.Find(node);
    if (entry == nullptr)
    {
        throw std::out_of_range(fmt::format("No map object is registered on the node {}", node.ToString()));
    }
    return entry->Object;
}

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

bool GameManager::IsPort(const Node& node) const
{
    const NodeObjectMap::Entry* entry = Objects.Find(node);
    return entry != nullptr && !entry->Object.As<objects::PortObject>().empty();
}

std::vector<GameManager::ObjectRef> GameManager::GetObjectsOnActionKey(std::string_view actionKey) const
{
    std::vector<ObjectRef> result;
    for (const auto& [node, object] : Objects)
    {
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
        bool yields = false;
        if (const auto* source = dynamic_cast<const objects::NormalResourceObject*>(object.get()))
        {
            const auto* bush = dynamic_cast<const objects::BushObject*>(source);
            yields = HasResource(source->Resources, resourceType) && (bush == nullptr || bush->isRiped);
        }
        else if (const auto* production = dynamic_cast<const objects::ProductionBuildObject*>(object.get()))
        {
            yields = HasResource(production->DropResources, resourceType) && production->Upgrade > 0;
        }
        else if (const auto* market = dynamic_cast<const objects::MarketPlaceObject*>(object.get()))
        {
            yields = HasResource(market->Resources, resourceType);
        }
        if (yields)
        {
            result.push_back(object);
        }
    }
    return result;
}

engine::Ref<objects::CredenceObject> GameManager::GetCredenceObject(objects::CredenceObject::Type type) const
{
    for (const auto& [node, object] : Objects)
    {
        engine::Ref<objects::CredenceObject> shrine = object.As<objects::CredenceObject>();
        if (!shrine.empty() && shrine->CredenceType == type)
        {
            return shrine;
        }
    }
    return {};
}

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
        if (objects::BaseInObject* live = object.live())
        {
            live->StopNoPathPulsate();
        }
    }
}

std::vector<engine::Ref<objects::PortalObject>> GameManager::Portals()
{
    std::vector<engine::Ref<objects::PortalObject>> result;
    for (const auto& controller : PortalControllers)
    {
        engine::Ref<objects::PortalObject> portal = controller->BaseBuildObject.As<objects::PortalObject>();
        if (portal.empty())
        {
            continue;
        }
        const std::string name = ResourceManager::ToLower(portal->Name());
        for (const auto& other : PortalControllers)
        {
            if (other.Is(controller.get()))
            {
                continue;
            }
            engine::Ref<objects::PortalObject> mirror = other->BaseBuildObject.As<objects::PortalObject>();
            if (!mirror.empty() && NameContains(*mirror, name))
            {
                mirror->MirrorPortalController = controller;
                portal->MirrorPortalController = other;
                break;
            }
        }
        result.push_back(std::move(portal));
    }
    return result;
}

std::vector<engine::Ref<objects::PortObject>> GameManager::Ports() const
{
    return BuildingsOf<objects::PortObject>(PortControllers);
}

std::vector<engine::Ref<objects::TorchObject>> GameManager::Torchs() const
{
    return BuildingsOf<objects::TorchObject>(TorchControllers);
}

std::vector<engine::Ref<objects::ProductionBuildObject>> GameManager::ProductionBuilds() const
{
    return BuildingsOf<objects::ProductionBuildObject>(ProductionBuildsControllers);
}

bool GameManager::CredenceExist(objects::CredenceObject::Type type) const
{
    return std::any_of(CredenceObjects.begin(), CredenceObjects.end(),
                       [type](const auto& shrine) { return shrine->CredenceType == type; });
}

bool GameManager::CredenceFired(objects::CredenceObject::Type type) const
{
    return std::any_of(CredenceObjects.begin(), CredenceObjects.end(),
                       [type](const auto& shrine) { return shrine->CredenceType == type && shrine->isFire; });
}

void GameManager::OnCredenceStateChanged(objects::CredenceObject::Type type, bool isFire)
{
    // Raised before the shrine stores its new state: one going out still counts as burning, so
    // production stays free while another shrine of the kind burns.
    const auto burning =
        std::count_if(CredenceObjects.begin(), CredenceObjects.end(),
                      [type](const auto& shrine)
                      { return shrine.alive() && shrine->CredenceType == type && shrine->isFire; });
    const bool blocked = !isFire && burning <= 1;
    for (const auto& building : ProductionBuilds())
    {
        if (building->GetCredenceType() == type)
        {
            building->SetIsBlock(blocked);
        }
    }
}

void GameManager::ActivateObjectsInPosition(engine::Vec2 pos, float radius)
{
    for (const auto& [node, object] : Objects)
    {
        objects::BaseInObject* live = object.live();
        if (live != nullptr && engine::Vec2::Distance(PositionOf(*live), pos) <= radius)
        {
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
                           return torch->IsLit()
                                  && engine::Vec2::Distance(PositionOf(*torch), pos) <= TORCH_RANGE;
                       });
}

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
    std::erase_if(path, [this](const NodePtr& node) { return IsPort(*node); });
}

bool GameManager::PathContainsObjects(std::span<const NodePtr> path) const
{
    return std::any_of(path.begin(), path.end(), [this](const NodePtr& node) { return IsObject(*node); });
}

void GameManager::OnObjectDestroyed(const NodePtr& obj)
{
    OnObjectDestroyedEvent(obj);
}

}  // namespace game::level
