/*
 * Chooses the next object to order by working backwards from the level's open tasks. Next goes
 * through the take tasks and then the action tasks; each goal gathers candidates through the
 * rules, and Resolve follows a candidate's prerequisites, darkness, blocked ways and missing
 * materials down to something that can be ordered now. An Order ends the search at once, a Wait
 * means that time may help, and Impossible means this branch leads nowhere. A Walk is passed
 * through the whole search and carries the recursion guard and the stock reserved for take tasks.
 * Nothing here places the order: the caller gets a Decision and can report a refusal through
 * Refused.
 */
#include "game/bot/OrderChooser.h"

#include "engine/core/GameObject.h"
#include "game/bot/MarketRule.h"
#include "game/bot/PhasedObjectRules.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "game/objects/BaseResourceObject.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CampObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace game::bot
{

namespace
{
using level::GameManager;
using level::GameResourceManager;
using level::OverseerController;
using level::Resource;
using Types = Resource::Types;
using level::BaseInObject;

// The take tasks follow the stock of their resource.
constexpr std::array<std::pair<std::string_view, Types>, 4> TAKE_TASKS{{
    {"act_take_food", Types::Food},
    {"act_take_wood", Types::Wood},
    {"act_take_stone", Types::Stone},
    {"act_take_gold", Types::Gold},
}};

// A chain of prerequisites, blockers and sources longer than this is a loop in all but name.
constexpr int MAX_DEPTH = 8;

// Workers and heroes stand in the same cost lists as goods, but they are not stock that can be
// gathered, so the cost checks in Resolve skip them.
bool IsMaterial(Types type)
{
    return type != Types::Worker && type != Types::Jaison && type != Types::Medea;
}

bool Names(const std::vector<Resource>& cost, Types type)
{
    return std::any_of(cost.begin(), cost.end(), [type](const Resource& r) { return r.Type == type; });
}

std::string NameOf(const BaseInObject& obj)
{
    return obj.gameObject().Name();
}

std::string TypeName(Types type)
{
    return std::string(Resource::TypeName(type));
}

// "act_build_farm03" gives ("act_build_farm", 3); none when the key does not end in two digits.
std::optional<std::pair<std::string_view, int>> SplitLevel(std::string_view key)
{
    // Two digits need at least one character of key before them, so the prefix returned is never
    // empty.
    if (key.size() < 3)
    {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(key.size() - 2);
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Both characters must be consumed: "1a" parses as 1 but stops early, and is rejected by the
    // check on the end.
    if (error != std::errc() || end != digits.data() + digits.size())
    {
        return std::nullopt;
    }
    return std::pair{key.substr(0, key.size() - 2), level};
}

float DistanceFromCamp(const BaseInObject& obj)
{
    const auto camp = GameManager::I().CampObject();
    // With no living camp the distance is measured from the origin, so the sorting still gives a
    // fixed order.
    const engine::Vec2 from = camp.alive() ? camp->TargetPosition() : engine::Vec2{};
    const engine::Vec2 d = obj.TargetPosition() - from;
    // The distance stays squared, which sorts the same without a root: an offset of (3, 4) gives
    // 25. Don't compare it with a radius.
    return d.X * d.X + d.Y * d.Y;
}

// Each reference is dereferenced without a check, so the list must hold live objects only. Objects
// equally far away keep their order.
void SortByDistance(std::vector<ObjectRef>& objects)
{
    std::stable_sort(objects.begin(), objects.end(),
                     [](const ObjectRef& a, const ObjectRef& b)
                     { return DistanceFromCamp(*a) < DistanceFromCamp(*b); });
}

OrderChooser::Decision Make(OrderChooser::Outcome kind, std::string reason, ObjectRef object = nullptr)
{
    return OrderChooser::Decision{kind, std::move(object), std::move(reason)};
}

// The checks of the order queue that do not depend on the stock or the ways.
bool QueueWouldTake(const BaseInObject& obj)
{
    // The node is tested for null before it is read, so the order of these conditions matters.
    return obj.Node != nullptr && !obj.Node->IsFree && obj.Available && obj.Clickable && obj.CanBeUsed()
           && obj.FreePointExist();
}

// Ordered and not yet done with: waiting or in work, or its crew still at work after the first of
// them has ended (the queue then takes a second order, which the object's end would waste).
bool UnderWay(const OverseerController& queue, const BaseInObject& obj)
{
    // The crew test is left out for objects that take several orders; Taken limits those by their
    // order count instead.
    const bool crewAtWork = !obj.MultiplyWorkers
                            && std::any_of(obj.SendedCharacters.begin(), obj.SendedCharacters.end(),
                                           [](const auto& c) { return c.alive(); });
    return crewAtWork || queue.ObjectInOrder(obj);
}

int Carried(const engine::Ref<level::BaseCharacter>& ref, Types type)
{
    const level::BaseCharacter* character = ref.live();
    return character != nullptr ? GameResourceManager::GetCountResource(type, character->Backpack) : 0;
}
}  // namespace

bool ObjectRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    // An object without a key never matches, not even an empty task key.
    return !obj.KeyAction.empty() && obj.KeyAction == taskKey;
}

int ObjectRule::Yields(const BaseInObject& obj, Types type) const
{
    const auto* source = dynamic_cast<const objects::BaseResourceObject*>(&obj);
    return source != nullptr ? GameResourceManager::GetCountResource(type, source->Resources) : 0;
}

std::vector<ObjectRef> ObjectRule::Prerequisites(const BaseInObject& /*obj*/,
                                                 const OrderChooser& /*chooser*/) const
{
    return {};
}

bool ObjectRule::Orderable(const BaseInObject& /*obj*/) const
{
    return true;
}

bool BaseObjectRule::Handles(const BaseInObject& /*obj*/) const
{
    return true;
}

bool BuildingRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::BuildObject*>(&obj) != nullptr;
}

