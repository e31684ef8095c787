#include "game/level/OverseerController.h"

#include "game/level/AstarAlgorithm.h"
#include "game/level/GameManager.h"

#include "game/objects/BaseResourceObject.h"
#include "game/objects/BuildObject.h"

#include <algorithm>

namespace game::level
{

namespace
{
bool Holds(const std::vector<engine::Ref<objects::BaseInObject>>& list, const objects::BaseInObject& obj)
{
    return std::any_of(list.begin(), list.end(), [&obj](const auto& entry) { return entry.Is(&obj); });
}
}  // namespace

bool OverseerController::ObjectInOrder(const objects::BaseInObject& obj) const
{
    return Holds(flags, obj) || Holds(orderObjects, obj);
}

void OverseerController::AddMeInOrder(objects::BaseInObject& obj)
{
    if (!Holds(orderObjects, obj))
    {
        orderObjects.emplace_back(&obj);
    }
    // TODO: enemies stop their highlight here too once they exist.
    if (dynamic_cast<objects::BaseResourceObject*>(&obj) != nullptr
        || dynamic_cast<objects::BuildObject*>(&obj) != nullptr)
    {
        obj.StopPing();
    }
    OnObjectAddedInOrder(obj);
}

bool OverseerController::PathExist(const NodePtr& a, const NodePtr& b)
{
    if (a == nullptr || b == nullptr || !GameManager::Inited())
    {
        return false;
    }
    return AstarAlgorithm::PathIsFree(GameManager::I().Graph, a, b);
}

std::optional<NodePath> OverseerController::GetPathForCharacter(const NodePtr& start, const NodePtr& goal)
{
    if (start == nullptr || goal == nullptr || !GameManager::Inited())
    {
        return std::nullopt;
    }
    std::optional<NodePath> path = AstarAlgorithm::CalculatePath(GameManager::I().Graph, start, goal);
    if (path && path->size() > 1)
    {
        path->pop_back();
    }
    return path;
}

void OverseerController::OnClickObject(objects::BaseInObject& /*obj*/)
{
}

void OverseerController::RemoveMeFromOrder(const objects::BaseInObject& obj)
{
    std::erase_if(orderObjects, [&obj](const auto& entry) { return entry.Is(&obj); });
}

void OverseerController::OnArriveHome(objects::BaseInObject* obj)
{
    OnArriveHomeEvent(obj);
}

}  // namespace game::level
