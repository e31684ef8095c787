#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/AstarAlgorithm.h"
#include "game/level/Graph.h"
#include "game/level/Resource.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class GameObject;
}  // namespace engine

namespace game::level
{

class BaseInObject;

// A worker, Jason or Medea: the only things that move on a level. The camp creates it; the
// dispatcher hands it an object and a path; it walks there, runs the object's work, carries the
// reward home and hands it to the stock.
class BaseCharacter : public engine::Component
{
public:
    enum class Types
    {
        Worker = 0,
        Jaison = 1,
        Medea = 2,
    };

    enum class Stages
    {
        Ready = 0,
        InWay = 1,
        Working = 2,
        Returning = 3,
        Free = 4,
        FreeReady = 5,
    };

    // The work animation a map object asks for.
    enum class ActionStages
    {
        Mine = 0,
        Build = 1,
        Dig = 2,
        Cut = 3,
        Attack = 4,
    };

    // How close a work or home point must be; how close a path node counts as reached; how long
    // an empty-handed character waits before it walks home.
    static constexpr float ERROR_CLOSE_WALK = 1.0F;
    static constexpr float ERROR_WALK = 10.0F;
    static constexpr float DURATION_WAIT = 2.0F;

    // The camp's decorative walkers.
    bool IsFake = false;
    Types Type = Types::Worker;
    // Base walking speed in world units per second.
    float speed = 5.0F;
    std::string resourceIconPrefab;
    engine::Vec2 offsetResourceIcon;
    // Template child names: the work-effect point, the shadow and the boat.
    std::string triggerPointEffectName;
    std::string shadowName;
    std::string boatEffectName;
    engine::Vec2 leftScale{-1.0F, 1.0F};
    engine::Vec2 rightScale{1.0F, 1.0F};
    std::vector<std::string> jaisonAttacks{"jason_attack01", "jason_attack02", "jason_attack03"};

    // The load carried home.
    std::vector<Resource> Backpack;
    // The walk under way.
    NodePath path;
    // Where the walk under way goes: the object going out, the home coming back.
    engine::Ref<BaseInObject> Target;
    // The camp for workers, the hero's home object for Jason and Medea.
    engine::Ref<BaseInObject> Home;
    // Where the next walk starts.
    NodePtr LastPassedNode;
    // Raised after every stage change.
    engine::Event<BaseCharacter&> OnStageChandeg;

    [[nodiscard]] virtual Stages Stage() const { return stage; }

    // Drives the animator, stores, raises `OnStageChandeg`, has the camp redraw its heads.
    virtual void SetStage(Stages value);

    // This frame's walking speed: the bonuses and the boots applied.
    [[nodiscard]] float Speed() const;

    [[nodiscard]] bool BoatEquiped() const { return boatEquiped; }

    void SetBoatEquiped(bool value);
    [[nodiscard]] engine::Animator* Animator();
    // The home's free work point nearest at first use, kept; none when the home has none.
    [[nodiscard]] engine::Ref<engine::GameObject> HomeWorkPoint();

    [[nodiscard]] engine::Ref<BaseInObject> CachedObject() const { return cachedObject; }

    // The load icon, made on demand under the level's 2D canvas; none without a template.
    [[nodiscard]] virtual engine::Ref<engine::GameObject> ResourceIcon();

    // The sprite name the load icon shows ("wood03"), empty while none.
    [[nodiscard]] const std::string& ResourceIconSprite() const { return resourceIconSprite; }

    [[nodiscard]] engine::Vec2 Dir() const { return dir; }

    [[nodiscard]] float DirX() const { return dirX; }

    [[nodiscard]] float DirY() const { return dirY; }

    // Starts a walk to work at `target`. A character without a path is not sent: it stays as it is.
    void MoveToObject(BaseInObject& target, NodePath newPath);
    // Starts a walk home.
    void MoveToHome(BaseInObject& target, NodePath newPath);
    void BeHappy();
    // The release walk to one of the camp's happy points.
    void Release();
    // The reward callback handed to the object's work.
    void OnGetResources(std::vector<Resource> resources);

