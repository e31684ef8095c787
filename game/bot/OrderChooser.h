#pragma once

#include "engine/core/Ref.h"
#include "game/level/Graph.h"
#include "game/level/Resource.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::level
{
class BaseInObject;
}  // namespace game::level

namespace game::bot
{

using ObjectRef = engine::Ref<level::BaseInObject>;

class OrderChooser;

// How the chooser treats one kind of map object. The chooser asks the rules from the last added
// to the first and takes the first that handles the object; the base rule handles every object.
//
// A new object kind adds its own rule beside the built-in ones in `OrderChooser`'s constructor (or
// with `AddRule` on a chooser of its own, as tests do), overriding only what differs for it:
// - `Advances`: which tasks an order of it brings closer (a building counts the level it reaches);
// - `Yields`: what one finished order of it brings home, so it is ordered when the stock lacks a
//   resource (a production building, a market);
// - `Prerequisites`: what must be ordered before it can be (the altar's offering); the chooser
//   resolves those first, each through its own rule. What the level file joins to an object (a
//   gate's key, the buttons of a button gate) needs no rule: the chooser orders it first by itself;
// - `Orderable`: whether the order queue would take a tap on it now, beyond the common checks
//   (an enemy while it sleeps, an altar while it burns).
class ObjectRule
{
public:
    ObjectRule() = default;
    virtual ~ObjectRule() = default;
    ObjectRule(const ObjectRule&) = delete;
    ObjectRule& operator=(const ObjectRule&) = delete;

    // The rule speaks for the object; usually a test of its kind.
    [[nodiscard]] virtual bool Handles(const level::BaseInObject& obj) const = 0;
    // One order of the object counts for the task `taskKey`.
    [[nodiscard]] virtual bool Advances(const level::BaseInObject& obj, std::string_view taskKey) const;
    // How many of `type` one finished order brings home.
    [[nodiscard]] virtual int Yields(const level::BaseInObject& obj, level::Resource::Types type) const;
    // Objects to order before this one; empty when it can be ordered itself.
    [[nodiscard]] virtual std::vector<ObjectRef> Prerequisites(const level::BaseInObject& obj,
                                                               const OrderChooser& chooser) const;
    // A tap on it now would be taken, as far as the kind is concerned.
    [[nodiscard]] virtual bool Orderable(const level::BaseInObject& obj) const;
};

// The plain rule for every object: its action key is the task it counts for, its reward is what it
// yields.
class BaseObjectRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
};

// Buildings: an upgrade to level L counts for the key of level L, and a task for a higher level of
// the same kind is brought closer by every upgrade on the way.
class BuildingRule : public ObjectRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const level::BaseInObject& obj, std::string_view taskKey) const override;
    [[nodiscard]] bool Orderable(const level::BaseInObject& obj) const override;
};

// The camp counts an upgrade for the level it leaves: raising tent 1 to 2 counts for tent 01.
class CampRule : public BuildingRule
{
public:
    [[nodiscard]] bool Handles(const level::BaseInObject& obj) const override;
    [[nodiscard]] bool Advances(const level::BaseInObject& obj, std::string_view taskKey) const override;
};

// What the bot should do next in the running level, worked out from the tasks, the stock and the
// registry of map objects, the way a player would:
// - order what advances an open task (a source of a resource a take task still lacks, the object
//   of an action task);
// - when an order's cost is short of a resource, order sources that yield it first;
// - when the way from the camp or a hero's home is blocked, clear the first obstacle on it first;
// - when an object takes no order yet, order first what the level file joins to it (its key);
// - keep a resource that an open take task still collects from being spent elsewhere while the
//   task can still be met by its sources;
// - never choose an object the queue would refuse, nor one it refused lately (`Refused`).
// It only reads the level; the caller taps the chosen object.
class OrderChooser
{
public:
    // Why nothing can be ordered now.
    enum class Outcome
    {
        Order,
        // Something under way will make progress: wait for it.
        Wait,
        // Nothing can advance this goal.
        Impossible,
    };

    struct Decision
    {
        Outcome Kind = Outcome::Impossible;
        ObjectRef Object;
        std::string Reason;
    };

    OrderChooser();

    // The rule added last is asked first.
    void AddRule(std::unique_ptr<ObjectRule> rule);
    [[nodiscard]] const ObjectRule& RuleFor(const level::BaseInObject& obj) const;

    // The next object to tap. `Order` with the object; otherwise `Wait` while something under way
    // advances a task, or `Impossible` with the reason of the first open task.
    [[nodiscard]] Decision Next() const;

    // The queue refused a tap on the object: it is not chosen again until `Forgive`.
    void Refused(const level::BaseInObject& obj);

    // The level changed in a way that may let refused taps through (a stock change, an object gone).
    void Forgive() { m_refused.clear(); }

    // Queries the rules use.
    [[nodiscard]] static int StockOf(level::Resource::Types type);
    // What the orders under way and the loads on the way home will still add.
    [[nodiscard]] int Incoming(level::Resource::Types type) const;
    // The nodes the characters that the cost names start from; none for a character the level lacks.
    [[nodiscard]] static std::vector<level::NodePtr> StartNodes(const level::BaseInObject& obj);
    // The first live object that stands in the way from a start node to the object, or none.
    [[nodiscard]] static ObjectRef Blocker(const level::BaseInObject& obj);
    [[nodiscard]] static bool Reachable(const level::BaseInObject& obj);
    // Live objects that the level file joins to this one (their join list names its id).
    [[nodiscard]] static std::vector<ObjectRef> JoinedTo(const level::BaseInObject& obj);
    // Live objects yielding the resource, nearest to the camp first.
    [[nodiscard]] std::vector<ObjectRef> SourcesOf(level::Resource::Types type) const;
    // The object waits in the queue or is being worked and takes no further order.
    [[nodiscard]] static bool Taken(const level::BaseInObject& obj);

private:
    struct Walk
    {
        std::set<const level::BaseInObject*> Visited;
        // Resources an open take task keeps, with its target; costs that would eat into them wait.
        std::map<level::Resource::Types, int> Reserved;
        int Depth = 0;
    };

    // Another of `candidates` with the object's key and first join is under way.
    [[nodiscard]] static bool PartnerUnderWay(const level::BaseInObject& obj,
                                              const std::vector<ObjectRef>& candidates);
    [[nodiscard]] Decision Resolve(const ObjectRef& ref, Walk& walk) const;
    // The first of `candidates` not under way that can be ordered; else the first that waits; else
    // the last reason one cannot be, or `reason`.
    [[nodiscard]] Decision
    FirstOrderable(const std::vector<ObjectRef>& candidates, Walk& walk, std::string reason) const;
    [[nodiscard]] Decision ResolveSupply(level::Resource::Types type, Walk& walk) const;
    [[nodiscard]] Decision TakeTaskGoal(level::Resource::Types type, int target, Walk& walk) const;
    [[nodiscard]] Decision ActionTaskGoal(const std::string& key, int missing, Walk& walk) const;

    std::vector<std::unique_ptr<ObjectRule>> m_rules;
    std::set<const level::BaseInObject*> m_refused;
};

}  // namespace game::bot
