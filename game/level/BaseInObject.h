#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"
#include "game/level/BaseCharacter.h"
#include "game/level/Graph.h"
#include "game/level/Level.h"
#include "game/level/MapObjectRoles.h"
#include "game/level/Resource.h"
#include "game/level/RouteCheck.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class World;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game::level
{

class GameManager;
class HudBar;
class ObjectFlag;

// Makes the object template "Objects/<name>" under `parent`; null for an empty or unknown name.
[[nodiscard]] engine::GameObject*
InstantiateTemplate(engine::World& world, std::string_view name, engine::Transform* parent);

// Base of every interactive object of a level: its cost, whether it may be ordered now and the
// highlight that shows it, its work points, the counters with which one order's crew waits for
// each other, and the markers the order queue and the characters show over it. It never moves a
// character and never pays anything itself.
class BaseInObject : public engine::Component, public engine::PointerHandler
{
public:
    using ResourceList = std::vector<Resource>;
    // Receives the reward of a finished work (a private copy).
    using ResourcesCallback = std::function<void(ResourceList)>;
    using ObjectHandler = std::function<void(BaseInObject&)>;
    using NodeHandler = std::function<void(NodePtr)>;

    BaseInObject() = default;
    ~BaseInObject() override = default;
    BaseInObject(const BaseInObject&) = delete;
    BaseInObject& operator=(const BaseInObject&) = delete;

    // The level-file record the object was spawned from.
    level::LayerObject LayerObject;
    // The object's key in the actions table; its last two characters are a level or variant.
    std::string KeyAction;
    // The cost of one order: Food, Stone, Wood, Gold and Gem are paid from the stock; Worker,
    // Jaison and Medea are the characters who must come.
    ResourceList RequiredResources;
    BaseCharacter::ActionStages ActionStage = BaseCharacter::ActionStages::Mine;
    // Where the interface puts the tooltip relative to the object's screen point.
    engine::Vec2 OffsetPanelsTop{0.0F, 60.0F};
    engine::Vec2 OffsetPanelsRight{60.0F, 0.0F};
    engine::Vec2 OffsetPanelsBot{0.0F, -60.0F};
    engine::Vec2 OffsetPanelsLeft{-60.0F, 0.0F};
    // Characters of the current work that have not finished yet.
    int CountStages = 1;
    // Characters that have arrived and started `Use` for the current work.
    int WaitingWorkers = 0;
    // Characters the dispatch loop has sent to the current work. A character holds its target,
    // so the way back must not hold the character.
    std::vector<engine::WeakRef<BaseCharacter>> SendedCharacters;
    // Accepted orders on the object.
    int orderCounts = 0;
    // The point a working character turns to; from the template's child of that name.
    engine::Ref<engine::GameObject> pivot;
    // Several orders may be placed on the object at once, up to `MaxMultiplyWorkers`.
    bool MultiplyWorkers = false;
    int MaxMultiplyWorkers = 0;
    // Templates of the queue flag, the checkmark and the work bar ("Objects/flag").
    std::string flagprefab;
    std::string checkmarkprefab;
    std::string workbarprefab;
    engine::Vec2 offsetWorkBar;
    // Work points are never marked occupied: any number of characters may share one.
    bool workPointsForeverFree = false;
    // Templates of one work stroke's effect and of the effect when the work is about to end.
    std::string effectUsePrefab;
    std::string effectOnEndUse;
    // The player may order the object.
    bool Clickable = true;
    // The path-graph node the object stands on.
    NodePtr Node;
    // The object may be ordered now (the torch rule); false until the first availability check.
    bool Available = false;
    // The object has a highlight overlay.
    bool CanPing = true;
    // Where characters stand to work, from the template's children of those names, in order.
    std::vector<engine::Ref<engine::GameObject>> WorkPoints;
    // One entry per work point: a character holds it.
    std::vector<bool> OccupiedPoints;

    // Raised by the pointer; created empty, so raising needs no test.
    engine::Event<BaseInObject&> OnClick;
    engine::Event<BaseInObject&> OnEnter;
    // Raised on every availability check that finds the object orderable.
    engine::Event<BaseInObject&> OnBecameAvailable;
    // The node the object stood on. The base never raises it; kinds that do keep their own list
    // and override the subscription, so a subscriber added here lands in the list they raise.
    engine::Event<NodePtr> OnDestroyed;

    // Subscriptions by subscriber key; virtual so a kind can keep its own list.
    virtual void SubscribeOnClick(ObjectHandler handler, const void* key);
    virtual void UnsubscribeOnClick(const void* key);
    virtual void SubscribeOnEnter(ObjectHandler handler, const void* key);
    virtual void UnsubscribeOnEnter(const void* key);
    virtual void SubscribeOnBecameAvailable(ObjectHandler handler, const void* key);
    virtual void UnsubscribeOnBecameAvailable(const void* key);
    virtual void SubscribeOnDestroyed(NodeHandler handler, const void* key);
    virtual void UnsubscribeOnDestroyed(const void* key);

    // The sum of the Worker, Jaison and Medea entries of the cost.
    [[nodiscard]] int CountCharacters() const;

    [[nodiscard]] int OrderCounts() const { return orderCounts; }

    void SetOrderCounts(int value) { orderCounts = value; }

    // The (x, y) of `pivot` when set, else of the object.
    [[nodiscard]] engine::Vec2 TargetPosition() const;

    // Work time passing this frame: the frame time, doubled by the level's work bonus, then x 1.1
    // while the timed work-speed bonus runs.
    [[nodiscard]] virtual float DeltaTimeWork() const;

    // Whether the object can take an order at all; kinds say no while they cannot.
    [[nodiscard]] virtual bool CanBeUsed() const { return true; }

    // The stock and the idle characters cover the cost now.
    [[nodiscard]] virtual bool EnoughResources() const;
    // The stock covers the cost and the level has the characters it names.
    [[nodiscard]] virtual bool EnoughResourcesWithCharacters() const;
    // The level has the characters the cost names.
    [[nodiscard]] virtual bool EnoughCharacters() const;

    // The work at the object, run by each arriving character; the base waits a frame and ends.
    [[nodiscard]] virtual engine::Routine Use(ResourcesCallback callback);

    // What the level core asks of a kind it does not know; every kind answers for itself, and
    // the defaults answer for a plain map object.

    // The level build has placed the object from `entry` (its node and record set): the kind takes
    // the file's links and joins the level's lists. LevelError for links the level cannot run with.
    virtual void JoinLevel(GameManager& manager, const LevelEntry& entry);
    // After the build: the gate id when the object opens a gate that is not its kind of gate.
    [[nodiscard]] virtual std::optional<std::string> MisjoinedGate(const GameManager& manager) const;

    // The roles a kind may play; none for a plain map object.
    [[nodiscard]] virtual ICamp* AsCamp() { return nullptr; }

    [[nodiscard]] virtual const ICamp* AsCamp() const { return nullptr; }

    [[nodiscard]] virtual const IBuilding* AsBuilding() const { return nullptr; }

    [[nodiscard]] virtual IPortal* AsPortal() { return nullptr; }

    [[nodiscard]] virtual const ITorch* AsTorch() const { return nullptr; }

    [[nodiscard]] virtual IProduction* AsProduction() { return nullptr; }

    [[nodiscard]] virtual const IProduction* AsProduction() const { return nullptr; }

    [[nodiscard]] virtual const IFireShrine* AsFireShrine() const { return nullptr; }

    // A harbour, which river paths leave out.
    [[nodiscard]] virtual bool IsPort() const { return false; }

    [[nodiscard]] virtual IPort* AsPort() { return nullptr; }

    // A source that yields resources by work: its highlight follows the orders on it.
    [[nodiscard]] virtual bool IsResourceSource() const { return false; }

    // Sending a crew stops its highlight.
    [[nodiscard]] virtual bool PingStopsWhenCrewSent() const { return false; }

    // It stands on a free node yet is still there (a drop point).
    [[nodiscard]] virtual bool StandsOnFreeNode() const { return false; }

    // It yields the resource now.
    [[nodiscard]] virtual bool YieldsResource(Resource::Types /*type*/) const { return false; }

    // A character working here is hidden.
    [[nodiscard]] virtual bool HidesCharacterAtWork() const { return false; }

    // A character that finished here with nothing to carry waits a moment before going home.
    [[nodiscard]] virtual bool CharacterRestsAfterWork() const { return true; }

    // A working character's animation events: a stroke of `stage` at `use`, the start and end
    // of digging, the end of the work at `position`.
    virtual void
    OnCharacterStroke(engine::Vec2 use, engine::Vec2 character, BaseCharacter::ActionStages stage);
    virtual void OnCharacterDigStart(engine::Vec2 use, engine::Vec2 character);

    virtual void OnCharacterDigEnd() {}

    virtual void OnCharacterPickup(engine::Vec2 /*position*/) {}

    // Pointer notices: a click raises `OnClick`, entering raises `OnEnter`, leaving hides the
    // interface's no-resources panel, action tooltip and need-fire tooltip.
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) final;

    // Work points.
    [[nodiscard]] bool FreePointExist() const;
    // The free work point nearest to `position` (the first of equal distances), or none; taken
    // when `occupy` unless work points are forever free.
    [[nodiscard]] engine::Ref<engine::GameObject> GetFirstFreePoint(engine::Vec2 position, bool occupy);
    // The same point as a node of its own, made on the first request and not in the level graph.
    [[nodiscard]] NodePtr GetFirstFreePointAsNode(engine::Vec2 position, bool occupy);
    [[nodiscard]] engine::Ref<engine::GameObject> GetFirstWorkPoint() const;
    void FreePoint(const engine::GameObject* workPoint);

    // Markers, made under the level's 2D canvas on first use; none when the template is missing.
    [[nodiscard]] virtual engine::Ref<engine::GameObject> Checkmark();
    [[nodiscard]] virtual engine::Ref<ObjectFlag> Flag();
    [[nodiscard]] virtual engine::Ref<HudBar> WorkBar();
    void SetFlagActivity(bool value, int number);
    void UpdateFlag(int number);
    void SetCheckmarkActivity(bool value);

    // Effects of the work.
    virtual void PlayOnEndUse();
    virtual void PlayOneShotUseEffect(engine::Vec2 positionUse, engine::Vec2 positionChar, bool checkOrder);

    // Availability and highlight.
    [[nodiscard]] engine::Routine CheckAvailable();
    void CalculateAllPossiblePaths();
    virtual void OnResourcesChanged(const ResourceList& resources);
    virtual void OnObjectDestroyed(const NodePtr& node);
    void OnBecomeAvailableFromTorch();
    void GameManagerOnResourcesChanged(const ResourceList& resources);
    void GameManagerOnObjectDestroyed(const NodePtr& node);
    virtual void CheckShouldPing();
    void StartPing();
    void StopPing();
    void PingNoResource();
    [[nodiscard]] virtual engine::Routine NoResourcePing(int pulsationCount, float pulsationSpeed);
    void StartNoPathPulsate(int pulsationCount, float pulsationSpeed);
    void StopNoPathPulsate();
    virtual void InitOverlay();

    // The highlight overlay: a child copy of the object's sprite; none for an object without one.
    [[nodiscard]] engine::Ref<engine::SpriteRenderer> Overlay() const { return m_overlay; }

    void SetOverlay(engine::Ref<engine::SpriteRenderer> value) { m_overlay = std::move(value); }

    // What the checks found, for the queue and the tests.
    [[nodiscard]] bool LastResourceExist() const { return lastResourceExist; }

    [[nodiscard]] bool LastPathExist() const { return lastPathExist; }

    [[nodiscard]] bool FirstAvailableChecked() const { return firstAvailableChecked; }

    [[nodiscard]] bool NoResourcePingRunning() const { return noResourcePing; }

    // A highlight routine is held (started or waiting for the object to become usable).
    [[nodiscard]] bool PingHeld() const { return m_pingHeld; }

    [[nodiscard]] const RouteCheck& BlockedPaths() const { return blockedPaths; }

protected:
    // Template child names resolved, overlay made, counters set, then the first availability
    // check started. Kinds that override it run it first.
    void Awake() override;
    // Unsubscribes from the level controller while it still exists.
    void OnDestroy() override;

    // The steps of the work protocol that every kind's `Use` shares. The first arrivals wait for
    // the whole crew of the order; after its own timer each character ends its part, and the one
    // that brings `CountStages` to 0 or below completes the work and resets the counters.
    [[nodiscard]] engine::Routine WaitForCrew();
    [[nodiscard]] bool FinishStage();
    void ResetWork();

    [[nodiscard]] engine::Routine Ping();
    [[nodiscard]] engine::Routine NoPathPulsate(int pulsationCount, float pulsationSpeed);

    // Instantiates a named template at a world point under `parent` (none: the scene root).
    engine::GameObject*
    SpawnEffect(const std::string& name, engine::Vec2 position, engine::Transform* parent);

    // The marker made from `templateName` under the 2D canvas at `position`, hidden.
    engine::Ref<engine::GameObject> MakeMarker(const std::string& templateName, engine::Vec2 position);
    // `bar`, made from its template at the work bar's offset on first use.
    engine::Ref<HudBar> BarMadeOnce(engine::Ref<HudBar>& bar, const std::string& templateName);

private:
    void ResolveTemplateChildren();

    // The work point nodes, parallel to `WorkPoints`.
    std::vector<NodePtr> workPointNodes;
    engine::Ref<engine::GameObject> checkmark;
    engine::Ref<engine::GameObject> flag;
    engine::Ref<HudBar> workBar;

    // The highlight overlay and the red no-path pulse.
    engine::Ref<engine::SpriteRenderer> m_overlay;
    engine::RoutineHandle noPathPulsate;
    bool m_noPathPulsateHeld = false;
    engine::RoutineHandle ping;
    bool m_pingHeld = false;

    bool lastResourceExist = false;
    bool lastPathExist = false;
    bool firstAvailableChecked = false;
    bool noResourcePing = false;
    // The routes from the characters' start to the object and the objects that stood on them at
    // the first check.
    RouteCheck blockedPaths;

public:
    // Names of the template children that `pivot` and `WorkPoints` are taken from.
    std::string PivotName;
    std::vector<std::string> WorkPointNames;
};

}  // namespace game::level