bool BuildingRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& building = dynamic_cast<const objects::BuildObject&>(obj);
    const auto task = SplitLevel(taskKey);
    const auto own = SplitLevel(building.KeyAction);
    // Every upgrade below the task's level is a step towards it.
    return task && own && task->first == own->first && building.Upgrade < task->second;
}

bool CampRule::Handles(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::CampObject*>(&obj) != nullptr;
}

bool CampRule::Advances(const BaseInObject& obj, std::string_view taskKey) const
{
    const auto& camp = dynamic_cast<const objects::CampObject&>(obj);
    const auto task = SplitLevel(taskKey);
    const auto own = SplitLevel(camp.KeyAction);
    // Unlike other buildings, the camp still counts when its Upgrade equals the task's level: for
    // level 3, an Upgrade of 3 is accepted and 4 is not.
    return task && own && task->first == own->first && camp.Upgrade <= task->second;
}

bool BuildingRule::Orderable(const BaseInObject& obj) const
{
    return dynamic_cast<const objects::BuildObject&>(obj).CanUpgrade();
}

// The order is the precedence, as RuleFor searches from the back. The base rule accepts any object
// and must stay first; added later, it would hide the rules before it.
OrderChooser::OrderChooser()
{
    AddRule(std::make_unique<BaseObjectRule>());
    AddRule(std::make_unique<BuildingRule>());
    AddRule(std::make_unique<CampRule>());
    AddRule(std::make_unique<ProductionRule>());
    AddRule(std::make_unique<BushRule>());
    AddRule(std::make_unique<AltarRule>());
    AddRule(std::make_unique<SwitchedBridgeRule>());
    AddRule(std::make_unique<MarketRule>());
}

void OrderChooser::AddRule(std::unique_ptr<ObjectRule> rule)
{
    m_rules.push_back(std::move(rule));
}

const ObjectRule& OrderChooser::RuleFor(const BaseInObject& obj) const
{
    // The search runs backwards so that a rule added later overrides an earlier one that accepts
    // the same object.
    for (auto it = m_rules.rbegin(); it != m_rules.rend(); ++it)
    {
        if ((*it)->Handles(obj))
        {
            return **it;
        }
    }
    return *m_rules.front();
}

