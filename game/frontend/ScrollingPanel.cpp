/*
 * Scrolls the map camera by dragging or by arrows, and drifts clouds over the map. ScrollingPanel
 * notes the pointer and camera positions at the press and places the camera from them while the
 * drag lasts; the arrows only set scrolling flags on the map manager. CloudController takes clouds
 * from the object pool, and each CloudObject drifts while it fades in, idles and fades out, then
 * raises OnFadeOut so that the controller can return it to the pool.
 */
#include "game/frontend/ScrollingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/UIRaycastUtils.h"
#include "game/frontend/MapManager.h"

#include <algorithm>
#include <cmath>

namespace game::frontend
{

namespace
{
MapManager* Map()
{
    return MapManager::Inited() ? &MapManager::I() : nullptr;
}

void SetLayerBelow(engine::GameObject& root, int layer)
{
    root.SetLayer(layer);
    for (engine::Transform* child : root.transform().Children())
    {
        SetLayerBelow(child->Owner(), layer);
    }
}
}  // namespace

void ScrollingPanel::Start()
{
    for (auto& link : dragLayerRoots)
    {
        if (engine::GameObject* root = link.Get(*this))
        {
            SetLayerBelow(*root, dragLayer);
        }
    }
}

// Only sideways travel counts, as the map scrolls only sideways. With a dragBorder of 10 and a
// press at x 200, a release at 208 or 210 is still a click, and one at 215 is a drag.
bool ScrollingPanel::CanClickAt(float pointerX) const
{
    return std::fabs(pointerX - downPosition.X) <= dragBorder;
}

bool ScrollingPanel::CanClickLevel() const
{
    const auto* input = world().Service<engine::Input>();
    // A press and release within one frame (a quick click, a touchpad tap) reaches the level
    // button before this panel saw the press: it cannot have been a drag.
    return input == nullptr || input->GetPointerDown() || CanClickAt(input->PointerPosition().X);
}

void ScrollingPanel::Update()
{
    const auto* input = world().Service<engine::Input>();
    MapManager* map = Map();
    engine::Transform* camera = map != nullptr ? map->CameraTransform() : nullptr;
    if (input == nullptr || camera == nullptr)
    {
        return;
    }
    const bool held = input->PointerHeld();
    // Worked out before m_wasHeld is overwritten. The pointer-down test catches a press and
    // release within one frame, which m_wasHeld alone would miss.
    const bool released = (m_wasHeld || input->GetPointerDown()) && !held;
    m_wasHeld = held;
    if (input->GetPointerDown())
    {
        std::vector<engine::Canvas*> targets;
        for (auto& link : canvases)
        {
            targets.push_back(link.Get(*this));
        }
        // A drag begins only when the press hits one of the listed canvases; otherwise the earlier
        // press position stays.
        if (foundation::UIRaycastUtils::I().Raycast(input->PointerPosition(), mask, targets, false))
        {
            isDrag = true;
            downPosition = input->PointerPosition();
            downCameraPosition = camera->Position();
        }
    }
    // Handled after the press, so a tap within one frame still records its position for CanClickAt
    // but leaves no drag running.
    if (released)
    {
        isDrag = false;
        return;
    }
    if (!isDrag)
    {
        return;
    }
    // Screen pixels to world units of the map: the camera shows twice its size from top to bottom.
    const auto* view = camera->Owner().GetComponent<engine::Camera>();
    const float screenHeight = engine::ScreenSize(world()).Y;
    const float k =
        view != nullptr && screenHeight > 0.0F ? 2.0F * view->OrthographicSize / screenHeight : 1.0F;
    // Measured from the press and not from the last frame, so errors do not add up. With an
    // OrthographicSize of 5 and a screen 1000 pixels high, k is 0.01, and a drag of 200 pixels to
    // the right puts the camera 2 units left of where it started.
    pos = downCameraPosition - (input->PointerPosition() - downPosition) * k;
    // Only x is used. The clamp needs a minimum that does not exceed the maximum.
    map->PlaceCamera(std::clamp(pos.X, map->MinCameraPosX(), map->MaxCameraPosX()));
    map->SaveCameraPos();
}

void MapArrowScrolling::SetIsActive(bool value)
{
    isActive = value;
    UpdateState();
}

void MapArrowScrolling::SetIsPressed(bool value)
{
    isPressed = value;
    UpdateState();
}

void MapArrowScrolling::UpdateState()
{
    if (auto* image = GetComponent<engine::Image>())
    {
        // Pressed wins over active, and active over normal.
        image->SetSpriteName(isPressed ? arrowPressed : (isActive ? arrowActive : arrowNormal));
    }
}

void MapArrowScrolling::SetScrolling(bool held)
{
    if (MapManager* map = Map())
    {
        (right ? map->IsRightScrolling : map->IsLeftScrolling) = held;
    }
}

void MapArrowScrolling::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    SetIsActive(true);
}

void MapArrowScrolling::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    SetIsActive(false);
    // Leaving ends the press as well, so the map stops scrolling even while the button is held.
    // Coming back lights the arrow, but scrolling needs a new press.
    SetIsPressed(false);
    SetScrolling(false);
}

void MapArrowScrolling::OnPointerDown(const engine::PointerEvent& /*event*/)
{
    SetIsPressed(true);
    SetScrolling(true);
}

