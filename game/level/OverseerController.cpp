/*
 * Turns taps on map objects into paid orders and sends characters out to them. OnClickObject
 * checks a tap, takes the cost from the stock and appends to flags; the routine WorkerQueue,
 * started from StartUp, later picks orders from there, and ServeOrder asks the camp for characters
 * and starts their walks. handlingObjects marks the object whose order is being served, and
 * orderObjects takes it in when that order leaves the queue. Since the routines suspend while taps
 * go on changing flags, an order is found again by its id after a wait, not by index or reference.
 */
#include "game/level/OverseerController.h"

#include "engine/core/GameObject.h"
#include "game/foundation/AudioWrapper.h"
#include "game/level/AstarAlgorithm.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace game::level
{

namespace
{
using Types = Resource::Types;
using Stages = BaseCharacter::Stages;

bool Holds(const std::vector<engine::Ref<BaseInObject>>& list, const BaseInObject& obj)
{
    return std::any_of(list.begin(), list.end(), [&obj](const auto& entry) { return entry.Is(&obj); });
}

bool Names(const std::vector<Resource>& cost, Types type)
{
    return std::any_of(cost.begin(), cost.end(), [type](const Resource& r) { return r.Type == type; });
}

// The object no longer stands: its scene object is gone, or its node has been freed (a drop
// point stands on a free node).
bool Gone(const engine::Ref<BaseInObject>& ref)
{
    const BaseInObject* obj = ref.live();
    return obj == nullptr || obj->Node == nullptr || (obj->Node->IsFree && !obj->StandsOnFreeNode());
}

// Null covers a missing hero, a missing home and a home without a node alike; OnClickObject
// refuses the order in all three cases.
NodePtr HomeNode(const engine::Ref<BaseCharacter>& hero)
{
    const BaseCharacter* character = hero.live();
    if (character == nullptr)
    {
        return nullptr;
    }
    const BaseInObject* home = character->Home.live();
    return home != nullptr ? home->Node : nullptr;
}

bool IdleHero(const engine::Ref<BaseCharacter>& hero)
{
    const BaseCharacter* character = hero.live();
    if (character == nullptr)
    {
        return false;
    }
    const Stages stage = character->Stage();
    return stage == Stages::Ready || stage == Stages::Free || stage == Stages::FreeReady;
}

// Gives back what an order paid. Workers are counted by the camp, never held in the stock, so
// they are not given back to it. A hero paid while out was never taken from the stock; his mark
// follows his stage, as the camp keeps it, rather than the refund.
void Refund(const std::vector<Resource>& paid)
{
    std::vector<Resource> returned;
    // A payment of 5 Food, 2 Worker and 1 Jaison leaves Food and Jaison in the returned list.
    std::copy_if(paid.begin(), paid.end(), std::back_inserter(returned),
                 [](const Resource& r) { return r.Type != Types::Worker; });
    GameManager::I().AddResources(returned, false);
    GameResourceManager& stock = GameResourceManager::I();
    // Hero entries pass the filter above, so this absolute write has to come after AddResources to
    // have the last word: 1 for an idle hero, 0 for one who is out or missing.
    if (Names(paid, Types::Jaison))
    {
        stock.SetResources(Types::Jaison, IdleHero(stock.Jason) ? 1 : 0);
    }
    if (Names(paid, Types::Medea))
    {
        stock.SetResources(Types::Medea, IdleHero(stock.Medea) ? 1 : 0);
    }
}

// Where a character starts its walk to `target`, or none when its stage does not let it go.
std::optional<NodePath> PathOf(const BaseCharacter& c, const BaseInObject& target)
{
    const Stages stage = c.Stage();
    // A character in one of these stages starts from its home; without a home the start is null
    // and the result is no path.
    if (stage == Stages::Ready || stage == Stages::Free)
    {
        const BaseInObject* home = c.Home.live();
        return OverseerController::GetPathForCharacter(home != nullptr ? home->Node : nullptr, target.Node);
    }
    if (stage == Stages::FreeReady || (stage == Stages::Returning && c.Backpack.empty()))
    {
        // Read with get() rather than live(), so the node of an object that has left the map can
        // still serve as a starting point.
        const engine::Ref<BaseInObject> cachedRef = c.CachedObject();
        const BaseInObject* cached = cachedRef.empty() ? nullptr : cachedRef.get();
        const NodePtr cachedNode = cached != nullptr ? cached->Node : nullptr;
        const auto camp = GameManager::I().CampObject();
        NodePtr start = cachedNode;
        // The last node passed is the better start for a character out on the map, but not when
        // its cached object is the camp: then the camp's own node is used.
        if (!(cached != nullptr && camp.Is(cached)) && c.LastPassedNode != nullptr)
        {
            start = c.LastPassedNode;
        }
        std::optional<NodePath> path = OverseerController::GetPathForCharacter(start, target.Node);
        // No way from the last passed node does not settle it; the cached object's node gets a
        // second try.
        if (!path || path->empty())
        {
            path = OverseerController::GetPathForCharacter(cachedNode, target.Node);
        }
        return path;
    }
    return std::nullopt;
}

int SentOfType(const BaseInObject& obj, BaseCharacter::Types type)
{
    // Characters that no longer exist are not counted, so HeadPass asks the camp for replacements.
    return static_cast<int>(std::count_if(obj.SendedCharacters.begin(), obj.SendedCharacters.end(),
                                          [type](const auto& c) { return c.alive() && c->Type == type; }));
}
}  // namespace

bool OverseerController::ObjectInOrder(const BaseInObject& obj) const
{
    return std::any_of(flags.begin(), flags.end(), [&obj](const Order& o) { return o.Object.Is(&obj); })
           || Holds(orderObjects, obj);
}

bool OverseerController::IsHandling(const BaseInObject& obj) const
{
    return Holds(handlingObjects, obj);
}

void OverseerController::AddMeInOrder(BaseInObject& obj)
{
    // An object allowing several workers can come here once per order; it is listed a single time,
    // though the event below fires for each call.
    if (!Holds(orderObjects, obj))
    {
        orderObjects.emplace_back(&obj);
    }
    if (obj.PingStopsWhenCrewSent())
    {
        obj.StopPing();
    }
    OnObjectAddedInOrder(obj);
}

bool OverseerController::PathExist(const NodePtr& a, const NodePtr& b)
{
    if (a == nullptr || b == nullptr || !GameManager::Inited())
    {
        return false;
    }
    return AstarAlgorithm::PathIsFree(GameManager::I().Graph, a, b);
}

std::optional<NodePath> OverseerController::GetPathForCharacter(const NodePtr& start, const NodePtr& goal)
{
    if (start == nullptr || goal == nullptr || !GameManager::Inited())
    {
        return std::nullopt;
    }
    std::optional<NodePath> path = AstarAlgorithm::CalculatePath(GameManager::I().Graph, start, goal);
    // A path A, B, C becomes A, B, which stops the walk beside the object. A lone node stays,
    // because callers take an empty path as no way.
    if (path && path->size() > 1)
    {
        path->pop_back();
    }
    return path;
}

NodePath OverseerController::GetPathWithoutBlock(const NodePtr& a, const NodePtr& b)
{
    if (a == nullptr || b == nullptr || !GameManager::Inited())
    {
        return {};
    }
    return AstarAlgorithm::CalculatePathWithoutBlock(GameManager::I().Graph, a, b).value_or(NodePath{});
}

void OverseerController::UpdateQueueFlags()
{
    // Numbers follow position, so a dead entry still uses one up. An object with waiting orders at
    // positions 1 and 3 is given 1 and then 3.
    for (std::size_t i = 0; i < flags.size(); ++i)
    {
        if (BaseInObject* obj = flags[i].Object.live())
        {
            obj->UpdateFlag(static_cast<int>(i) + 1);
        }
    }
}

std::optional<std::size_t> OverseerController::IndexOf(std::uint64_t id) const
{
    const auto it = std::find_if(flags.begin(), flags.end(), [id](const Order& o) { return o.Id == id; });
    if (it == flags.end())
    {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - flags.begin());
}

void OverseerController::RemoveOrder(std::uint64_t id)
{
    // Erasing comes before renumbering: with A, B, C queued, removing A makes B number 1 and C
    // number 2.
    std::erase_if(flags, [id](const Order& o) { return o.Id == id; });
    UpdateQueueFlags();
}

void OverseerController::StopHandling(const BaseInObject* obj)
{
    // Does nothing when the object is not listed, so ServeOrder can call it early and again at its
    // end.
    std::erase_if(handlingObjects, [obj](const auto& entry) { return entry.Is(obj); });
}

void OverseerController::PlaySfx(std::string_view name)
{
    foundation::AudioWrapper::I().PlaySfx(std::string(name));
}

// A failed test has visible effects: OnPathBlocked plays the sound, redraws the dots and raises
// its event. Call it for a real tap, not as a silent query; PathExist is the silent one.
bool OverseerController::Reachable(const NodePtr& start, BaseInObject& obj)
{
    if (PathExist(start, obj.Node))
    {
        return true;
    }
    OnPathBlocked(start, obj.Node, obj);
    return false;
}

void OverseerController::Cancel(std::uint64_t id)
{
    const std::optional<std::size_t> index = IndexOf(id);
    if (!index)
    {
        return;
    }
    // A copy, because RemoveOrder below erases the queue entry while the payment and the object
    // are still needed.
    const Order order = flags[*index];
    BaseInObject& obj = *order.Object;
    Refund(order.Paid);
    // Counterpart of the StopPing made when the order was placed: the source may ask for attention
    // again.
    if (obj.IsResourceSource())
    {
        obj.CheckShouldPing();
    }
    obj.SetOrderCounts(obj.OrderCounts() - 1);
    RemoveOrder(id);
    obj.SetFlagActivity(false, 0);
    obj.SetCheckmarkActivity(false);
}

void OverseerController::OnClickObject(BaseInObject& obj)
{
    const auto waiting =
        std::find_if(flags.begin(), flags.end(), [&obj](const Order& o) { return o.Object.Is(&obj); });
    // Cancelling stands before the queue limit, so a full queue can still be reduced by a tap. An
    // object being served is excluded, as its characters may already be leaving; one in
    // orderObjects is excluded too, so that a further tap can add a worker where that is allowed.
    if (waiting != flags.end() && !Holds(orderObjects, obj) && !Holds(handlingObjects, obj))
    {
        Cancel(waiting->Id);
        return;
    }
    if (static_cast<int>(flags.size()) >= MAX_QUEUE)
    {
        return;
    }
    // Objects that take several workers pass here while being worked and are held to
    // MaxMultiplyWorkers further down.
    if (!obj.MultiplyWorkers && Holds(orderObjects, obj))
    {
        return;
    }
    if (Holds(handlingObjects, obj) || obj.Node == nullptr)
    {
        return;
    }
    if (obj.Node->IsFree && !obj.StandsOnFreeNode())
    {
        return;
    }
    if (obj.MultiplyWorkers && obj.OrderCounts() >= obj.MaxMultiplyWorkers)
    {
        return;
    }
    if (!obj.Available || !obj.Clickable || !obj.CanBeUsed() || !obj.FreePointExist())
    {
        return;
    }
    // Each character the cost names must be able to walk there; a hero without a home refuses.
    const ResourceList cost = obj.RequiredResources;
    // The tests below return at the first character that cannot get there, so one tap draws at
    // most one blocked way. Nothing has been paid up to that point.
    GameResourceManager& stock = GameResourceManager::I();
    if (Names(cost, Types::Jaison))
    {
        const NodePtr home = HomeNode(stock.Jason);
        if (home == nullptr || !Reachable(home, obj))
        {
            return;
        }
    }
    if (Names(cost, Types::Medea))
    {
        const NodePtr home = HomeNode(stock.Medea);
        if (home == nullptr || !Reachable(home, obj))
        {
            return;
        }
    }
    if (Names(cost, Types::Worker))
    {
        const auto camp = GameManager::I().CampObject();
        // A level without a camp has no way for workers; the level build has warned of it.
        if (!camp.alive() || camp->Node == nullptr || !Reachable(camp->Node, obj))
        {
            return;
        }
    }
    if (const IProduction* production = obj.AsProduction(); production != nullptr && production->IsBlock())
    {
        return;
    }
    // Checked last before payment, with no suspension between the check and TakeResources, so the
    // stock cannot be spent by another routine in between.
    if (!obj.EnoughResourcesWithCharacters())
    {
        PlaySfx("no_enough_resources");
        OnNotEnoughtResources(cost, obj);
        return;
    }
    GameManager::I().TakeResources(cost, &obj);
    obj.SetOrderCounts(obj.OrderCounts() + 1);
    // The same cost list that was taken is stored as Paid, and the id counter only grows, so an id
    // kept by a suspended routine cannot come to mean a later order.
    flags.push_back(Order{m_nextOrderId++, &obj, cost});
    // The order is already in the queue, so the size is its position counted from one: the first
    // order shows 1.
    obj.SetFlagActivity(true, static_cast<int>(flags.size()));
    if (IGameGUIManager* gui = GameGUIManagerOrNull())
    {
        gui->HideActionInfo();
        gui->HideNeedCredenceInfo();
    }
    if (obj.IsResourceSource())
    {
        obj.StopPing();
    }
}

void OverseerController::RemoveMeFromOrder(const BaseInObject& obj)
{
    std::erase_if(orderObjects, [&obj](const auto& entry) { return entry.Is(&obj); });
}

void OverseerController::OnArriveHome(BaseInObject* obj)
{
    OnArriveHomeEvent(obj);
}

void OverseerController::Start()
{
    StartRoutine(StartUp());
}

engine::Routine OverseerController::StartUp()
{
    engine::Transform& own = transform();
    if (own.ChildCount() > 0)
    {
        noPathController = own.Child(0)->Owner().GetComponent<NoPathController>();
    }
    if (!noPathController.alive())
    {
        // Without one the dots of a blocked way would never go; a controller set up without the
        // child gets one of its own.
        noPathController = &gameObject().AddComponent<NoPathController>();
    }
    m_workerQueue = StartRoutine(WorkerQueue());
    co_await engine::NextFrame();
}

bool OverseerController::DropWhenGone(const Order& order)
{
    if (!Gone(order.Object))
    {
        return false;
    }
    // The object has been cleared away. A crew already on its way keeps what was paid; an order
    // none of whose crew left gets it back, or the payment would be lost.
    if (order.Object.get()->SendedCharacters.empty())
    {
        Refund(order.Paid);
    }
    // The object may no longer be live here, so it is reached through get() on the reference the
    // order holds. The callers have marked it as handled before calling, and that mark has to go
    // with the order.
    StopHandling(order.Object.get());
    RemoveOrder(order.Id);
    return true;
}

engine::Routine OverseerController::WorkerQueue()
{
    while (true)
    {
        // Yields once per round; with an empty queue the passes finish without waiting, and the
        // loop would otherwise never give the frame back.
        co_await engine::NextFrame();
        co_await HeroPass(Types::Jaison);
        co_await HeroPass(Types::Medea);
        co_await HeadPass();
    }
}

engine::Routine OverseerController::HeroPass(Resource::Types hero)
{
    const Types other = hero == Types::Jaison ? Types::Medea : Types::Jaison;
    // The size is read anew each time round, since orders can be added or cancelled while
    // ServeOrder is suspended.
    for (std::size_t f = 0; f < flags.size(); ++f)
    {
        const Order order = flags[f];
        BaseInObject* obj = order.Object.live();
        // A vanished object has no cost to test, so it skips the filter and is dropped below,
        // whichever hero this pass is for.
        if (obj != nullptr)
        {
            const ResourceList& cost = obj->RequiredResources;
            if (!Names(cost, hero) || Names(cost, other) || Names(cost, Types::Worker))
            {
                continue;
            }
        }
        // While this mark stands, taps on the object are ignored. Each way out of the pass has to
        // clear it, or the object could no longer be ordered or cancelled.
        handlingObjects.emplace_back(order.Object);
        if (DropWhenGone(order))
        {
            continue;
        }
        if (!obj->EnoughCharacters())
        {
            StopHandling(obj);
            continue;
        }
        // Preset for the case that the order is cancelled during service: ServeOrder then returns
        // without writing a position.
        m_servedIndex = f;
        co_await ServeOrder(order.Id, 0, false, false, false);
        // Cancels in front of the order may have moved it; go on behind where it stood.
        f = m_servedIndex;
    }
}

engine::Routine OverseerController::HeadPass()
{
    if (flags.empty())
    {
        co_return;
    }
    // Just the front order is served per round. If its characters are not available it stays
    // there, and orders behind it wait unless a hero pass can take them.
    const Order order = flags.front();
    handlingObjects.emplace_back(order.Object);
    if (DropWhenGone(order))
    {
        co_return;
    }
    BaseInObject& obj = *order.Object;
    if (!obj.EnoughCharacters())
    {
        StopHandling(&obj);
        co_return;
    }
    const ResourceList& cost = obj.RequiredResources;
    int countWorkers = 0;
    if (Names(cost, Types::Worker))
    {
        // Asks for the missing part alone: a cost of 3 workers with 1 already sent requests 2.
        countWorkers = GameResourceManager::GetCountResource(Types::Worker, cost)
                       - SentOfType(obj, BaseCharacter::Types::Worker);
    }
    // True means that this hero is already on the job, which the camp is told along with the
    // reduced worker count.
    const bool jaison = Names(cost, Types::Jaison) && SentOfType(obj, BaseCharacter::Types::Jaison) > 0;
    const bool medea = Names(cost, Types::Medea) && SentOfType(obj, BaseCharacter::Types::Medea) > 0;
    co_await ServeOrder(order.Id, countWorkers, jaison, medea, true);
}

engine::Routine
OverseerController::ServeOrder(std::uint64_t id, int countWorkers, bool jaison, bool medea, bool headPass)
{
    // The id must still be in the queue on entry, as the lookup is not tested. The reference is
    // copied out because the queue entry may move or vanish during the waits below.
    const engine::Ref<BaseInObject> target = flags[*IndexOf(id)].Object;
    BaseInObject* const targetPtr = target.get();
    IOverseer::CharacterList flagCharacter;
    // Held across the request, which runs on the camp.
    const auto camp = GameManager::I().CampObject();
    BaseInObject* const campBuilding = camp.live();
    if (ICamp* campObject = campBuilding != nullptr ? campBuilding->AsCamp() : nullptr)
    {
        engine::Task<IOverseer::CharacterList> request = campObject->GetFreeCharacters(
            countWorkers, targetPtr->Node, targetPtr->RequiredResources, jaison, medea);
        flagCharacter = co_await std::move(request);
    }
    // The request can take time, and a character may have disappeared before the list arrives.
    std::erase_if(flagCharacter, [](const auto& c) { return !c.alive(); });
    // With nobody to send, the mark is lifted before the pause, so a tap during it can cancel the
    // order.
    if (flagCharacter.empty())
    {
        StopHandling(targetPtr);
    }
    std::vector<engine::Ref<BaseCharacter>> sendedCharacters;
    const bool spaced = flagCharacter.size() >= 2;
    for (const auto& character : flagCharacter)
    {
        BaseCharacter* c = character.live();
        // Tested for each character, because the object can be removed during the gap between two
        // departures.
        if (c != nullptr && target.alive())
        {
            std::optional<NodePath> path = PathOf(*c, *targetPtr);
            // A character with no way there stays where it is and is not counted as sent.
            if (path && !path->empty())
            {
                c->MoveToObject(*targetPtr, std::move(*path));
                sendedCharacters.push_back(character);
            }
        }
        // The gap follows the last character too: three characters take 3 x 0.2 s plus the 0.1 s
        // pause, 0.7 s in all, while a single one costs just the pause.
        if (spaced)
        {
            co_await engine::WaitSeconds(SEND_INTERVAL);
        }
    }
    co_await engine::WaitSeconds(ORDER_PAUSE);
    StopHandling(targetPtr);
    // Looked up again: a cancel may have removed this order or shifted it forward.
    const std::optional<std::size_t> index = IndexOf(id);
    if (!index)
    {
        co_return;
    }
    // Stored before any removal, for HeroPass to continue from. An order served at index 2 that
    // slid to 1 and stays queued is followed by index 2, which was 3 before.
    m_servedIndex = *index;
    if (!target.alive())
    {
        // Gone while its crew was being asked for: as in the drop of a cleared object.
        if (sendedCharacters.empty() && targetPtr->SendedCharacters.empty())
        {
            Refund(flags[*index].Paid);
        }
        RemoveOrder(id);
        co_return;
    }
    // In the head pass, an object with MultiplyWorkers does not get its crew recorded here, and
    // its order leaves as soon as the camp has supplied anyone.
    const bool several = headPass && targetPtr->MultiplyWorkers;
    if (!several)
    {
        targetPtr->SendedCharacters.insert(targetPtr->SendedCharacters.end(), sendedCharacters.begin(),
                                           sendedCharacters.end());
    }
    // Otherwise the crew gathers over several rounds: with CountStages at 3 and 2 characters
    // recorded, the order stays queued and a later round asks for the rest.
    const bool leaves = several
                            ? !flagCharacter.empty()
                            : static_cast<int>(targetPtr->SendedCharacters.size()) >= targetPtr->CountStages;
    if (leaves)
    {
        // Listed as worked before the order is erased, so ObjectInOrder stays true throughout,
        // including for listeners of the event raised inside.
        AddMeInOrder(*targetPtr);
        RemoveOrder(id);
    }
}

}  // namespace game::level
