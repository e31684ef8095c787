/*
 * Drives a character's job cycle: walk to an object, work it, carry the yield home and hand it in.
 * MoveToObject starts ReachCoroutine over a node path, OnWorkReach picks a work point,
 * WorkingCoroutine does the work, and MoveToHome leads through OnHomeReach to WalkCloseToHome,
 * which delivers the load. Target is the goal of the current walk, while cachedObject keeps the
 * worked object for animation events and the final report. Harbours and portals met on the way
 * edit the path or jump along it. SetStage keeps animator flags, stage and camp icons in step.
 */
#include "game/level/BaseCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/GameObjectExtensions.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace game::level
{

namespace
{
constexpr float AXIS_THRESHOLD = 0.25F;
constexpr float DIG_START_DELAY = 0.1F;
constexpr float HAPPY_CLOSE = 0.5F;
constexpr float HAPPY_ACCELERATION = 30.0F;
constexpr int MAX_ICON_COUNT = 3;

// Snaps a direction component to -1, 0 or 1 for the animator. Exactly 0.25 still counts as 0.
float Axis(float value)
{
    if (value < -AXIS_THRESHOLD)
    {
        return -1.0F;
    }
    return value > AXIS_THRESHOLD ? 1.0F : 0.0F;
}

engine::Ref<engine::GameObject> Child(engine::GameObject& owner, const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    engine::Transform* found = owner.transform().Find(name);
    return found != nullptr ? &found->Owner() : nullptr;
}
}  // namespace

void BaseCharacter::Awake()
{
    // The children are looked up by name once; an empty or unknown name leaves the reference null,
    // and the users of these fields check for that.
    triggerPointEffect = Child(gameObject(), triggerPointEffectName);
    shadow = Child(gameObject(), shadowName);
    boatEffect = Child(gameObject(), boatEffectName);
    if (engine::Animator* a = Animator())
    {
        a->OnAnimationEvent.Add([this](std::string_view function) { OnAnimationEvent(function); }, this);
    }
}

void BaseCharacter::Start()
{
    // Gives the first Update a real position to measure movement from.
    lastPosition = Position2D();
}

engine::Vec2 BaseCharacter::Position2D() const
{
    return transform().Position();
}

engine::Animator* BaseCharacter::Animator()
{
    // The flag, not the pointer, marks the lookup as done, so an object without an animator is not
    // searched again on each call.
    if (!animatorLooked)
    {
        animatorLooked = true;
        animator = gameObject().GetComponent<engine::Animator>();
    }
    return animator;
}

void BaseCharacter::SetBool(std::string_view name, bool value)
{
    // Flags the animator does not have are skipped, so characters with different animation sets
    // can share SetStage.
    if (engine::Animator* a = Animator(); a != nullptr && a->HasBool(name))
    {
        a->SetBool(name, value);
    }
}

// Sets the animator flags first, then stores the stage, then tells listeners and the camp, so both
// read the new value. For Working, Target must already be set, because its ActionStage picks the
// animation; with no live target the work flags stay as they were.
void BaseCharacter::SetStage(Stages value)
{
    SetBool("Run", value == Stages::InWay || value == Stages::Returning);
    if (value == Stages::Working)
    {
        if (BaseInObject* target = Target.live())
        {
            const ActionStages action = target->ActionStage;
            const auto set = [this](bool dig, bool cut, bool mine, bool build, bool attack)
            {
                SetBool("Dig", dig);
                SetBool("Cut", cut);
                SetBool("Mine", mine);
                SetBool("Build", build);
                SetBool("Attack", attack);
            };
            switch (action)
            {
                case ActionStages::Mine:
                    set(false, false, true, false, false);
                    break;
                case ActionStages::Build:
                    set(false, false, false, true, false);
                    break;
                case ActionStages::Dig:
                    set(true, false, false, false, false);
                    break;
                case ActionStages::Cut:
                    set(false, true, false, false, false);
                    break;
                case ActionStages::Attack:
                    set(false, false, false, false, true);
                    // A worker gets Mine on top of Attack; the other character types get Attack
                    // alone.
                    if (Type == Types::Worker)
                    {
                        SetBool("Mine", true);
                    }
                    break;
            }
        }
    }
    else
    {
        // Any stage other than Working ends all work animations.
        for (const char* name : {"Dig", "Cut", "Mine", "Build", "Attack"})
        {
            SetBool(name, false);
        }
    }
    stage = value;
    OnStageChandeg(*this);
    if (GameManager::Inited())
    {
        if (ICamp* camp = GameManager::I().Camp())
        {
            camp->UpdateWorkerIcons();
        }
    }
}

// The factors multiply: a speed of 2 with both bonuses active gives 2 * 2 * 1.1 = 4.4, which is
// then scaled by the Boots prize value.
float BaseCharacter::Speed() const
{
    float result = speed;
    if (GameManager::Inited() && GameManager::I().Bonuses.SpeedBonusActive)
    {
        result *= 2.0F;
    }
    result *= BonuseIsActive(GameBonusTypes::CharacterMoveSpeed) ? 1.1F : 1.0F;
    return GetSlotPrizeValue(SlotPrizeType::Boots) * result;
}

void BaseCharacter::SetBoatEquiped(bool value)
{
    boatEquiped = value;
    SetBool("Boat", value);
    // The shadow and the boat effect are exclusive: one is shown exactly when the other is hidden,
    // as far as the character has them.
    if (engine::GameObject* s = shadow.live())
    {
        s->SetActive(!value);
    }
    if (engine::GameObject* b = boatEffect.live())
    {
        b->SetActive(value);
    }
}

engine::Ref<BaseInObject> BaseCharacter::HomeOrCamp() const
{
    if (Home.alive())
    {
        return Home;
    }
    return GameManager::Inited() ? GameManager::I().CampObject() : nullptr;
}

engine::Ref<engine::GameObject> BaseCharacter::HomeWorkPoint()
{
    // The point is picked once and kept for later trips. The flag is set only when a home was
    // found, so a call without one tries again next time, whereas an empty answer from the home is
    // kept.
    if (!homeWorkPointChosen)
    {
        if (BaseInObject* home = HomeOrCamp().live())
        {
            homeWorkPointChosen = true;
            homeWorkPoint = home->GetFirstFreePoint(Position2D(), false);
        }
    }
    return homeWorkPoint;
}

engine::Ref<engine::GameObject> BaseCharacter::ResourceIcon()
{
    // Creates the icon on first need, and again after a delivery has destroyed the previous one.
    // It starts inactive and is switched on by OnGetResources; without a prefab name, manager,
    // template or library the result stays empty.
    if (!resourceIcon.alive() && !resourceIconPrefab.empty() && GameManager::Inited())
    {
        const foundation::TemplateAsset asset =
            foundation::ResourceManager::I().GetObjectPrefab(resourceIconPrefab);
        auto* templates = world().Service<engine::TemplateLibrary>();
        engine::GameObject* canvas = GameManager::I().Canvas2D.live();
        if (asset != nullptr && templates != nullptr)
        {
            engine::GameObject* icon =
                templates->Instantiate(world(), *asset, canvas != nullptr ? &canvas->transform() : nullptr);
            if (icon != nullptr)
            {
                icon->transform().SetPosition(Position2D() + offsetResourceIcon);
                icon->SetActive(false);
                resourceIcon = icon;
            }
        }
    }
    return resourceIcon;
}

// Turns the sprite and feeds the animator's direction. The side comes from the sign of X alone,
// the axes from the threshold: (0.2, 1) normalizes to about (0.196, 0.98), giving axes 0 and 1 but
// still rightScale. Straight up or down takes leftScale.
void BaseCharacter::Face(engine::Vec2 direction)
{
    dir = engine::Normalized(direction);
    dirX = Axis(dir.X);
    dirY = Axis(dir.Y);
    transform().LocalScale = dir.X > 0.0F ? rightScale : leftScale;
    if (engine::Animator* a = Animator())
    {
        a->SetFloat("SpeedX", dirX);
        a->SetFloat("SpeedY", dirY);
    }
}

void BaseCharacter::Update()
{
    // Outside the two walking stages the facing is left alone, so the direction WorkingCoroutine
    // sets towards the object holds during the work.
    if (stage != Stages::InWay && stage != Stages::Returning)
    {
        return;
    }
    const engine::Vec2 position = Position2D();
    // Facing follows the distance really covered since the last frame, so the walking routines
    // need not set it.
    Face(position - lastPosition);
    lastPosition = position;
    // Reads the field rather than ResourceIcon(), which would create an icon for a character that
    // carries nothing.
    if (engine::GameObject* icon = resourceIcon.live())
    {
        icon->transform().SetPosition(position + offsetResourceIcon);
    }
}

void BaseCharacter::MoveStep(engine::Vec2 goal)
{
    // Scaled by frame time and stopped at the goal by MoveTowards: at speed 3 and 0.02 s a step
    // covers at most 0.06 units.
    const float step = Speed() * world().GetClock().DeltaTime();
    transform().SetPosition(engine::Vec2::MoveTowards(Position2D(), goal, step));
}

void BaseCharacter::PlaySfx(std::string_view name) const
{
    foundation::AudioWrapper::I().PlaySfx(std::string(name));
}

void BaseCharacter::MoveToObject(BaseInObject& target, NodePath newPath)
{
    if (newPath.empty())
    {
        // Without a way there the character is not sent; the order keeps waiting.
        engine::log::Warning("{} has no path to {}; not sent", gameObject().Name(),
                             target.gameObject().Name());
        return;
    }
    // The old routines go first: a running ReachCoroutine indexes `path`, which is replaced next.
    // Path and Target must both be set before the new walk starts, since it reads them at once.
    StopAllRoutines();
    path = std::move(newPath);
    Target = &target;
    SetStage(Stages::InWay);
    if (LevelTaskPingController::Inited())
    {
        LevelTaskPingController& pins = LevelTaskPingController::I();
        pins.DisablePin(target);
        // The pin may sit on the building's controller instead of on the building, so both are
        // cleared.
        if (const IBuilding* building = target.AsBuilding())
        {
            if (const BuildingController* controller = building->Controller().live())
            {
                pins.DisablePin(*controller);
            }
        }
    }
    PlaySfx("worker_start_walk");
    target.SetCheckmarkActivity(true);
    StartRoutine(ReachCoroutine([this] { OnWorkReach(); }));
}

// Accepts an empty path, unlike MoveToObject: ReachCoroutine then has no nodes to visit and calls
// back at once, and WalkCloseToHome covers the distance in a straight line.
void BaseCharacter::MoveToHome(BaseInObject& target, NodePath newPath)
{
    StopAllRoutines();
    path = std::move(newPath);
    Target = &target;
    SetStage(Stages::Returning);
    StartRoutine(ReachCoroutine([this] { OnHomeReach(); }));
}

// Follows `path` node by node, then lands at a harbour target if needed and calls back. The path
// can grow or shrink during the walk, because boarding and landing insert and erase nodes, so its
// size is read afresh each time and `step` refers to the path as it currently stands.
engine::Routine BaseCharacter::ReachCoroutine(std::function<void()> callback)
{
    WalkState walk;
    const BaseInObject* target = Target.live();
    walk.TargetNode = target != nullptr ? target->Node : nullptr;
    BeginWalk(walk);
    // Node 0 is where the walk begins and BeginWalk deals with it, so the first node to head for
    // is number 1.
    std::size_t step = 1;
    while (step < path.size())
    {
        const NodePtr node = path[step];
        if (engine::Vec2::Distance(Position2D(), node->Position) >= ERROR_WALK)
        {
            MoveStep(node->Position);
            co_await engine::NextFrame();
            continue;
        }
        // Later path searches start from this node, so it is recorded before a portal or harbour
        // moves the character on.
        LastPassedNode = node;
        // At most one of the three handles a node. After a jump, a boarding or a landing the walk
        // goes on to the next node without waiting for a frame.
        if (PassPortal(walk, step) || Board(walk, step) || Land(walk, step))
        {
            ++step;
            continue;
        }
        // Comes before the index moves on, because it may insert a landing point at step + 1,
        // which must then be the next node walked to.
        LookForPort(walk, step);
        if (step + 1 >= path.size())
        {
            break;
        }
        ++step;
        MoveStep(path[step]->Position);
        co_await engine::NextFrame();
    }
    // Must precede the callback: OnWorkReach chooses a work point by the character's position,
    // which should be the one after leaving the boat.
    LandAtHarbourTarget();
    callback();
}

void BaseCharacter::LandAtHarbourTarget()
{
    // A harbour reached over the water is worked from its shore, and the next walk starts there.
    BaseInObject* target = Target.live();
    IPort* port = target != nullptr && BoatEquiped() ? target->AsPort() : nullptr;
    if (port != nullptr)
    {
        port->UnequipBoat(*this, Position2D(), nullptr);
        LastPassedNode = target->Node;
    }
}

namespace
{
// The first portal of the level on `node` other than `except`.
BaseInObject* PortalOn(const NodePtr& node, const BaseInObject* except)
{
    if (node == nullptr || !GameManager::Inited())
    {
        return nullptr;
    }
    for (const auto& portal : GameManager::I().Portals())
    {
        BaseInObject* live = portal.live();
        if (live != nullptr && live != except && live->Node == node)
        {
            return live;
        }
    }
    return nullptr;
}

// The current building of a portal's twin; none without a pair.
BaseInObject* TwinOf(BaseInObject& portal)
{
    IPortal* role = portal.AsPortal();
    const BuildingController* mirror = role != nullptr ? role->MirrorPortal().live() : nullptr;
    BaseInObject* twin = mirror != nullptr ? mirror->Building().live() : nullptr;
    // A mirror whose current building no longer acts as a portal counts as no twin.
    return twin != nullptr && twin->AsPortal() != nullptr ? twin : nullptr;
}

// The first harbour of the level on one of the nodes; the walk's target does not count.
BaseInObject* PortOn(std::initializer_list<NodePtr> nodes, const NodePtr& targetNode)
{
    if (!GameManager::Inited())
    {
        return nullptr;
    }
    for (const auto& port : GameManager::I().Ports())
    {
        BaseInObject* live = port.live();
        if (live == nullptr || live->AsPort() == nullptr || live->Node == nullptr || live->Node == targetNode)
        {
            continue;
        }
        // The harbours form the outer loop, so if two of the nodes hold one, the level's harbour
        // order decides, not the order of the nodes.
        for (const NodePtr& node : nodes)
        {
            if (node != nullptr && live->Node == node)
            {
                return live;
            }
        }
    }
    return nullptr;
}
}  // namespace

// Handles what lies at the start of the path before the first step. The harbour goes first because
// it may put a new node in front; the portal check and LastPassedNode then use that new path[0].
void BaseCharacter::BeginWalk(WalkState& walk)
{
    if (path.empty())
    {
        return;
    }
    if (!BoatEquiped())
    {
        // A walk that starts at a harbour boards from the harbour's shore.
        BaseInObject* port = PortOn({path[0], path.size() > 1 ? path[1] : nullptr}, nullptr);
        if (port != nullptr)
        {
            walk.SupposedPort = port;
            walk.WaitForPortIn = true;
            if (NodePtr point = port->GetFirstFreePointAsNode(Position2D(), false))
            {
                // With harbour node P and river nodes R1 and R2, the path P, R1, R2 becomes S, P,
                // R1, R2, where S is the shore point. Step 1 is then P, which is where Board takes
                // over.
                path.insert(path.begin(), std::move(point));
            }
        }
    }
    else
    {
        // A walk that starts on the water lands at a harbour it meets next.
        LookForPort(walk, 0);
    }
    if (BaseInObject* portal = PortalOn(path[0], nullptr))
    {
        (void)JumpThrough(walk, *portal, path.size() > 1 ? path[1] : nullptr);
    }
    LastPassedNode = path[0];
}

bool BaseCharacter::JumpThrough(WalkState& walk, BaseInObject& portal, const NodePtr& next)
{
    // Only a path that goes on to the twin runs through the portal; one that merely crosses the
    // portal's node walks on.
    IPortal* role = portal.AsPortal();
    if (role == nullptr)
    {
        return false;
    }
    BaseInObject* twin = TwinOf(portal);
    if (twin == nullptr || next == nullptr || twin->Node != next)
    {
        if (twin == nullptr)
        {
            // Reports the missing twin; the character stays where it is.
            role->Transfer(*this);
        }
        return false;
    }
    role->Transfer(*this);
    // Remembering the twin keeps PassPortal from sending the character straight back when it
    // reaches the twin's node.
    walk.LastPortal = twin;
    return true;
}

bool BaseCharacter::PassPortal(WalkState& walk, std::size_t step)
{
    const NodePtr& node = path[step];
    // A portal on the target's own node is the place to work at, not a way through.
    if (node == walk.TargetNode)
    {
        return false;
    }
    BaseInObject* portal = PortalOn(node, walk.LastPortal.live());
    if (portal == nullptr || walk.LastPortal.Is(portal))
    {
        return false;
    }
    return JumpThrough(walk, *portal, step + 1 < path.size() ? path[step + 1] : nullptr);
}

// Tells whether the path crosses the harbour towards the water: the harbour's node must still lie
// ahead, counting from `step`, and the node right after it must be on the river. A harbour at the
// very end of the path gives false.
bool BaseCharacter::LeavesOntoRiver(const WalkState& walk, std::size_t step) const
{
    const BaseInObject* port = walk.SupposedPort.live();
    if (port == nullptr || !GameManager::Inited())
    {
        return false;
    }
    const auto at = std::find(path.begin() + static_cast<std::ptrdiff_t>(step), path.end(), port->Node);
    return at != path.end() && at + 1 != path.end() && GameManager::I().OnRiver(**(at + 1));
}

// Takes the harbour's node out of the path and returns the two nodes after the current one. At
// step 1 of S, P, R1, R2, R3 the erase leaves S, R1, R2, R3, so OneAfter is R2 and Next is R3.
// With a single node left Next equals OneAfter; with none both are null.
BaseCharacter::NextNodes BaseCharacter::RemovePortNode(WalkState& walk, std::size_t step)
{
    const BaseInObject* port = walk.SupposedPort.live();
    if (port != nullptr)
    {
        const auto at = std::find(path.begin() + static_cast<std::ptrdiff_t>(step), path.end(), port->Node);
        if (at != path.end())
        {
            path.erase(at);
        }
    }
    NextNodes next;
    if (step + 1 < path.size())
    {
        next.OneAfter = path[step + 1];
    }
    next.Next = step + 2 < path.size() ? path[step + 2] : next.OneAfter;
    return next;
}

// Puts the character in a boat once a walk expecting a harbour reaches a node. True tells
// ReachCoroutine that the node is dealt with and it should move to the next one.
bool BaseCharacter::Board(WalkState& walk, std::size_t step)
{
    if (!walk.WaitForPortIn)
    {
        return false;
    }
    if (!LeavesOntoRiver(walk, step))
    {
        // The walk leaves the harbour landwards: nothing to board.
        walk.SupposedPort = nullptr;
        walk.WaitForPortIn = false;
        return false;
    }
    // Erased before the boat is given, so that the heading comes from the route beyond the harbour
    // and the harbour's node is not walked to afterwards.
    const NextNodes next = RemovePortNode(walk, step);
    BaseInObject* port = walk.SupposedPort.live();
    if (IPort* role = port != nullptr ? port->AsPort() : nullptr)
    {
        const engine::Vec2 toward = next.Next != nullptr ? next.Next->Position : port->transform().Position();
        role->EquipBoat(*this, toward, next.Next);
    }
    // Clearing both fields lets LookForPort pick up the next harbour, where the same walk may land
    // again.
    walk.SupposedPort = nullptr;
    walk.WaitForPortIn = false;
    return true;
}

// The counterpart of Board, run at the landing point that LookForPort inserted. It needs no river
// check, because WaitForPortOut is set only together with that point.
bool BaseCharacter::Land(WalkState& walk, std::size_t step)
{
    if (!walk.WaitForPortOut)
    {
        return false;
    }
    const NextNodes next = RemovePortNode(walk, step);
    BaseInObject* port = walk.SupposedPort.live();
    if (IPort* role = port != nullptr ? port->AsPort() : nullptr)
    {
        // With nothing after the harbour the character lands beside it.
        const engine::Vec2 toward =
            next.OneAfter != nullptr ? next.OneAfter->Position : port->transform().Position();
        role->UnequipBoat(*this, toward, next.Next);
    }
    walk.SupposedPort = nullptr;
    walk.WaitForPortOut = false;
    return true;
}

// Looks one node ahead for a harbour, so that the path can be changed before the character reaches
// it. One harbour is handled at a time, and one on the target's node is left to
// LandAtHarbourTarget.
void BaseCharacter::LookForPort(WalkState& walk, std::size_t step)
{
    if (walk.SupposedPort.alive() || step + 1 >= path.size())
    {
        return;
    }
    BaseInObject* port = PortOn({path[step + 1]}, walk.TargetNode);
    if (port == nullptr)
    {
        return;
    }
    walk.SupposedPort = port;
    if (BoatEquiped())
    {
        IPort* role = port->AsPort();
        NodePtr outPoint = role != nullptr ? role->GetNearOutPoint(path[step]->Position) : nullptr;
        if (outPoint == nullptr)
        {
            // A harbour without landing points (reported by the level build) is sailed past.
            walk.SupposedPort = nullptr;
            return;
        }
        // With water node W, harbour P and land node L, the path W, P, L becomes W, O, P, L, where
        // O is the landing point. Land then runs at O, removes P, and the walk continues to L.
        path.insert(path.begin() + static_cast<std::ptrdiff_t>(step) + 1, std::move(outPoint));
        walk.WaitForPortOut = true;
    }
    else
    {
        walk.WaitForPortIn = true;
    }
}

void BaseCharacter::OnWorkReach()
{
    BaseInObject* target = Target.live();
    if (target == nullptr)
    {
        // The object went while the character was on its way: home again.
        cachedObject = nullptr;
        // An empty path is fine here: MoveToHome then makes the character walk straight home.
        const engine::Ref<BaseInObject> home = HomeOrCamp();
        if (BaseInObject* h = home.live())
        {
            auto way = OverseerController::GetPathForCharacter(LastPassedNode, h->Node);
            MoveToHome(*h, way.value_or(NodePath{}));
        }
        return;
    }
    const bool isCamp = target->AsCamp() != nullptr;
    currentWorkPoint = target->GetFirstFreePoint(Position2D(), !isCamp);
    if (!currentWorkPoint.alive())
    {
        // Every point is taken: share the nearest one rather than stand idle and stall the crew
        // (with no points at all the work routine walks to the object's target position).
        float best = 0.0F;
        for (const auto& point : target->WorkPoints)
        {
            const engine::GameObject* p = point.live();
            if (p == nullptr)
            {
                continue;
            }
            const float distance = engine::Vec2::Distance(Position2D(), p->transform().Position());
            // The first live point is taken whatever its distance, because no point is held yet;
            // `best` therefore holds a real distance before it is first compared.
            if (!currentWorkPoint.alive() || distance < best)
            {
                currentWorkPoint = point;
                best = distance;
            }
        }
    }
    StartRoutine(WorkingCoroutine());
}

// Walks the last stretch to the work point, runs the object's work, then releases the point and
// sends the character home. The object may disappear while the character is still walking, in
// which case the routine simply ends.
engine::Routine BaseCharacter::WorkingCoroutine()
{
    BaseInObject* target = Target.live();
    if (target == nullptr)
    {
        co_return;
    }
    // The reference outlives the waits below and can be asked whether the object is still alive,
    // which the raw pointer cannot.
    const engine::Ref<BaseInObject> targetRef = target;
    while (true)
    {
        // Looked up anew each frame; if the point has gone, the object's target position serves
        // instead.
        const engine::GameObject* point = currentWorkPoint.live();
        const engine::Vec2 goal =
            point != nullptr ? point->transform().Position() : targetRef->TargetPosition();
        if (engine::Vec2::Distance(Position2D(), goal) <= ERROR_CLOSE_WALK)
        {
            break;
        }
        MoveStep(goal);
        co_await engine::NextFrame();
        if (!targetRef.alive())
        {
            co_return;
        }
    }
    // From here Update no longer turns the character, so the facing towards the object is set by
    // hand right after.
    SetStage(Stages::Working);
    Face(targetRef->TargetPosition() - Position2D());
    targetRef->SetCheckmarkActivity(false);
    // Set before the animation starts to send events, since their handlers act on cachedObject and
    // return without one.
    cachedObject = targetRef;
    // Taken before the work, because the pickup effect at the end is placed where the object stood
    // when work began.
    const engine::Vec2 targetPosition = targetRef->transform().Position();
    StartRoutine(OnStartBaseAnimationEvent());
    // Hidden, not deactivated: deactivating would stop this very routine.
    const bool hide =
        targetRef->HidesCharacterAtWork() && gameObject().GetComponent<engine::SpriteRenderer>() != nullptr;
    if (hide)
    {
        foundation::GameObjectExtensions::Hide<engine::SpriteRenderer>(gameObject(), true);
    }
    if (Type == Types::Worker && targetRef->ActionStage == ActionStages::Dig)
    {
        PlaySfx("worker_dig");
    }
    // The callback puts the yield into Backpack, which is what the check after the work looks at.
    const BaseInObject::ResourcesCallback reward = RewardCallback();
    co_await targetRef->Use(reward);
    if (hide)
    {
        foundation::GameObjectExtensions::Show<engine::SpriteRenderer>(gameObject(), true);
    }
    OnEndBaseAnimationEvent(targetPosition);
    if (GameManager::Inited())
    {
        OverseerController::I().RemoveMeFromOrder(*targetRef);
    }
    targetRef->FreePoint(currentWorkPoint.live());
    // With nothing to carry the character is marked FreeReady and may rest first. A loaded one
    // keeps the Working stage until MoveToHome sets Returning.
    if (Backpack.empty())
    {
        SetStage(Stages::FreeReady);
        if (targetRef->CharacterRestsAfterWork())
        {
            co_await engine::WaitSeconds(DURATION_WAIT);
        }
    }
    const engine::Ref<BaseInObject> home = HomeOrCamp();
    BaseInObject* homeObject = home.live();
    if (homeObject == nullptr)
    {
        // No home and no camp left: the load is handed in where the character stands.
        Target = nullptr;
        StartRoutine(WalkCloseToHome());
        co_return;
    }
    NodePtr start = LastPassedNode;
    if (start == nullptr)
    {
        start = targetRef->Node;
    }
    std::optional<NodePath> way = OverseerController::GetPathForCharacter(start, homeObject->Node);
    // Second attempt from the object's own node, in case the last passed node has no way home.
    if (!way && targetRef->Node != nullptr)
    {
        way = OverseerController::GetPathForCharacter(targetRef->Node, homeObject->Node);
    }
    // Without any way home the character walks straight to its home point, so the load arrives.
    MoveToHome(*homeObject, way.value_or(NodePath{}));
}

void BaseCharacter::OnHomeReach()
{
    if (!Target.alive())
    {
        Target = HomeOrCamp();
    }
    StartRoutine(WalkCloseToHome());
}

// Covers the last stretch to the home point, or to the home object when there is no point, then
// hands in the load. With neither, the goal is the character's own position, so the delivery
// happens at once.
engine::Routine BaseCharacter::WalkCloseToHome()
{
    while (true)
    {
        engine::Vec2 goal = Position2D();
        if (const engine::GameObject* point = HomeWorkPoint().live())
        {
            goal = point->transform().Position();
        }
        else if (const BaseInObject* home = HomeOrCamp().live())
        {
            goal = home->transform().Position();
        }
        if (engine::Vec2::Distance(Position2D(), goal) <= ERROR_CLOSE_WALK)
        {
            break;
        }
        MoveStep(goal);
        co_await engine::NextFrame();
    }
    // A copy, so the bonus changes what is handed in and not the backpack. With the bonus active,
    // records of 3 and 1 arrive as 4 and 2; an empty load gains nothing.
    std::vector<Resource> delivered = Backpack;
    if (GameManager::Inited())
    {
        GameManager& manager = GameManager::I();
        for (Resource& record : delivered)
        {
            if (manager.Bonuses.ResourceBonusActive)
            {
                record.Count += 1;
            }
        }
        manager.AddResources(delivered, true);
    }
    // Load and icon are cleared before the stage becomes Free, so listeners told of the change
    // find a character that carries nothing.
    Backpack.clear();
    if (engine::GameObject* icon = resourceIcon.live())
    {
        world().Destroy(*icon);
    }
    // The empty reference makes ResourceIcon build a new icon for the next load.
    resourceIcon = nullptr;
    resourceIconSprite.clear();
    SetStage(Stages::Free);
    if (GameManager::Inited())
    {
        // The object it worked, even when the work took it off the map: what it gave still
        // tells what came home.
        OverseerController::I().OnArriveHome(cachedObject.empty() ? nullptr : cachedObject.get());
    }
}

std::function<void(std::vector<Resource>)> BaseCharacter::RewardCallback()
{
    return [this](std::vector<Resource> resources) { OnGetResources(std::move(resources)); };
}

void BaseCharacter::OnGetResources(std::vector<Resource> resources)
{
    // Replaces the previous load rather than adding to it.
    Backpack = std::move(resources);
    if (Backpack.empty())
    {
        return;
    }
    const Resource& first = Backpack.front();
    // The icon shows the first record only, with one to three pieces: a count of 5 gives a name
    // ending in 03, a count of 0 one ending in 01.
    const int count = std::clamp(first.Count, 1, MAX_ICON_COUNT);
    resourceIconSprite =
        foundation::ResourceManager::ToLower(fmt::format("{}{:02}", Resource::TypeName(first.Type), count));
    if (engine::GameObject* icon = ResourceIcon().live())
    {
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>())
        {
            renderer->SetSpriteName(fmt::format("Resources/{}", resourceIconSprite));
        }
        icon->SetActive(true);
    }
}

