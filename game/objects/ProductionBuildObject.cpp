#include "game/objects/ProductionBuildObject.h"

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

}  // namespace game::objects
