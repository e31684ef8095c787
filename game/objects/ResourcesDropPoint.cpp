/*
 * Spawns a produced item at the drop point and flies it there from the building. Drop creates the
 * item, records it as the point's occupant and starts IEDrop, which shows the item's trace for the
 * length of the flight. The occupant reference doubles as the empty test, so no separate flag has
 * to be kept in step.
 */
#include "game/objects/ResourcesDropPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/objects/ArcFlight.h"
#include "game/objects/NormalResourceObject.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
// The routine ends this long after the landing.
constexpr float SETTLE_SECONDS = 0.5F;
}  // namespace

bool ResourcesDropPoint::IsEmpty() const
{
    // Drop sets this reference before the flight starts, so the point already counts as occupied
    // while the item is in the air.
    return !resourceObject.alive();
}

void ResourcesDropPoint::Drop(const std::vector<level::Resource>& resources, engine::Vec2 productionObject)
{
    work_steps::PlaySfx("item_appear");
    if (resources.empty() || !level::GameManager::Inited())
    {
        engine::log::Error("Drop point \"{}\": nothing to drop", Name());
        return;
    }
    const level::Resource& first = resources.front();
    const engine::Vec2 landing = transform().Position() - engine::Vec2{0.0F, ITEM_DROP};
    engine::GameObject* item =
        level::GameManager::I().SpawnObjectItem(first.Type, first.Count, landing, Node, resouceObjectNode);
    if (item == nullptr)
    {
        return;
    }
    resourceObject = item->GetComponent<BaseResourceObject>();
    item->transform().SetPosition(productionObject);
    // The first drop passes a null node to the spawn and keeps the node its item reports; later
    // drops pass that node again.
    if (resouceObjectNode == nullptr)
    {
        if (auto* object = item->GetComponent<level::BaseInObject>())
        {
            resouceObjectNode = object->Node;
        }
    }
    StartRoutine(IEDrop(productionObject, item));
}

engine::Routine ResourcesDropPoint::IEDrop(engine::Vec2 productionObject,
                                           engine::Ref<engine::GameObject> target)
{
    auto* source = target.live() != nullptr ? target->GetComponent<NormalResourceObject>() : nullptr;
    if (source != nullptr)
    {
        source->SetActiveTrace(true);
    }
    const engine::Vec2 landing = transform().Position() - engine::Vec2{0.0F, ITEM_DROP};
    co_await ArcFlight(target, productionObject, landing, DROP_SPEED, DROP_START_SCALE);
    // The reference is checked again after the flight, because the item may have been destroyed
    // while this routine was suspended.
    if (engine::GameObject* landed = target.live())
    {
        if (auto* item = landed->GetComponent<NormalResourceObject>())
        {
            item->SetActiveTrace(false);
        }
    }
    co_await engine::WaitSeconds(SETTLE_SECONDS);
}

}  // namespace game::objects