void BaseCharacter::OnCutAnimationEvent()
{
    // The animation can send this event before any work has begun or after the object has gone;
    // neither sound nor effect is wanted then.
    if (!cachedObject.alive())
    {
        return;
    }
    PlaySfx("worker_cut");
    OnBaseOneShotAnimationEvent(cachedObject->ActionStage);
}

void BaseCharacter::OnMineAnimationEvent()
{
    if (!cachedObject.alive())
    {
        return;
    }
    PlaySfx("worker_mine");
    OnBaseOneShotAnimationEvent(cachedObject->ActionStage);
}

void BaseCharacter::OnBuildAnimationEvent()
{
    if (!cachedObject.alive())
    {
        return;
    }
    PlaySfx("worker_build");
    OnBaseOneShotAnimationEvent(cachedObject->ActionStage);
}

void BaseCharacter::OnAttackAnimatonEvent()
{
    if (!cachedObject.alive())
    {
        return;
    }
    // Picks one of the listed sounds at random. With an empty list the stroke is silent, but its
    // effect below still runs.
    if (Type == Types::Jaison && !jaisonAttacks.empty())
    {
        PlaySfx(jaisonAttacks[static_cast<std::size_t>(
            world().Rng().Range(0, static_cast<int>(jaisonAttacks.size())))]);
    }
    else if (Type == Types::Medea)
    {
        PlaySfx("medea_attack");
    }
    OnBaseOneShotAnimationEvent(cachedObject->ActionStage);
}