// The object is remembered by address and is not owned. Resolve asks this set last, so a refused
// object may still lead to orders for its prerequisites, blockers or supplies.
void OrderChooser::Refused(const BaseInObject& obj)
{
    m_refused.insert(&obj);
}

int OrderChooser::StockOf(Types type)
{
    return GameResourceManager::GetCountResource(type, GameResourceManager::I().Resources);
}

bool OrderChooser::Taken(const BaseInObject& obj)
{
    const OverseerController& queue = GameManager::I().InputUserHandler();
    // A second tap on an order still waiting in the queue would cancel it.
    const auto& waiting = queue.Flags();
    if (queue.IsHandling(obj)
        || std::any_of(waiting.begin(), waiting.end(),
                       [&obj](const auto& order) { return order.Object.Is(&obj); }))
    {
        return true;
    }
    if (!UnderWay(queue, obj))
    {
        return false;
    }
    // An object for several workers stays open until its limit: with a maximum of 3 and 2 orders
    // running it is not taken, with 3 it is.
    return !obj.MultiplyWorkers || obj.OrderCounts() >= obj.MaxMultiplyWorkers;
}

// Partners share a KeyAction and the first entry of their join lists. Only that first entry is
// compared, so objects joined to several others are matched by the first of them.
bool OrderChooser::PartnerUnderWay(const BaseInObject& obj, const std::vector<ObjectRef>& candidates)
{
    const auto& joins = obj.LayerObject.JoinObjectsIDs;
    if (joins.empty())
    {
        return false;
    }
    return std::any_of(candidates.begin(), candidates.end(),
                       [&obj, &joins](const ObjectRef& other)
                       {
                           const BaseInObject* live = other.live();
                           return live != nullptr && live != &obj && live->KeyAction == obj.KeyAction
                                  && !live->LayerObject.JoinObjectsIDs.empty()
                                  && live->LayerObject.JoinObjectsIDs.front() == joins.front()
                                  && Taken(*live);
                       });
}

// Adds up what the running orders will bring and what the characters already carry. An object
// yielding 2 with three orders under way gives 6, and a worker carrying 1 makes it 7.
int OrderChooser::Incoming(Types type) const
{
    const OverseerController& queue = GameManager::I().InputUserHandler();
    int total = 0;
    for (const auto& entry : GameManager::I().Objects)
    {
        const BaseInObject* obj = entry.Object.live();
        if (obj != nullptr && UnderWay(queue, *obj))
        {
            // An object can be under way through its crew alone, with an order count of 0, so it
            // is counted at least once.
            total +=
                RuleFor(*obj).Yields(*obj, type) * std::max(1, obj->MultiplyWorkers ? obj->OrderCounts() : 1);
        }
    }
    const GameResourceManager& stock = GameResourceManager::I();
    for (const auto& worker : stock.Characters)
    {
        total += Carried(worker, type);
    }
    return total + Carried(stock.Jason, type) + Carried(stock.Medea, type);
}

// Gives one start for each kind of character the object requires. A start is null when that hero,
// the hero's home or the camp is gone; an object that requires none of them gets an empty list.
std::vector<level::NodePtr> OrderChooser::StartNodes(const BaseInObject& obj)
{
    std::vector<level::NodePtr> starts;
    const GameResourceManager& stock = GameResourceManager::I();
    const auto homeOf = [](const engine::Ref<level::BaseCharacter>& hero) -> level::NodePtr
    {
        const level::BaseCharacter* character = hero.live();
        const BaseInObject* home = character != nullptr ? character->Home.live() : nullptr;
        return home != nullptr ? home->Node : nullptr;
    };
    if (Names(obj.RequiredResources, Types::Jaison))
    {
        starts.push_back(homeOf(stock.Jason));
    }
    if (Names(obj.RequiredResources, Types::Medea))
    {
        starts.push_back(homeOf(stock.Medea));
    }
    if (Names(obj.RequiredResources, Types::Worker))
    {
        const auto camp = GameManager::I().CampObject();
        starts.push_back(camp.alive() ? camp->Node : nullptr);
    }
    return starts;
}

