#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/AstarAlgorithm.h"
#include "game/level/Graph.h"
#include "game/level/Level.h"
#include "game/level/LevelBonuses.h"
#include "game/level/LevelGraph.h"
#include "game/level/MapObjectRoles.h"
#include "game/level/NodeObjectMap.h"
#include "game/level/Resource.h"
#include "game/level/RouteCheck.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class RectTransform;
}  // namespace engine

namespace game::level
{

class BaseInObject;
class OverseerController;

// The level controller of a level scene, one per scene. Everything else adds to the stock, pays
// from it and learns of its changes through here; it keeps the registry of the level's map objects
// and answers the searches over it. Its members come by concern: the resource front and the
// registry here; the level build, the clock and finish and the in-level bonuses in their own files.
class GameManager final : public foundation::LocalSingletonBehaviour<GameManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "GameManager";
    using ResourceList = std::vector<Resource>;
    using ObjectRef = engine::Ref<BaseInObject>;
    using ControllerList = std::vector<engine::Ref<BuildingController>>;

    // Fields in their order of concern: the level build, the clock, the registry, the events and
    // the in-level bonuses.
    std::vector<engine::Ref<engine::GameObject>> fogObjects;
    float time = 0.0F;
    int scores = 0;
    float LevelTime = 0.0F;
    float LevelStar1 = 0.0F;
    float LevelStar2 = 0.0F;
    float LevelStar3 = 0.0F;
    int LevelNumber = 0;
    engine::Ref<engine::GameObject> Canvas2D;
    engine::Ref<engine::GameObject> CanvasUI;
    game::level::Graph Graph;
    PointNodeMap PointNodes;
    engine::Ref<BuildingController> mainTentController;
    engine::Event<float> OnTimeChanged;
    // Every registered object under its node; never shrinks: a destroyed object keeps its entry
    // until another object is registered on the node.
    NodeObjectMap Objects;
    // The objects of the level file under their ids, as the level build spawned them.
    std::map<std::string, ObjectRef, std::less<>> ObjectsOnID;
    engine::Ref<OverseerController> inputUserHandler;
    // Set from the start: the level waits for the start window (the time scale is set later).
    bool isPause = true;
    bool isFinishPanel = false;
    ControllerList PortalControllers;
    ControllerList TorchControllers;
    ControllerList PortControllers;
    ControllerList ProductionBuildsControllers;
    // The buttons and the fire shrines, in the order the level build placed them.
    std::vector<ObjectRef> ButtonObjects;
    std::vector<engine::Ref<IFireShrine>> CredenceObjects;
    // The list added and whether a character delivered it (shown over the camp).
    engine::Event<const ResourceList&, bool> OnResourcesAdded;
    // The negated cost and the object paid for (may be none).
    engine::Event<const ResourceList&, BaseInObject*> OnResourcesTaked;
    // The live stock, for reading during the call.
    engine::Event<const ResourceList&> OnResourcesChanged;
    engine::Event<bool> OnLevelWasEnd;
    engine::Event<NodePtr> OnObjectDestroyedEvent;
    engine::Event<int> OnScoreChanged;
    std::vector<NodePath> riverPaths;
    bool inited = false;
    bool AnyTorchExist = false;
    // The in-level bonuses: their charge, their run, their buttons and their events.
    LevelBonuses Bonuses;
    // The score display and the time bar's end point on the interface canvas.
    engine::Ref<engine::RectTransform> scoreRectTransform;
    engine::Ref<engine::RectTransform> timeBarPoint;
    engine::Ref<engine::GameObject> parentObjects;
    bool GameStarted = false;
    bool PanelStartClosed = false;
    bool GameIsEnd = false;
    int StartCountGems = 0;
    // The canvases as the scene names them, taken when the controller wakes.
    engine::ComponentLink<engine::GameObject> canvas2DLink;
    engine::ComponentLink<engine::GameObject> canvasUILink;

    // Set-up is complete.
    [[nodiscard]] bool IsInit() const { return inited; }

    [[nodiscard]] bool GameInited() const { return inited; }

    // Level build.

