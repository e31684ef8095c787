/*
 * Shows the player why an object cannot be reached. OnPathBlocked takes the way that ignores
 * obstacles, removes the previous drawing and hands the way to BuildBlockedPath, which walks it in
 * small steps and has PlaceNopePath put down the dots. The dots collect in nopePaths, a list
 * shared with the NoPathController routines that animate and later remove them, so old dots and
 * routines must be cleared before new ones begin.
 */
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/OverseerController.h"

namespace game::level
{

namespace
{
// The drawing from the camp starts this far out, clear of the camp's picture.
constexpr float CAMP_OFFSET = 50.0F;
constexpr float DOT_SCALE = 0.8F;
// This and the next value fill the green and blue channels, with red fixed at 1: 1.0 gives white,
// 0.15 a strong red.
constexpr float WHITE = 1.0F;
constexpr float RED = 0.15F;
constexpr float DRAW_STEP = 1.0F;
constexpr int PULSE_COUNT = 2;
constexpr float PULSE_SPEED = 3.5F;
constexpr float GROW_SPEED = 1.0F;
constexpr float SHRINK_SPEED = 0.7F;
constexpr float DOTS_LIFETIME = 3.0F;

// The portal standing on the node, paired with another; none when no such portal stands there
// or it is the one last jumped through.
GameManager::ObjectRef PairedPortalAt(const NodePtr& node, const GameManager::ObjectRef& lastJump)
{
    for (const auto& portalRef : GameManager::I().Portals())
    {
        BaseInObject* portal = portalRef.live();
        // Leaving out the portal last landed on keeps the exit of a jump from being read as the
        // entrance of another one back.
        if (portal == nullptr || portal->Node != node || lastJump.Is(portal))
        {
            continue;
        }
        const BuildingController* mirror = portal->AsPortal()->MirrorPortal().live();
        BaseInObject* paired = mirror != nullptr ? mirror->Building().live() : nullptr;
        return paired != nullptr && paired->AsPortal() != nullptr ? GameManager::ObjectRef(paired)
                                                                  : GameManager::ObjectRef();
    }
    return {};
}
}  // namespace

void OverseerController::OnPathBlocked(const NodePtr& a, const NodePtr& b, BaseInObject& obj)
{
    PlaySfx("no_enough_resources");
    const NodePath way = GetPathWithoutBlock(a, b);
    if (GameManager::Inited())
    {
        GameManager::I().StopNoPathPulsationAll();
    }
    // Emptied in place, since the dot routines hold the same list.
    NoPathController::ClearDots(*nopePaths);
    if (!way.empty())
    {
        BuildBlockedPath(way);
    }
    OnPathBlockedEvent(obj);
}

void OverseerController::PlaceNopePath(engine::Vec2 point, float t)
{
    if (nopePathPrefab.empty())
    {
        return;
    }
    auto* templates = world().Service<engine::TemplateLibrary>();
    const foundation::TemplateAsset asset = foundation::ResourceManager::I().GetObjectPrefab(nopePathPrefab);
    if (templates == nullptr || asset == nullptr)
    {
        return;
    }
    engine::GameObject* canvas = GameManager::I().Canvas2D.live();
    engine::GameObject* dot =
        templates->Instantiate(world(), *asset, canvas != nullptr ? &canvas->transform() : nullptr);
    if (dot == nullptr)
    {
        return;
    }
    dot->transform().LocalRotation = 0.0F;
    dot->transform().LocalScale = {DOT_SCALE, DOT_SCALE};
    PlaceAtWorldPoint(*dot, point);
    if (auto* image = dot->GetComponent<engine::Image>())
    {
        image->Tint = engine::Color{1.0F, t, t, 1.0F};
    }
    nopePaths->emplace_back(dot);
}

void OverseerController::BuildBlockedPath(const NodePath& path)
{
    if (path.empty())
    {
        return;
    }
    GameManager& manager = GameManager::I();
    const GameManager::ObjectRef camp = manager.CampObject();
    engine::Vec2 point = path[0]->Position;
    if (camp.alive() && camp->Node == path[0] && path.size() > 1)
    {
        // MoveTowards does not pass its target, so a neighbour nearer than the offset simply
        // becomes the starting point.
        point = engine::Vec2::MoveTowards(point, path[1]->Position, CAMP_OFFSET);
    }
    engine::Vec2 lastDot = point;
    // Four nodes give the stretches 0-1 and 1-2, and 2-3 is left out. The empty path was refused
    // above, or the unsigned size minus one would wrap round.
    std::size_t step = 0;
    GameManager::ObjectRef teleportedTo;
    bool white = true;
    // The stretch into the ordered object itself is never drawn.
    while (step + 1 < path.size() - 1)
    {
        const float t = white ? WHITE : RED;
        const engine::Vec2 next = path[step + 1]->Position;
        // The point advances by 1 and drops a dot once it is 12 or more from the last, with the
        // default gap: a straight 30 units gets dots at 12 and 24. The remaining 6 carry over to
        // the next stretch.
        do
        {
            point = engine::Vec2::MoveTowards(point, next, DRAW_STEP);
            if (engine::Vec2::Distance(point, lastDot) >= offsetNopePaths)
            {
                PlaceNopePath(point, t);
                lastDot = point;
            }
        } while (engine::Vec2::Distance(point, next) >= DRAW_STEP);
        ++step;
        if (const auto paired = PairedPortalAt(path[step], teleportedTo); paired.alive())
        {
            // No dots across the jump between a pair of portals.
            teleportedTo = paired;
            // The loop condition guarantees that a node follows this one.
            point = path[step + 1]->Position;
        }
        // Takes effect from the next stretch, so the dots leading up to the first obstacle stay
        // white.
        if (manager.IsObject(*path[step]) && !path[step]->IsFree)
        {
            white = false;
        }
    }
    for (const auto& objectRef : manager.GetObjects(path))
    {
        BaseInObject* obj = objectRef.live();
        if (obj == nullptr || obj->Node == path.back() || camp.Is(obj)
            || !obj->gameObject().ActiveInHierarchy() || obj->Node == nullptr || obj->Node->IsFree)
        {
            continue;
        }
        obj->StartNoPathPulsate(PULSE_COUNT, PULSE_SPEED);
    }
    if (NoPathController* dots = noPathController.live())
    {
        // A removal timer left from an earlier tap would otherwise clear the new dots too soon.
        dots->StopAllRoutines();
        dots->StartRoutine(dots->NoPathWorker(nopePaths, GROW_SPEED, SHRINK_SPEED));
        dots->StartRoutine(dots->DestroyPath(nopePaths, DOTS_LIFETIME));
    }
}

}  // namespace game::level
