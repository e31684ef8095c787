#pragma once

#include "game/objects/BuildObject.h"

namespace game::objects
{

// A portal on a path node, paired with another portal by name.
// TODO: the transfer of characters and its build key are not built yet; today it is a plain map object.
class PortalObject : public BuildObject
{
public:
    // The controller of the paired portal, written by the level controller's pairing.
    engine::Ref<game::objects::BuildObjectController> MirrorPortalController;
};

}  // namespace game::objects