bool OrderChooser::Reachable(const BaseInObject& obj)
{
    const auto starts = StartNodes(obj);
    // Every required character must have a way. With no starts the test holds, so an object that
    // needs nobody counts as reachable.
    return std::all_of(starts.begin(), starts.end(),
                       [&obj](const level::NodePtr& start)
                       { return OverseerController::PathExist(start, obj.Node); });
}

std::vector<ObjectRef> OrderChooser::JoinedTo(const BaseInObject& obj)
{
    const GameManager& manager = GameManager::I();
    // Objects are joined by their level ids, so the object's own id has to be found first by
    // searching the map's values. An object without an id has nothing joined to it.
    const auto own = std::find_if(manager.ObjectsOnID.begin(), manager.ObjectsOnID.end(),
                                  [&obj](const auto& entry) { return entry.second.Is(&obj); });
    std::vector<ObjectRef> joined;
    if (own == manager.ObjectsOnID.end())
    {
        return joined;
    }
    for (const auto& [id, ref] : manager.ObjectsOnID)
    {
        const BaseInObject* other = ref.live();
        if (other == nullptr || other == &obj)
        {
            continue;
        }
        const auto& names = other->LayerObject.JoinObjectsIDs;
        if (std::find(names.begin(), names.end(), own->first) != names.end())
        {
            joined.push_back(ref);
        }
    }
    return joined;
}

// Takes the first start with no way and looks along the path that ignores obstacles. The nearest
// living object on it is returned, since it must go before those behind it; null means that
// nothing removable was found.
ObjectRef OrderChooser::Blocker(const BaseInObject& obj)
{
    const GameManager& manager = GameManager::I();
    for (const level::NodePtr& start : StartNodes(obj))
    {
        if (start == nullptr || OverseerController::PathExist(start, obj.Node))
        {
            continue;
        }
        const level::NodePath way = OverseerController::GetPathWithoutBlock(start, obj.Node);
        // Both ends are skipped, as the start holds the home and the last node the object itself.
        // Writing it as i + 1 keeps an empty path from wrapping the unsigned size around.
        for (std::size_t i = 1; i + 1 < way.size(); ++i)
        {
            const level::Node& node = *way[i];
            if (node.IsFree || !manager.IsObject(node))
            {
                continue;
            }
            if (ObjectRef blocker = manager.GetObject(node); blocker.alive())
            {
                return blocker;
            }
        }
    }
    return nullptr;
}

std::vector<ObjectRef> OrderChooser::SourcesOf(Types type) const
{
    std::vector<ObjectRef> sources;
    for (const auto& entry : GameManager::I().Objects)
    {
        const BaseInObject* obj = entry.Object.live();
        if (obj != nullptr && RuleFor(*obj).Yields(*obj, type) > 0)
        {
            sources.push_back(entry.Object);
        }
    }
    // The nearest source comes first, and FirstOrderable keeps this order when it tries them.
    SortByDistance(sources);
    return sources;
}

