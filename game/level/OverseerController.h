#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/AstarAlgorithm.h"
#include "game/foundation/LocalSingletonBehaviour.h"

#include <optional>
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
    // A character has delivered at home; the argument is the object it last worked at (may be none).
    engine::Event<objects::BaseInObject*> OnArriveHomeEvent;

    // The ordinary path search over the level graph finds a way (occupied nodes block, except `b`).
    [[nodiscard]] static bool PathExist(const NodePtr& a, const NodePtr& b);
    // The path of that search without its goal node, so the character stops before the object;
    // a one-node path is returned whole. None when there is no way.
    [[nodiscard]] static std::optional<NodePath> GetPathForCharacter(const NodePtr& start, const NodePtr& goal);
    // The order handler of every spawned object's tap.
    // TODO: acceptance, refusal and cancelling come with the orders issue.
    void OnClickObject(objects::BaseInObject& obj);
    // The first character of a crew to end its work takes the object out of work.
    void RemoveMeFromOrder(const objects::BaseInObject& obj);
    void OnArriveHome(objects::BaseInObject* obj);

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