// Passes a stroke on to the object, with the effect point and the character's position. A
// character without the effect child gets no stroke effect, though its sound has already been
// played by the caller.
void BaseCharacter::OnBaseOneShotAnimationEvent(ActionStages needStage)
{
    engine::GameObject* point = triggerPointEffect.live();
    BaseInObject* object = cachedObject.live();
    if (point == nullptr || object == nullptr || object->ActionStage != needStage)
    {
        return;
    }
    object->OnCharacterStroke(point->transform().Position(), Position2D(), needStage);
}

engine::Routine BaseCharacter::OnStartBaseAnimationEvent()
{
    // Runs beside the work routine. The object is looked up after the delay, not before, since it
    // may have gone in the meantime.
    co_await engine::WaitSeconds(DIG_START_DELAY);
    const BaseInObject* object = cachedObject.live();
    if (object != nullptr && object->IsResourceSource() && object->ActionStage == ActionStages::Dig)
    {
        OnStartDigAnimationEvent();
    }
}

void BaseCharacter::OnStartDigAnimationEvent()
{
    BaseInObject* object = cachedObject.live();
    engine::GameObject* point = triggerPointEffect.live();
    // Checked again here because the animation event can call this directly, without the tests of
    // OnStartBaseAnimationEvent.
    if (object != nullptr && point != nullptr && object->ActionStage == ActionStages::Dig)
    {
        object->OnCharacterDigStart(point->transform().Position(), Position2D());
    }
}