void MapArrowScrolling::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    SetIsPressed(false);
    SetScrolling(false);
}

engine::Image* CloudObject::Image()
{
    return GetComponent<engine::Image>();
}

void CloudObject::OnDisable()
{
    StopAllRoutines();
}

void CloudObject::SetAlpha(float alpha)
{
    if (engine::Image* image = Image())
    {
        image->Tint = {1.0F, 1.0F, 1.0F, alpha};
    }
}

void CloudObject::StartMove()
{
    // IEMove has no end of its own, so without this stop a second call would leave two drifts
    // running and double the cloud's speed.
    StopAllRoutines();
    StartRoutine(IEStartMove());
}

void CloudObject::FadeIn()
{
    // This stops the drift too, so a cloud faded in this way stands still.
    StopAllRoutines();
    StartRoutine(IEFadeIn(speedFadeIn));
}

void CloudObject::FadeOut()
{
    StopAllRoutines();
    StartRoutine(IEFadeOut(speedFadeOut));
}

engine::Routine CloudObject::IEStartMove()
{
    if (engine::Image* image = Image())
    {
        image->Tint = {0.0F, 0.0F, 0.0F, 0.0F};
    }
    // The drift runs beside the rest of this routine, while the fade in, the idle time and the
    // fade out follow one another.
    StartRoutine(IEMove());
    const engine::RoutineHandle fadeIn = StartRoutine(IEFadeIn(speedFadeIn));
    co_await engine::WaitRoutine(fadeIn);
    const float idle = world().Rng().Range(minTimeIdle, maxTimeIdle);
    co_await engine::WaitSeconds(idle);
    const engine::RoutineHandle fadeOut = StartRoutine(IEFadeOut(speedFadeOut));
    co_await engine::WaitRoutine(fadeOut);
}

engine::Routine CloudObject::IEMove()
{
    // Per frame by the fixed step, as the clouds have always drifted.
    for (;;)
    {
        transform().LocalPosition.X += moveSpeed * world().GetClock().FixedDeltaTime;
        co_await engine::NextFrame();
    }
}

engine::Routine CloudObject::IEFadeIn(float speed)
{
    float alpha = 0.0F;
    SetAlpha(alpha);
    while (alpha < maxAlpha)
    {
        alpha += speed * world().GetClock().FixedDeltaTime;
        // Capped so that the last step does not overshoot. With a maxAlpha of 0.5, a speed of 1
        // and a fixed step of 0.02, the fade takes about 25 frames, whatever the frame rate.
        SetAlpha(std::min(alpha, maxAlpha));
        co_await engine::NextFrame();
    }
    SetAlpha(maxAlpha);
}

engine::Routine CloudObject::IEFadeOut(float speed)
{
    gameObject().SetActive(true);
    float alpha = maxAlpha;
    SetAlpha(alpha);
    while (alpha > 0.0F)
    {
        alpha -= speed * world().GetClock().FixedDeltaTime;
        SetAlpha(std::max(alpha, 0.0F));
        co_await engine::NextFrame();
    }
    SetAlpha(0.0F);
    // Raised last, because the listener may hand this cloud back to the pool, after which it must
    // not be touched here.
    OnFadeOut(*this);
}

namespace map
{

void CloudController::Awake()
{
    StartRoutine(Worker());
}

engine::Routine CloudController::Worker()
{
    for (;;)
    {
        // Adds at most one cloud per frame, until maxCloudsSameTime are in use.
        if (static_cast<int>(usedClouds.size()) < maxCloudsSameTime && !cloudTemplateIDs.empty())
        {
            // The last listed kind is never drawn; with one or two kinds it is always the first.
            const int count = static_cast<int>(cloudTemplateIDs.size()) - 1;
            const int kind = count > 0 ? world().Rng().Range(0, count) : 0;
            engine::GameObject* holder = parent.Get(*this);
            engine::GameObject* cloud =
                foundation::ObjectPool::I().GetItem(cloudTemplateIDs[static_cast<std::size_t>(kind)],
                                                    holder != nullptr ? &holder->transform() : nullptr);
            auto* mover = cloud != nullptr ? cloud->GetComponent<CloudObject>() : nullptr;
            if (mover != nullptr)
            {
                usedClouds.emplace_back(cloud);
                // Added at each use and taken off again in OnFadeOut, so a cloud that comes back
                // from the pool does not gather handlers.
                mover->OnFadeOut.Add([this](CloudObject& done) { OnFadeOut(done); }, this);
                const float x = world().Rng().Range(minOffsetSpawn.X, maxOffsetSpawn.X);
                const float y = world().Rng().Range(minOffsetSpawn.Y, maxOffsetSpawn.Y);
                cloud->transform().LocalPosition = {x, y};
                mover->StartMove();
            }
        }
        co_await engine::NextFrame();
    }
}

void CloudController::OnFadeOut(CloudObject& cloud)
{
    cloud.OnFadeOut.RemoveLast(this);
    engine::GameObject* object = &cloud.gameObject();
    // Leaving the list is what makes room for Worker to bring in another cloud.
    std::erase_if(usedClouds,
                  [object](const engine::Ref<engine::GameObject>& used) { return used.Is(object); });
    foundation::ObjectPool::I().FreeItem(object);
}

}  // namespace map

}  // namespace game::frontend