    // Animation events of the work clips.
    void OnCutAnimationEvent();
    void OnMineAnimationEvent();
    void OnBuildAnimationEvent();
    void OnAttackAnimatonEvent();
    void OnStartDigAnimationEvent();
    void OnEndDigAnimationEvent();
    // Dispatches an animator event by its function name; unknown names are ignored.
    void OnAnimationEvent(std::string_view function);

    // One movement step towards `goal` on the scaled clock; lands on it when nearer.
    void MoveStep(engine::Vec2 goal);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What one walk keeps besides its path: the portal last come out of, and the harbour where it
    // is about to board or land.
    struct WalkState
    {
        NodePtr TargetNode;
        engine::Ref<BaseInObject> LastPortal;
        engine::Ref<BaseInObject> SupposedPort;
        bool WaitForPortIn = false;
        bool WaitForPortOut = false;
    };

    // The nodes after a harbour's node taken out of the path: the one right after the step, and
    // the one after that (the one right after when there is none).
    struct NextNodes
    {
        NodePtr OneAfter;
        NodePtr Next;
    };

    [[nodiscard]] engine::Routine ReachCoroutine(std::function<void()> callback);
    // The walk's first frame: boarding from a harbour it starts at, a portal it starts on.
    void BeginWalk(WalkState& walk);
    // The branches of a reached node; true when the node moved the character on at once.
    [[nodiscard]] bool PassPortal(WalkState& walk, std::size_t step);
    [[nodiscard]] bool Board(WalkState& walk, std::size_t step);
    [[nodiscard]] bool Land(WalkState& walk, std::size_t step);
    // A harbour on the next node: the character will board there, or land at its nearest
    // landing node when in a boat.
    void LookForPort(WalkState& walk, std::size_t step);
    // The node after the harbour's node on the path lies on a river.
    [[nodiscard]] bool LeavesOntoRiver(const WalkState& walk, std::size_t step) const;
    // A walk that ends in a boat at a harbour to work at lands on its shore.
    void LandAtHarbourTarget();
    [[nodiscard]] bool JumpThrough(WalkState& walk, BaseInObject& portal, const NodePtr& next);
    [[nodiscard]] NextNodes RemovePortNode(WalkState& walk, std::size_t step);
    [[nodiscard]] std::function<void(std::vector<Resource>)> RewardCallback();
    void OnWorkReach();
    [[nodiscard]] engine::Routine WorkingCoroutine();
    void OnHomeReach();
    [[nodiscard]] engine::Routine WalkCloseToHome();
    void OnBaseOneShotAnimationEvent(ActionStages needStage);
    [[nodiscard]] engine::Routine OnStartBaseAnimationEvent();
    void OnEndBaseAnimationEvent(engine::Vec2 position);
    [[nodiscard]] engine::Routine IERealese();
    void SetBool(std::string_view name, bool value);
    void Face(engine::Vec2 direction);
    void PlaySfx(std::string_view name) const;
    [[nodiscard]] engine::Vec2 Position2D() const;
    // The camp for workers without a home; the level's camp in any case as a last resort.
    [[nodiscard]] engine::Ref<BaseInObject> HomeOrCamp() const;

    Stages stage = Stages::Ready;
    engine::Animator* animator = nullptr;
    bool animatorLooked = false;
    engine::Vec2 lastPosition;
    engine::Vec2 dir;
    float dirX = 0.0F;
    float dirY = 0.0F;
    engine::Ref<engine::GameObject> resourceIcon;
    std::string resourceIconSprite;
    engine::Ref<engine::GameObject> triggerPointEffect;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> boatEffect;
    bool boatEquiped = false;
    engine::Ref<engine::GameObject> homeWorkPoint;
    bool homeWorkPointChosen = false;
    engine::Ref<engine::GameObject> currentWorkPoint;
    engine::Ref<BaseInObject> cachedObject;
};

}  // namespace game::level
