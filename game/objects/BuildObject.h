#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/objects/BaseInObject.h"

namespace game::objects
{

class BuildObjectController;

// Base of every building kind: each level of a building is its own template, level 0 a site still
// to be built. This holds what the level core reads of a building.
// TODO: the upgrade work, caps, icon and `OnSuccessUpgrade` come with the buildings issue.
class BuildObject : public BaseInObject
{
public:
    // The level this template stands for; a new level is a new instance.
    int Upgrade = 1;
    // The controller that keeps the building across its levels.
    engine::Ref<game::objects::BuildObjectController> BuildObjectController;
};

// Keeps one building of the level across its upgrades; the level core reaches the building's
// current instance through it.
// TODO: the replacement of the building on each upgrade comes with the buildings issue.
class BuildObjectController : public engine::Component
{
public:
    engine::Ref<BuildObject> BaseBuildObject;
};

}  // namespace game::objects