// The checks run from what blocks everything to what only delays: prerequisites, light, way,
// characters, cost, reserved stock and the queue's own conditions. Each failed check either
// resolves the cause in turn, so the Decision may name a quite different object, or ends the
// branch with a reason.
OrderChooser::Decision OrderChooser::Resolve(const ObjectRef& ref, Walk& walk) const
{
    BaseInObject* obj = ref.live();
    if (obj == nullptr)
    {
        return Make(Outcome::Impossible, "the object is gone");
    }
    const std::string name = NameOf(*obj);
    // Visited catches a true circle, such as two objects blocking each other, and Depth cuts long
    // chains: with eight objects already open, the ninth is given up.
    if (walk.Depth >= MAX_DEPTH || walk.Visited.contains(obj))
    {
        return Make(Outcome::Impossible, fmt::format("{} depends on itself", name));
    }
    if (Taken(*obj))
    {
        return Make(Outcome::Wait, fmt::format("{} is under way", name));
    }
    walk.Visited.insert(obj);
    walk.Depth += 1;
    // Every return from here on must go through this helper. It takes the object off the walk
    // again; without it, a second branch reaching the same object would wrongly be reported as a
    // loop.
    const auto done = [&walk, obj](Decision decision)
    {
        walk.Depth -= 1;
        walk.Visited.erase(obj);
        return decision;
    };
    const ObjectRule& rule = RuleFor(*obj);

    const std::vector<ObjectRef> before = rule.Prerequisites(*obj, *this);
    // A rule must return an empty list once its conditions are met, because while the list has
    // entries the object itself is not examined.
    if (!before.empty())
    {
        std::string reason;
        for (const ObjectRef& first : before)
        {
            Decision d = Resolve(first, walk);
            // The first prerequisite that is not Impossible decides, even with a Wait. If the
            // first of two is under way, the second is not tried in this call.
            if (d.Kind != Outcome::Impossible)
            {
                return done(std::move(d));
            }
            reason = std::move(d.Reason);
        }
        return done(Make(Outcome::Impossible, fmt::format("{} needs what cannot be had: {}", name, reason)));
    }

    if (!obj->Available && GameManager::I().AnyTorchExist && obj->FirstAvailableChecked())
    {
        // In the dark: a torch whose light would reach it is lit first.
        std::string reason = fmt::format("no torch lights {}", name);
        for (const ObjectRef& torch : TorchesReaching(*obj))
        {
            Decision d = Resolve(torch, walk);
            if (d.Kind != Outcome::Impossible)
            {
                return done(std::move(d));
            }
            reason = fmt::format("{} lies in the dark: {}", name, d.Reason);
        }
        return done(Make(Outcome::Impossible, std::move(reason)));
    }
    if (!Reachable(*obj))
    {
        const ObjectRef blocker = Blocker(*obj);
        if (!blocker.alive())
        {
            return done(Make(Outcome::Impossible, fmt::format("no way leads to {}", name)));
        }
        // The blocker is treated as a goal of its own, with its own cost, light and way, so a
        // blocker behind another blocker is solved from the outside in.
        Decision d = Resolve(blocker, walk);
        if (d.Kind == Outcome::Impossible)
        {
            d.Reason = fmt::format("{} blocks the way to {}: {}", NameOf(*blocker), name, d.Reason);
        }
        return done(std::move(d));
    }
    if (!obj->EnoughCharacters())
    {
        return done(Make(Outcome::Impossible, fmt::format("the level lacks the characters for {}", name)));
    }

    for (const Resource& entry : obj->RequiredResources)
    {
        if (!IsMaterial(entry.Type))
        {
            continue;
        }
        // For a cost of 5 wood and a stock of 2, shortBy is 3. If 3 or more are on their way the
        // object waits; otherwise a source of wood is looked for.
        const int shortBy = entry.Count - StockOf(entry.Type);
        if (shortBy <= 0)
        {
            continue;
        }
        if (Incoming(entry.Type) >= shortBy)
        {
            return done(Make(Outcome::Wait, fmt::format("{} waits for {}", name, TypeName(entry.Type))));
        }
        Decision d = ResolveSupply(entry.Type, walk);
        if (d.Kind == Outcome::Impossible)
        {
            d.Reason = fmt::format("{} costs {}: {}", name, TypeName(entry.Type), d.Reason);
        }
        // The first missing material decides and the rest are not looked at. A later call finds
        // the next one once this one is in stock.
        return done(std::move(d));
    }
    // Stock collected for a take task must not fall below its target. With 10 reserved, 12 in
    // stock and a cost of 3, only 9 would be left, so the object waits. An object that yields the
    // same resource is let through.
    for (const Resource& entry : obj->RequiredResources)
    {
        const auto kept = walk.Reserved.find(entry.Type);
        if (kept != walk.Reserved.end() && StockOf(entry.Type) - entry.Count < kept->second
            && rule.Yields(*obj, entry.Type) == 0)
        {
            return done(Make(Outcome::Wait, fmt::format("{} would spend the {} a task collects", name,
                                                        TypeName(entry.Type))));
        }
    }
    if (!QueueWouldTake(*obj) || !rule.Orderable(*obj))
    {
        // What the level file joins to an object that takes no order yet comes first: a key to
        // its gate, a pair of buttons to theirs.
        // Every one of them: a pair of buttons is pressed together.
        for (const ObjectRef& opener : JoinedTo(*obj))
        {
            if (Taken(*opener))
            {
                continue;
            }
            // Only an Order is passed on. A Wait or Impossible from one opener leaves the others
            // their turn, and if none can be ordered this object waits.
            if (Decision d = Resolve(opener, walk); d.Kind == Outcome::Order)
            {
                return done(std::move(d));
            }
        }
        return done(Make(Outcome::Wait, fmt::format("{} cannot be ordered now", name)));
    }
    if (m_refused.contains(obj))
    {
        return done(Make(Outcome::Wait, fmt::format("{} was refused", name)));
    }
    return done(Make(Outcome::Order, fmt::format("order {}", name), ref));
}

