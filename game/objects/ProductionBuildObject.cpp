#include "game/objects/ProductionBuildObject.h"

#include "game/level/GameManager.h"

#include <algorithm>
#include <stdexcept>

namespace game::objects
{

CredenceObject::Type ProductionBuildObject::GetCredenceType() const
{
    using Types = level::Resource::Types;
    const Types kind = DropResources.empty() ? Types::Worker : DropResources.front().Type;
    switch (kind)
    {
        case Types::Food:
            return CredenceObject::Type::Food;
        case Types::Stone:
            return CredenceObject::Type::Stone;
        case Types::Wood:
            return CredenceObject::Type::Wood;
        case Types::Gold:
            return CredenceObject::Type::Gold;
        default:
            // The text is the one the data tools look for.
            throw std::logic_error("Unknow production drop resource type");
    }
}

void ProductionBuildObject::OnCredenceChanged(level::CredenceType type, bool blocked)
{
    if (GetCredenceType() == type)
    {
        SetIsBlock(blocked);
    }
}

bool ProductionBuildObject::YieldsResource(level::Resource::Types type) const
{
    return Upgrade > 0
           && std::any_of(DropResources.begin(), DropResources.end(),
                          [type](const level::Resource& r) { return r.Type == type; });
}

void ProductionBuildObject::JoinLevelAsBuilding(level::GameManager& manager,
                                                game::objects::BuildObjectController& controller)
{
    if (LayerObject.JoinObjectsIDs.empty())
    {
        throw level::LevelError("Для добывающих зданий требуется joined drop placement!!!");
    }
    controller.DropPointID = LayerObject.JoinObjectsIDs.front();
    manager.ProductionBuildsControllers.emplace_back(&controller);
}

}  // namespace game::objects
