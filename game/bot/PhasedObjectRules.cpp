#include "game/bot/PhasedObjectRules.h"

#include "game/objects/AltarObject.h"
#include "game/objects/BushObject.h"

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
    return ObjectRule::Advances(obj, taskKey)
           || (!bush.growKeyAction.empty() && bush.growKeyAction == taskKey);
}

int BushRule::Yields(const BaseInObject& obj, Types type) const
{
    const auto& bush = dynamic_cast<const objects::BushObject&>(obj);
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

}  // namespace game::bot