    // Turns the level record into the playable landscape: graph, every object spawned and wired,
    // building controllers, homes, start stock. LevelError for data the level cannot run with.
    void DoInit(const Level& level, int levelNumber);
    // A level object from the template its name gives, wired and placed (not registered).
    engine::GameObject& SpawnObject(const LayerObject& obj);
    // A replacement standing where `baseObject` stands, on its node (not registered).
    engine::GameObject* SpawnObject(const std::string& fullKey, BaseInObject& baseObject);
    // An object placed on a node; null when no template has that name.
    engine::GameObject* SpawnObject(const std::string& fullKey, const NodePtr& node);
    // A resource item ("wood01") dropped at `position`, on `node` or on a fresh node joined to `from`;
    // registered by node.
    engine::GameObject* SpawnObjectItem(
        Resource::Types type, int upgrade, engine::Vec2 position, const NodePtr& from, NodePtr node);
    [[nodiscard]] NodePtr GetPointNode(const std::string& pointID) const;
    [[nodiscard]] NodePath GetPointNodes(const std::vector<std::string>& pointIDs) const;
    // The common parent of everything spawned, made again when it has gone.
    [[nodiscard]] engine::GameObject& ParentObjects();
    // Adds to the score at a point of the map; a gain shows a pop-up there.
    void AddScores(engine::Vec2 position, int score);
    void CalculateRiverPaths();

    // Clock, score, stars, pause and finish.

    // Hard mode's star limits are this much shorter.
    static constexpr float HARD_MODE_SHORTER = 7.0F;
    static constexpr int MODE_NORMAL = 0;
    static constexpr int MODE_HARD = 1;
    static constexpr int MODE_RELAX = 2;

    [[nodiscard]] float PassedTime() const { return time; }

    [[nodiscard]] int Scores() const { return scores; }

    // Stores the score and raises `OnScoreChanged`.
    void SetScores(int value);

    [[nodiscard]] bool IsPause() const { return isPause; }

    // Pausing stops level time: the global time scale is 0 while paused, 1 otherwise.
    void SetIsPause(bool value);

    [[nodiscard]] bool IsFinishPanel() const { return isFinishPanel; }

    void SetIsFinishPanel(bool value) { isFinishPanel = value; }

    // The start window has closed by its OK button: the tip to tap and the panels show.
    void OnPanelStartOkClicked();
    // The player's first tap after that: the clock starts.
    void StartLevel();
    // The clock: level time passes in normal and hard mode, relax mode stands still.
    [[nodiscard]] engine::Routine TimeGhanger();
    void OnTaskComplete(const Task& task);
    // Ends the level once: stars -1 are taken from the clock, 0 to 3 as given.
    void DoFinishLevel(int stars);
    // The time score, |bar length - time| in whole seconds, flies to the score and is added there.
    void AddTimeScore();
    // A tester's finish with a chosen star count.
    void DoPassLevel(int stars);
    // The stars a finish time earns, each limit included.
    [[nodiscard]] static int StarsForTime(float passed, float star1, float star2, float star3);
    // Hard mode shortens the three limits; the bar's length never changes.
    static void ConfigureLevelTime(Level& level, int gameMode);

    // In-level bonuses: resource, speed, worker and work, each charging over its cooldown and
    // then, once spent, active for its duration. Their state is `Bonuses`; these run it.

    // Each frame until the level ends: offered bonuses charge, active ones run down.
    [[nodiscard]] engine::Routine BonusTimer();
    // Spend a full, idle bonus; the other three lose half their own cooldown of charge.
    void TryActiveResourceBonus();
    void TryActiveSpeedBonus();
    void TryActiveWorkerBonus();
    void TryActiveWorkBonus();
    // Adds `precent` per cent of its cooldown to the charge of each offered bonus.
    void AddFillBonusPrecent(float precent);
    // Tester action: every bonus fully charged.
    void FillBonuses();

    // Resources.

    // Feeds the four resource trophies (also with 0), adds to the stock, raises `OnResourcesAdded`
    // and then the stock change. `action` is true for a character's delivery.
    void AddResources(std::span<const Resource> resource, bool action);
    // Pays from the stock, raises `OnResourcesTaked` with the negated cost, then the stock change.
    void TakeResources(std::span<const Resource> resource, BaseInObject* baseObject);
    // Sets the four take tasks from the stock, then raises `OnResourcesChanged`.
    void DoResourcesChanged(bool action);
    [[nodiscard]] bool RequiredResourcesExist(std::span<const Resource> resources) const;
    [[nodiscard]] bool RequiredResourcesExistMaxCharacters(std::span<const Resource> resources) const;
    [[nodiscard]] bool RequiredCharactersExits(std::span<const Resource> resources) const;

    // Registry.

    // Registers the object under its node, replacing that node's entry.
    void AddObject(BaseInObject& obj);
    // The order queue.
    [[nodiscard]] OverseerController& InputUserHandler();
    // The building of the tent's controller when it is a camp; none without a tent.
    [[nodiscard]] ObjectRef CampObject() const;
    // What the level asks of that camp while it stands; null without one.
    [[nodiscard]] ICamp* Camp() const;
    // The object spawned from the level entry of that id, or none.
    [[nodiscard]] ObjectRef GetObject(std::string_view objectID) const;
    // The object registered on the node; std::out_of_range naming the node when it has no entry.
    [[nodiscard]] ObjectRef GetObject(const Node& node) const;
    // The objects on the given nodes in their order, nodes without an entry skipped.
    [[nodiscard]] std::vector<ObjectRef> GetObjects(std::span<const NodePtr> nodes) const;
    // The node has an entry (also when its object has been destroyed).
    [[nodiscard]] bool IsObject(const Node& node) const;
    [[nodiscard]] bool IsPort(const Node& node) const;
    // The graph seen from `start` with the registry's object nodes as they stand now; one copy is
    // shared by every caller while no link and no listed node changed.
    [[nodiscard]] std::shared_ptr<const RouteSnapshot> RouteSnapshotFrom(const NodePtr& start);

