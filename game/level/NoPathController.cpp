/*
 * Pulses the dots of a blocked way, removes them after a delay and places markers on the map. The
 * pulse and the removal share one list, and emptying it is what ends a running pulse.
 */
#include "game/level/NoPathController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game::level
{

namespace
{
// Adds `delta` to the scale of every dot; the first dot's new x scale.
float Resize(NoPathController::DotList& path, float delta)
{
    for (const auto& dot : path)
    {
        if (engine::GameObject* live = dot.live())
        {
            engine::Transform& t = live->transform();
            t.LocalScale = {t.LocalScale.X + delta, t.LocalScale.Y + delta};
        }
    }
    // `front` needs a non-empty list, so callers check for that before each call.
    const engine::GameObject* first = path.front().get();
    return first != nullptr ? first->transform().LocalScale.X : 0.0F;
}
}  // namespace

engine::Routine
NoPathController::NoPathWorker(std::shared_ptr<DotList> path, float growSpeed, float shrinkSpeed)
{
    if (path->empty())
    {
        co_return;
    }
    float size = 0.8F;
    do
    {
        // The speed is scale per second: at 2, a frame of 0.05 s adds 0.1.
        size = Resize(*path, growSpeed * world().GetClock().DeltaTime());
        co_await engine::NextFrame();
        // The list may have been emptied during the wait, so it is checked before the next resize.
        if (path->empty())
        {
            co_return;
        }
    } while (size < 1.0F);
    while (size > 0.0F)
    {
        size = Resize(*path, -shrinkSpeed * world().GetClock().DeltaTime());
        co_await engine::NextFrame();
        if (path->empty())
        {
            co_return;
        }
    }
}

engine::Routine NoPathController::DestroyPath(std::shared_ptr<DotList> path, float delay)
{
    co_await engine::WaitSeconds(delay);
    ClearDots(*path);
}

void PlaceAtWorldPoint(engine::GameObject& marker, engine::Vec2 point)
{
    engine::Transform& t = marker.transform();
    t.SetPosition(point);
    auto* rect = marker.GetComponent<engine::RectTransform>();
    if (rect == nullptr || rect->ParentRect() == nullptr)
    {
        return;
    }
    // The layout places the element from its anchors: shift its anchored position by what the
    // layout would move it.
    const engine::Vec2 wanted = t.LocalPosition;
    // `Apply` overwrites the local position, hence the copy taken before it. If x 30 is wanted and
    // the layout gives 10, an anchored x of 5 becomes 25.
    rect->Apply();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (wanted - t.LocalPosition));
}

void NoPathController::ClearDots(DotList& path)
{
    for (const auto& dot : path)
    {
        if (engine::GameObject* live = dot.live())
        {
            live->world().Destroy(*live);
        }
    }
    path.clear();
}

}  // namespace game::level
