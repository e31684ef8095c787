#pragma once

#include "game/level/GameManager.h"
#include "game/objects/BuildObject.h"

namespace game::objects
{

// A torch: lit while its building level is 1, it makes the objects around it available.
// TODO: lighting (`radiusActivate`, `light`) is not built yet; today it is a plain map object.
class TorchObject : public BuildObject, public level::ITorch
{
public:
    [[nodiscard]] bool IsLit() const override { return Upgrade == 1; }

    [[nodiscard]] const ITorch* AsTorch() const override { return this; }

protected:
    void JoinLevelAsBuilding(level::GameManager& manager,
                             game::objects::BuildObjectController& controller) override
    {
        manager.TorchControllers.emplace_back(&controller);
    }
};

}  // namespace game::objects