void BaseCharacter::OnEndDigAnimationEvent()
{
    BaseInObject* object = cachedObject.live();
    if (object != nullptr && object->ActionStage == ActionStages::Dig)
    {
        object->OnCharacterDigEnd();
    }
}

// Closes the visual side of the work for resource sources: a dig is ended first, then the pickup
// is shown at the position saved before the work. An object that has gone gets neither.
void BaseCharacter::OnEndBaseAnimationEvent(engine::Vec2 position)
{
    BaseInObject* object = cachedObject.live();
    if (object == nullptr || !object->IsResourceSource())
    {
        return;
    }
    if (object->ActionStage == ActionStages::Dig)
    {
        OnEndDigAnimationEvent();
    }
    object->OnCharacterPickup(position);
}

// The names must match the animation's event names letter for letter, including the spelling of
// OnAttackAnimatonEvent; unknown names are ignored.
void BaseCharacter::OnAnimationEvent(std::string_view function)
{
    if (function == "OnCutAnimationEvent")
    {
        OnCutAnimationEvent();
    }
    else if (function == "OnMineAnimationEvent")
    {
        OnMineAnimationEvent();
    }
    else if (function == "OnBuildAnimationEvent")
    {
        OnBuildAnimationEvent();
    }
    else if (function == "OnAttackAnimatonEvent")
    {
        OnAttackAnimatonEvent();
    }
    else if (function == "OnStartDigAnimationEvent")
    {
        OnStartDigAnimationEvent();
    }
    else if (function == "OnEndDigAnimationEvent")
    {
        OnEndDigAnimationEvent();
    }
}

