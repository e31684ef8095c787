#include "game/level/OverseerController.h"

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

}  // namespace game::level
