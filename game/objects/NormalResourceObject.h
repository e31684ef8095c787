#pragma once

#include "game/objects/BaseResourceObject.h"

#include <cstdint>

namespace game::objects
{

// The plain resource source that a crew works once for its reward, and the base of obstacles and
// of most other kinds. This holds what the level core reads of it and the removal event it raises
// itself.
// TODO: the cost fetch from the actions table, the tooltip titles, the tool factor and the work
// routine come with the plain resource source's issue.
class NormalResourceObject : public BaseResourceObject
{
public:
    // The slot-machine tool that speeds the work on it.
    enum class ObjectResourceType : std::int32_t
    {
        None = 0,
        Wood = 1,
        Hole = 2,
        Stone = 3,
    };

    // An obstacle adds its cost to its score and counts for the obstacle trophy.
    bool IsObstacle = false;
    ObjectResourceType resourceType = ObjectResourceType::None;

    // Its own list for the removal event, which it raises itself.
    engine::Event<level::NodePtr> OnDestroyed;

    void SubscribeOnDestroyed(NodeHandler handler, const void* key) override
    {
        OnDestroyed.Add(std::move(handler), key);
    }

    void UnsubscribeOnDestroyed(const void* key) override { OnDestroyed.RemoveLast(key); }
};

}  // namespace game::objects