// Stops all routines, including the IERealese that calls it, which is why that one returns right
// afterwards. The Ready stage clears the run and work flags before Happy is set.
void BaseCharacter::BeHappy()
{
    StopAllRoutines();
    SetStage(Stages::Ready);
    if (engine::Animator* a = Animator())
    {
        a->SetBool("Happy", true);
    }
}

void BaseCharacter::Release()
{
    StartRoutine(IERealese());
}

engine::Routine BaseCharacter::IERealese()
{
    engine::Ref<engine::GameObject> point;
    if (GameManager::Inited())
    {
        if (ICamp* camp = GameManager::I().Camp())
        {
            point = camp->GetHappyPoint();
        }
    }
    float stepLength = 0.0F;
    // InWay switches on the run animation and lets Update face the character along its movement.
    SetStage(Stages::InWay);
    while (true)
    {
        const engine::GameObject* goal = point.live();
        // Without a manager, a camp or a point the character celebrates where it stands.
        if (goal == nullptr
            || engine::Vec2::Distance(Position2D(), goal->transform().Position()) <= HAPPY_CLOSE)
        {
            BeHappy();
            co_return;
        }
        transform().SetPosition(
            engine::Vec2::MoveTowards(Position2D(), goal->transform().Position(), stepLength));
        // The step itself grows, so the character speeds up: at 0.02 s a frame the steps are 0,
        // 0.6, 1.2 and so on. Speed() plays no part here.
        stepLength += HAPPY_ACCELERATION * world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace game::level
