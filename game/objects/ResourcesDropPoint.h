#pragma once

#include "engine/core/Ref.h"
#include "game/level/BaseInObject.h"

#include <vector>

namespace game::objects
{

class BaseResourceObject;

// Where a production building's output lands: one item at a time lies on a node of its own just
// below the point, joined to the point's node only. The point itself never takes an order, and its
// node stays walkable.
class ResourcesDropPoint : public level::BaseInObject
{
public:
    // The flight's pace, units per second, and its start scale.
    static constexpr float DROP_SPEED = 250.0F;
    static constexpr float DROP_START_SCALE = 0.3F;
    // Items lie this far below the point.
    static constexpr float ITEM_DROP = 0.1F;

    // What the building drops here; kept for the record, nothing reads it.
    std::vector<level::Resource> TargetResources;
    // The item dropped last; none or destroyed once taken.
    engine::Ref<BaseResourceObject> resourceObject;
    // The node items lie on, made at the first drop and reused.
    level::NodePtr resouceObjectNode;

    [[nodiscard]] bool CanBeUsed() const override { return false; }

    [[nodiscard]] bool StandsOnFreeNode() const override { return true; }

    // No item lies here or flies in.
    [[nodiscard]] bool IsEmpty() const;
    // Spawns the item the first entry names ("food02") and flies it in from `productionObject`.
    void Drop(const std::vector<level::Resource>& resources, engine::Vec2 productionObject);
    [[nodiscard]] engine::Routine IEDrop(engine::Vec2 productionObject,
                                         engine::Ref<engine::GameObject> target);
};

}  // namespace game::objects
