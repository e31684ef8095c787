#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <string_view>
#include <vector>

namespace game::objects
{
class BaseInObject;
}  // namespace game::objects

namespace game::level
{

// The order queue of the level scene: the objects waiting in the queue and those being worked.
// This holds what the map objects ask of it.
// TODO: taps, acceptance, refunds, flags and the dispatch loop come with the orders issue.
class OverseerController final : public foundation::LocalSingletonBehaviour<OverseerController>
{
public:
    static constexpr std::string_view TYPE_NAME = "OverseerController";
    static constexpr int MAX_QUEUE = 4;

    // An order has left the queue for work.
    engine::Event<objects::BaseInObject&> OnObjectAddedInOrder;

    // The object waits in the queue or is being worked.
    [[nodiscard]] bool ObjectInOrder(const objects::BaseInObject& obj) const;

    // An order leaves the queue for work: the object counts as being worked and a resource object
    // or building stops its highlight.
    void AddMeInOrder(objects::BaseInObject& obj);

private:
    // The queue, oldest order first.
    std::vector<engine::Ref<objects::BaseInObject>> flags;
    // Objects whose order has left the queue and on which no character has ended its work yet.
    std::vector<engine::Ref<objects::BaseInObject>> orderObjects;
};

}  // namespace game::level
