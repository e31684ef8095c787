#pragma once

#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

namespace game::objects
{

// A portal on a path node, paired with another portal by name.
// TODO: the transfer of characters and its build key are not built yet; today it is a plain map object.
class PortalObject : public BuildObject, public level::IPortal
{
public:
    // The controller of the paired portal, written by the level controller's pairing.
    engine::Ref<level::BuildingController> MirrorPortalController;

    [[nodiscard]] IPortal* AsPortal() override { return this; }

    [[nodiscard]] engine::Ref<level::BuildingController>& MirrorPortal() override
    {
        return MirrorPortalController;
    }

protected:
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override
    {
        manager.PortalControllers.emplace_back(&controller);
    }
};

}  // namespace game::objects
