#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/AstarAlgorithm.h"
#include "game/level/NoPathController.h"
#include "game/level/Resource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::level
{

class BaseInObject;

// The order queue of the level scene: every tap on a map object either cancels a waiting order
// or places a new one, paid at once. The dispatch loop turns the orders into walking characters:
// orders for Jason alone and for Medea alone wherever they stand, every other one from the head.
class OverseerController final : public foundation::LocalSingletonBehaviour<OverseerController>
{
public:
    static constexpr std::string_view TYPE_NAME = "OverseerController";
    static constexpr int MAX_QUEUE = 4;
    // The gap between characters sent to one order and the pause after each order served.
    static constexpr double SEND_INTERVAL = 0.2;
    static constexpr double ORDER_PAUSE = 0.1;

    using ResourceList = std::vector<Resource>;

    // One accepted order. The id outlives shifts in the queue; `Paid` is what the stock gave for
    // it, which a cancel returns whatever the object's cost has become since.
    struct Order
    {
        std::uint64_t Id = 0;
        engine::Ref<BaseInObject> Object;
        ResourceList Paid;
    };

    // The blocked-path display: the least gap between two dots in world units, the dot template,
    // the dots on screen in the order placed and the component that animates them.
    float offsetNopePaths = 12.0F;
    std::string nopePathPrefab;
    std::shared_ptr<NoPathController::DotList> nopePaths = std::make_shared<NoPathController::DotList>();
    engine::Ref<NoPathController> noPathController;

    // A tapped object cannot be reached.
    engine::Event<BaseInObject&> OnPathBlockedEvent;
    // A tapped object cannot be paid; the list is its cost.
    engine::Event<const ResourceList&, BaseInObject&> OnNotEnoughtResources;
    // An order has left the queue for work.
    engine::Event<BaseInObject&> OnObjectAddedInOrder;
    // A character has delivered at home; the argument is the object it last worked at, which may
    // have left the map (its fields stay readable while the character refers to it), or none.
    engine::Event<BaseInObject*> OnArriveHomeEvent;

    // The ordinary path search over the level graph finds a way (occupied nodes block, except `b`).
    [[nodiscard]] static bool PathExist(const NodePtr& a, const NodePtr& b);
    // The path of that search without its goal node, so the character stops before the object;
    // a one-node path is returned whole. None when there is no way.
    [[nodiscard]] static std::optional<NodePath> GetPathForCharacter(const NodePtr& start,
                                                                     const NodePtr& goal);
    // The way that ignores occupied nodes; empty when there is none.
    [[nodiscard]] static NodePath GetPathWithoutBlock(const NodePtr& a, const NodePtr& b);

    // The order handler of every spawned object's tap: cancels a waiting order or places one.
    void OnClickObject(BaseInObject& obj);
    // The first character of a crew to end its work takes the object out of work.
    void RemoveMeFromOrder(const BaseInObject& obj);
    void OnArriveHome(BaseInObject* obj);
    // An unreachable object: the sound, the way drawn as it would run with nothing in it, and the
    // event.
    void OnPathBlocked(const NodePtr& a, const NodePtr& b, BaseInObject& obj);
    // Dots along `path` up to the node before the object, white up to the first obstacle and red
    // beyond; the obstacles on it pulse red and the dots animate and go after 3 s.
    void BuildBlockedPath(const NodePath& path);

    // The object waits in the queue or is being worked.
    [[nodiscard]] bool ObjectInOrder(const BaseInObject& obj) const;

    // An order leaves the queue for work: the object counts as being worked and a resource object
    // or building stops its highlight.
    void AddMeInOrder(BaseInObject& obj);
    // Queue position i shows flag number i + 1.
    void UpdateQueueFlags();

    // The queue, oldest order first.
    [[nodiscard]] const std::vector<Order>& Flags() const { return flags; }

    [[nodiscard]] bool IsHandling(const BaseInObject& obj) const;

    // The endless dispatch routine; the controller's start runs it.
    [[nodiscard]] engine::Routine WorkerQueue();

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Routine StartUp();
    // Passes 1 and 2: every order whose cost names `hero` and no other character.
    [[nodiscard]] engine::Routine HeroPass(Resource::Types hero);
    [[nodiscard]] engine::Routine HeadPass();
    // Serves the order `id`; `headPass` selects the head pass's rule for leaving the queue.
    [[nodiscard]] engine::Routine
    ServeOrder(std::uint64_t id, int countWorkers, bool jaison, bool medea, bool headPass);
    // The order has been looked at: takes it out of the queue when its object is gone. True when
    // it was dropped.
    bool DropWhenGone(const Order& order);

    void Cancel(std::uint64_t id);
    void RemoveOrder(std::uint64_t id);
    [[nodiscard]] std::optional<std::size_t> IndexOf(std::uint64_t id) const;
    void StopHandling(const BaseInObject* obj);
    // Tests the way from `start` to the object; on failure draws it and says so.
    [[nodiscard]] bool Reachable(const NodePtr& start, BaseInObject& obj);
    static void PlaySfx(std::string_view name);
    void PlaceNopePath(engine::Vec2 point, float t);

    std::vector<Order> flags;
    // Objects whose order has left the queue and on which no character has ended its work yet.
    std::vector<engine::Ref<BaseInObject>> orderObjects;
    // The object the dispatch loop is serving now.
    std::vector<engine::Ref<BaseInObject>> handlingObjects;
    std::uint64_t m_nextOrderId = 1;
    // Where the last order served stood when it was done with (its place if it left the queue).
    std::size_t m_servedIndex = 0;
    engine::RoutineHandle m_workerQueue;
};

}  // namespace game::level