// The first candidate that can be ordered wins, even if one before it has to wait. Otherwise the
// first Wait is returned, and failing that the reason of the last Impossible. Candidates must be
// live, as they are dereferenced.
OrderChooser::Decision
OrderChooser::FirstOrderable(const std::vector<ObjectRef>& candidates, Walk& walk, std::string reason) const
{
    std::optional<Decision> waiting;
    for (const ObjectRef& candidate : candidates)
    {
        if (Taken(*candidate))
        {
            continue;
        }
        Decision d = Resolve(candidate, walk);
        if (d.Kind == Outcome::Order)
        {
            return d;
        }
        if (d.Kind == Outcome::Wait && !waiting)
        {
            waiting = std::move(d);
        }
        else if (d.Kind == Outcome::Impossible)
        {
            reason = std::move(d.Reason);
        }
    }
    return waiting ? *waiting : Make(Outcome::Impossible, reason);
}

OrderChooser::Decision OrderChooser::ResolveSupply(Types type, Walk& walk) const
{
    return FirstOrderable(SourcesOf(type), walk, fmt::format("nothing yields {}", TypeName(type)));
}

OrderChooser::Decision OrderChooser::TakeTaskGoal(Types type, int target, Walk& walk) const
{
    // With a target of 10, a stock of 6 and 4 incoming, no further source is ordered. Without the
    // incoming part, each call would send workers for goods already being fetched.
    if (StockOf(type) + Incoming(type) >= target)
    {
        return Make(Outcome::Wait, fmt::format("{} is on its way", TypeName(type)));
    }
    return ResolveSupply(type, walk);
}

OrderChooser::Decision OrderChooser::ActionTaskGoal(const std::string& key, int missing, Walk& walk) const
{
    std::vector<ObjectRef> candidates;
    for (const auto& entry : GameManager::I().Objects)
    {
        const BaseInObject* obj = entry.Object.live();
        if (obj != nullptr && RuleFor(*obj).Advances(*obj, key))
        {
            candidates.push_back(entry.Object);
        }
    }
    if (candidates.empty())
    {
        return Make(Outcome::Impossible, fmt::format("nothing on the map counts for {}", key));
    }
    SortByDistance(candidates);
    // Objects joined to one object with the same key work together (a pair of buttons): the
    // partners of one under way are ordered with it.
    for (const ObjectRef& partner : candidates)
    {
        if (Taken(*partner) || !PartnerUnderWay(*partner, candidates))
        {
            continue;
        }
        if (Decision d = Resolve(partner, walk); d.Kind == Outcome::Order)
        {
            return d;
        }
    }
    const auto underWay =
        std::count_if(candidates.begin(), candidates.end(), [](const ObjectRef& c) { return Taken(*c); });
    if (underWay >= missing)
    {
        return Make(Outcome::Wait, fmt::format("{} is under way", key));
    }
    // If every candidate is taken, this gives Impossible with an empty reason. At least one is
    // then under way, so the last line turns it into a Wait.
    Decision d = FirstOrderable(candidates, walk, {});
    if (d.Kind != Outcome::Impossible)
    {
        return d;
    }
    // A task already under way for part of its count waits for that part.
    return underWay > 0 ? Make(Outcome::Wait, fmt::format("{} is under way", key)) : d;
}

