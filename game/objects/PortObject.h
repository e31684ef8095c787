#pragma once

#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

namespace game::objects
{

// A harbour on the shore, where characters board and leave boats.
// TODO: boarding, landing and its build key are not built yet; today it is a plain map object.
class PortObject : public BuildObject
{
public:
    [[nodiscard]] bool IsPort() const override { return true; }

protected:
    // The landing nodes are the record's special points.
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override
    {
        manager.PortControllers.emplace_back(&controller);
        controller.CustomData = manager.GetPointNodes(LayerObject.SpecialPointsID);
    }
};

}  // namespace game::objects