    // Searches over the registry, in its order.
    [[nodiscard]] std::vector<ObjectRef> GetObjectsOnActionKey(std::string_view actionKey) const;
    // Keys that begin with the text, ignoring letter case.
    [[nodiscard]] std::vector<ObjectRef>
    GetObjectsOnStartWithActionKey(std::string_view startWithActionKey) const;
    // Live objects that yield the resource now: a source with it in its reward (a bush only while
    // ripe), a built production building that drops it, a market that trades it.
    [[nodiscard]] std::vector<ObjectRef> GetObjectsWithResource(Resource::Types resourceType) const;
    [[nodiscard]] ObjectRef GetCredenceObject(CredenceType type) const;
    // The first live object whose lower-case name contains the lower-case part.
    [[nodiscard]] ObjectRef GetObjectOnNamePart(std::string_view namePart) const;
    // The live object with the name part nearest to `position` (the earlier of equal distances).
    [[nodiscard]] ObjectRef GetNearestObject(engine::Vec2 position, std::string_view namePart) const;
    // All of them, nearest first, equal distances in registry order.
    [[nodiscard]] std::vector<ObjectRef> GetNearestObjects(engine::Vec2 position,
                                                           std::string_view namePart) const;
    void StopNoPathPulsationAll();

    // The current building of each controller of a kind, rebuilt at every read; portals are
    // paired by name first.
    [[nodiscard]] std::vector<ObjectRef> Portals();
    [[nodiscard]] std::vector<ObjectRef> Ports() const;
    [[nodiscard]] std::vector<ObjectRef> Torchs() const;
    [[nodiscard]] std::vector<ObjectRef> ProductionBuilds() const;

    // Fire shrines.
    [[nodiscard]] bool CredenceExist(CredenceType type) const;
    [[nodiscard]] bool CredenceFired(CredenceType type) const;
    // A shrine lit or gone out frees or blocks the production buildings of its resource.
    void OnCredenceStateChanged(CredenceType type, bool isFire);

    // Torches: a lit torch makes the live objects within `radius` available (plane distance, the
    // edge included); a lit torch within 500 units of a point.
    void ActivateObjectsInPosition(engine::Vec2 pos, float radius);
    [[nodiscard]] bool TorchExistInPosition(engine::Vec2 pos) const;

    // Rivers: the node lies on a river path; the two filters of the river paths.
    [[nodiscard]] bool OnRiver(const Node& node) const;
    void ClearPortsInPath(NodePath& path) const;
    [[nodiscard]] bool PathContainsObjects(std::span<const NodePtr> path) const;

    // The handler of every object's `OnDestroyed`: raises `OnObjectDestroyedEvent`.
    void OnObjectDestroyed(const NodePtr& obj);

    // The wiring of every spawned object: parent, order handler, removal handler.
    void WireSpawned(engine::GameObject& spawned);
    [[nodiscard]] engine::Routine DelaySpawnHome(LayerObject obj, std::string objectId, Resource::Types kind);
    // Every key and button joined to its kind of gate; LevelError naming the object otherwise.
    void CheckGateLinks(const ObjectLayer& objectLayer, int levelNumber) const;
    // The gate a key or a button opens: the first joined id; LevelError when it has none, as a
    // level without it cannot be finished.
    [[nodiscard]] static std::string
    JoinedGate(const LayerObject& obj, const std::string& id, int levelNumber);

    // How far a lit torch reaches when objects ask at the start of a level with torches.
    static constexpr float TORCH_RANGE = 500.0F;

protected:
    void DoAwake() override;
    // The player's first tap once the start window has closed starts the level.
    void Update() override;

private:
    // The start window closed before this frame: the tap that closed it never starts the level.
    bool m_startTapArmed = false;

    // The shared route copies by start node, with the edit counts they were taken at.
    struct RouteSnapshotEntry
    {
        std::shared_ptr<const RouteSnapshot> Snapshot;
        std::uint64_t LinkEdits = 0;
        std::uint64_t NodeEdits = 0;
    };

    std::vector<RouteSnapshotEntry> m_routeSnapshots;
};

}  // namespace game::level