// Chooses at most one order and changes neither the queue nor the level, so it is meant to be
// asked again after each order or change.
OrderChooser::Decision OrderChooser::Next() const
{
    if (!GameManager::Inited() || !GameManager::I().IsInit() || !level::LevelTaskController::Inited())
    {
        return Make(Outcome::Wait, "the level is not built yet");
    }
    const GameManager& manager = GameManager::I();
    if (manager.GameIsEnd)
    {
        return Make(Outcome::Wait, "the level has ended");
    }
    const auto& queue = GameManager::I().InputUserHandler().Flags();
    if (static_cast<int>(queue.size()) >= OverseerController::MAX_QUEUE)
    {
        return Make(Outcome::Wait, "the queue is full");
    }
    const level::LevelTaskController& tasks = level::LevelTaskController::I();
    const auto targetOf = [&tasks](const std::string& key)
    {
        const auto& targets = tasks.TargetTasks();
        const auto it = std::find_if(targets.begin(), targets.end(),
                                     [&key](const level::Task& t) { return t.Key == key; });
        // A progress key without a target gives 0, so a count of 0 or more reads as already met
        // and the task is skipped.
        return it != targets.end() ? it->Value : 0;
    };

    Walk walk;
    std::optional<Decision> waiting;
    std::optional<Decision> stuck;
    // Passes on an Order and otherwise returns nothing, which tells the loops to go on. Only the
    // first Wait and the first Impossible are kept, so the reason reported belongs to the earliest
    // such task.
    const auto consider = [&waiting, &stuck](Decision d) -> std::optional<Decision>
    {
        if (d.Kind == Outcome::Order)
        {
            return d;
        }
        if (d.Kind == Outcome::Wait && !waiting)
        {
            waiting = std::move(d);
        }
        else if (d.Kind == Outcome::Impossible && !stuck)
        {
            stuck = std::move(d);
        }
        return std::nullopt;
    };
    // Filled beside the walk and handed over only after the loop, so take tasks do not hold back
    // each other's sources.
    std::map<Types, int> reserved;
    // Take tasks first: what they collect is kept from the other orders while their sources can
    // still bring it.
    for (const level::Task& progress : tasks.Tasks())
    {
        const auto take = std::find_if(TAKE_TASKS.begin(), TAKE_TASKS.end(),
                                       [&progress](const auto& t) { return t.first == progress.Key; });
        const int target = targetOf(progress.Key);
        if (take == TAKE_TASKS.end() || progress.Value >= target)
        {
            continue;
        }
        Decision d = TakeTaskGoal(take->second, target, walk);
        // A resource that cannot be collected is not reserved; otherwise the other tasks would
        // wait for stock that nothing brings.
        if (d.Kind != Outcome::Impossible)
        {
            reserved[take->second] = target;
        }
        if (auto order = consider(std::move(d)))
        {
            return *order;
        }
    }
    walk.Reserved = reserved;
    for (const level::Task& progress : tasks.Tasks())
    {
        const bool take = std::any_of(TAKE_TASKS.begin(), TAKE_TASKS.end(),
                                      [&progress](const auto& t) { return t.first == progress.Key; });
        const int target = targetOf(progress.Key);
        if (take || progress.Value >= target)
        {
            continue;
        }
        // Only the part still missing is asked for: with a target of 3 and 1 done, two candidates
        // under way are enough to wait.
        if (auto order = consider(ActionTaskGoal(progress.Key, target - progress.Value, walk)))
        {
            return *order;
        }
    }
    // One task that can still move on outweighs a stuck one, so Impossible is returned only when
    // no open task gave an Order or a Wait. That includes the case where no task is open.
    if (waiting)
    {
        return *waiting;
    }
    return stuck ? *stuck : Make(Outcome::Impossible, "no task is open");
}

}  // namespace game::bot
