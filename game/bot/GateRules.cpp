/*
 * These rules tell the order search how gates, paired buttons, bushes and altars differ from plain
 * objects. Handles picks the rule by the object's dynamic type, and the other methods then cast
 * the same object to that type. Gates take no order themselves and name their keys or buttons as
 * prerequisites, which the search resolves in their place. No rule keeps state: each answer is
 * read afresh from the level's live objects, so it changes as keys vanish and buttons are pressed.
 */
#include "game/bot/GateRules.h"

#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/AltarObject.h"
#include "game/objects/BushObject.h"
#include "game/objects/ButtonGateObject.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/GateObject.h"
#include "game/objects/KeyObject.h"

#include <algorithm>

namespace game::bot
{

namespace
{
using level::GameManager;
using Types = level::Resource::Types;
using objects::BaseInObject;

// The live objects of kind T whose `Gate` is `gate`.
template <typename T>
std::vector<T*> OpenersOf(const BaseInObject& gate)
{
    std::vector<T*> found;
    for (const auto& entry : GameManager::I().Objects)
    {
        // A dead entry gives null here and is dropped together with objects of another kind, so
        // each pointer returned is live at the time of the call.
        auto* opener = dynamic_cast<T*>(entry.Object.live());
        if (opener != nullptr && opener->Gate.live() == &gate)
        {
            found.push_back(opener);
        }
    }
    return found;
}

// The owner of a button is read from its cost: a button that requires at least one Jaison is his,
// and one without that entry counts as the partner's.
bool IsJasons(const BaseInObject& button)
{
    return level::GameResourceManager::GetCountResource(Types::Jaison, button.RequiredResources) > 0;
}
}  // namespace

bool GateRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::GateObject*>(&obj) != nullptr;
}

// While a key linked to this gate is alive it stays in the list, and the gate is not looked at
// further. Once the last key is gone the list is empty.
std::vector<ObjectRef> GateRule::Prerequisites(const BaseInObject& obj, const OrderChooser& /*chooser*/) const
{
    std::vector<ObjectRef> keys;
    for (objects::KeyObject* key : OpenersOf<objects::KeyObject>(obj))
    {
        keys.emplace_back(key);
    }
    return keys;
}

bool GateRule::Orderable(const BaseInObject& /*obj*/) const
{
    return false;
}

bool ButtonGateRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::ButtonGateObject*>(&obj) != nullptr;
}

std::vector<ObjectRef> ButtonGateRule::Prerequisites(const BaseInObject& obj,
                                                     const OrderChooser& /*chooser*/) const
{
    std::vector<ObjectRef> jasons;
    for (objects::ButtonObject* button : OpenersOf<objects::ButtonObject>(obj))
    {
        // A button that cannot be used now is left out, so the list may be empty while the gate is
        // still shut. The search then goes on to the gate itself, which is not Orderable.
        if (IsJasons(*button) && button->CanBeUsed())
        {
            jasons.emplace_back(button);
        }
    }
    return jasons;
}

bool ButtonGateRule::Orderable(const BaseInObject& /*obj*/) const
{
    return false;
}

bool ButtonRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::ButtonObject*>(&obj) != nullptr;
}

// With a press task for one pair, only one of the two buttons becomes a candidate; the other is
// reached through Prerequisites.
bool ButtonRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    return IsJasons(obj) && ObjectRule::Advances(obj, taskKey);
}

std::vector<ObjectRef> ButtonRule::Prerequisites(const BaseInObject& obj,
                                                 const OrderChooser& /*chooser*/) const
{
    const auto& button = dynamic_cast<const objects::ButtonObject&>(obj);
    const objects::ButtonGateObject* gate = button.Gate.live();
    // A button without Jaison in its cost gets no prerequisites. If it named its partner too, the
    // two would wait on each other in a circle.
    if (!IsJasons(button) || gate == nullptr)
    {
        return {};
    }
    // Medea's button goes first unless she is already on her way to it or holds it.
    std::vector<ObjectRef> partners;
    for (objects::ButtonObject* other : OpenersOf<objects::ButtonObject>(*gate))
    {
        // As soon as the partner is taken or activated it leaves this list, and the next call lets
        // this button through to be ordered itself.
        if (other != &button && !OrderChooser::Taken(*other) && !other->Activated)
        {
            partners.emplace_back(other);
        }
    }
    return partners;
}

bool BushRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::BushObject*>(&obj) != nullptr;
}

bool BushRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& bush = dynamic_cast<const objects::BushObject&>(obj);
    // The empty check keeps a bush with no grow key from matching an empty task key.
    return ObjectRule::Advances(obj, taskKey)
           || (!bush.growKeyAction.empty() && bush.growKeyAction == taskKey);
}

int BushRule::Yields(const BaseInObject& obj, Types type) const
{
    const auto& bush = dynamic_cast<const objects::BushObject&>(obj);
    // A bush that holds 3 food but is not ripe yields 0, so it is neither picked as a source nor
    // added to the incoming food.
    return bush.IsGrowed() && bush.IsRiped() ? ObjectRule::Yields(obj, type) : 0;
}

bool AltarRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::AltarObject*>(&obj) != nullptr;
}

// The cast to a reference throws on an object of another type, so Handles must have accepted the
// object first.
bool AltarRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& altar = dynamic_cast<const objects::AltarObject&>(obj);
    return ObjectRule::Advances(obj, taskKey)
           || (!altar.activateKeyAction.empty() && altar.activateKeyAction == taskKey);
}

}  // namespace game::bot
