/*
 * Tells the order chooser how bushes, altars, bridges and production buildings differ from its
 * default handling. Each rule first claims an object by its dynamic type in Handles; the other
 * methods then cast to that type by reference, which throws for any other object, so they may run
 * only after Handles returned true. The rules keep no state and answer from the object's current
 * condition.
 */
#include "game/bot/PhasedObjectRules.h"

#include "game/level/GameManager.h"
#include "game/objects/AltarObject.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/BushObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/SwitchObject.h"

namespace game::bot
{

using Types = level::Resource::Types;
using level::BaseInObject;

bool BushRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::BushObject*>(&obj) != nullptr;
}

bool BushRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& bush = dynamic_cast<const objects::BushObject&>(obj);
    // The empty check keeps a bush without a grow key from matching an empty task key.
    return ObjectRule::Advances(obj, taskKey)
           || (!bush.growKeyAction.empty() && bush.growKeyAction == taskKey);
}

int BushRule::Yields(const BaseInObject& obj, Types type) const
{
    const auto& bush = dynamic_cast<const objects::BushObject&>(obj);
    // Both conditions must hold; a bush that is grown but not yet ripe yields 0 of everything.
    return bush.IsGrowed() && bush.IsRiped() ? ObjectRule::Yields(obj, type) : 0;
}

bool AltarRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::AltarObject*>(&obj) != nullptr;
}

bool AltarRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& altar = dynamic_cast<const objects::AltarObject&>(obj);
    return ObjectRule::Advances(obj, taskKey)
           || (!altar.activateKeyAction.empty() && altar.activateKeyAction == taskKey);
}

bool SwitchedBridgeRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::BridgeObject*>(&obj) != nullptr;
}

std::vector<ObjectRef> SwitchedBridgeRule::Prerequisites(const BaseInObject& obj,
                                                         const OrderChooser& /*chooser*/) const
{
    std::vector<ObjectRef> switches;
    const auto& bridge = dynamic_cast<const objects::BridgeObject&>(obj);
    if (bridge.IsActive())
    {
        return switches;
    }
    // Other things can be joined to a bridge too, so only switches that point back at this very
    // bridge count.
    for (const ObjectRef& joined : OrderChooser::JoinedTo(obj))
    {
        const auto* lever = dynamic_cast<const objects::SwitchObject*>(joined.get());
        // A thrown switch is shut for good; the bridge is then repaired if it is still closed.
        if (lever != nullptr && lever->Clickable && lever->Bridge.Is(&bridge))
        {
            switches.push_back(joined);
        }
    }
    return switches;
}

bool ProductionRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::ProductionBuildObject*>(&obj) != nullptr;
}

std::vector<ObjectRef> ProductionRule::Prerequisites(const BaseInObject& obj,
                                                     const OrderChooser& /*chooser*/) const
{
    const auto& building = dynamic_cast<const objects::ProductionBuildObject&>(obj);
    const auto type = building.CredenceTypeOrNone();
    // Without a block, or without a credence type to look the shrine up by, there is nothing to
    // order first.
    if (!building.IsBlock() || !type)
    {
        return {};
    }
    ObjectRef shrine = level::GameManager::I().GetCredenceObject(*type);
    // A shrine that is gone cannot be ordered, so the building then reports no prerequisite.
    if (!shrine.alive())
    {
        return {};
    }
    return {shrine};
}

}  // namespace game::bot
