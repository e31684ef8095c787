/*
 * Moves and zooms an orthographic camera by touch, keeping its view inside the widest view around
 * where it started. Each frame first advances the running motion, then turns pointer, wheel and
 * pinch input into touches; one touch drags or swipes, two zoom. Drags and swipes fill the single
 * m_motion instead of moving the camera directly, so a new one replaces the old. Start must run
 * first, as it finds the camera and sets the limits that targets are clamped to.
 */
#include "game/services/PinchToZoomCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::services
{

namespace
{

// The view's aspect when no screen tells it.
constexpr float DEFAULT_ASPECT = 16.0F / 9.0F;

[[nodiscard]] float OutQuint(float t)
{
    // Fast at first and slow at the end: at t 0.5 rest is 0.5 and the result 0.96875.
    const float rest = 1.0F - t;
    return 1.0F - rest * rest * rest * rest * rest;
}

}  // namespace

void PinchToZoomCamera::Start()
{
    _hasShadowObject = _shadowObject.Get(*this) != nullptr;
    m_cam = _camera.Get(*this);
    if (m_cam == nullptr)
    {
        m_cam = gameObject().GetComponent<engine::Camera>();
    }
    if (m_cam == nullptr)
    {
        // Without a camera there is nothing to steer, so the component removes itself and leaves
        // the limits unset.
        world().Destroy(*this);
        return;
    }
    if (Aspect <= 0.0F)
    {
        const engine::Vec2 screen = engine::ScreenSize(world());
        Aspect = screen.Y > 0.0F ? screen.X / screen.Y : DEFAULT_ASPECT;
    }
    // An orthographic size is half the view's height. With _zoomOutMax 5 and Aspect 2 the widest
    // view is 20 by 10, reaching 10 and 5 from the centre.
    const float h = _zoomOutMax;
    _maxCameraHeight = 2.0F * h;
    _maxCameraWidth = _maxCameraHeight * Aspect;
    _center = CameraPosition();
    _maxCameraMinXY = _center - engine::Vec2{h * Aspect, h};
    _maxCameraMaxXY = _center + engine::Vec2{h * Aspect, h};
    m_lastPointer = {};
    CalculateCameraBounds();
}

void PinchToZoomCamera::CalculateCameraBounds()
{
    if (m_cam == nullptr)
    {
        return;
    }
    // The centre may travel as far as keeps the current view inside the widest view around the
    // start; a view at least as wide as that one is held at the start.
    const float size = m_cam->OrthographicSize;
    // With _zoomOutMax 5, Aspect 2 and a size of 3, X has 10 - 6 = 4 of room and Y 5 - 3 = 2.
    // Stopping at 0 keeps each minimum at or below its maximum, which std::clamp requires.
    const float roomX = std::max(0.0F, (_maxCameraMaxXY.X - _center.X) - size * Aspect);
    const float roomY = std::max(0.0F, (_maxCameraMaxXY.Y - _center.Y) - size);
    _minX = _center.X - roomX;
    _maxX = _center.X + roomX;
    _minY = _center.Y - roomY;
    _maxY = _center.Y + roomY;
    SetCameraPosition(Clamp(CameraPosition()));
}

void PinchToZoomCamera::Zoom(float zoomScale)
{
    if (m_cam == nullptr)
    {
        return;
    }
    m_cam->OrthographicSize = std::clamp(m_cam->OrthographicSize - zoomScale, _zoomOutMin, _zoomOutMax);
    CalculateCameraBounds();
}

void PinchToZoomCamera::SwipeGesture(const Touch& finger)
{
    const double now = world().GetClock().Time();
    switch (finger.Phase)
    {
        case TouchPhase::Began:
            SwipeStartTime = now;
            SwipeStartPosition = finger.Position;
            // A new touch stops a glide where it is.
            if (m_motion.Glide)
            {
                m_motion = {};
            }
            break;
        case TouchPhase::Moved:
            // Movement counts as a drag only after the swipe time has passed; before that the
            // touch may still become a swipe, decided at its end.
            if (now - SwipeStartTime > MaxSwipeDetectTime)
            {
                MoveCamera(finger.DeltaPosition);
            }
            break;
        case TouchPhase::Ended:
            if (now - SwipeStartTime < MaxSwipeDetectTime
                && engine::Vec2::Distance(SwipeStartPosition, finger.Position) > MinSwipeDistance)
            {
                m_motion.Active = true;
                m_motion.Glide = true;
                m_motion.From = CameraPosition();
                m_motion.To = GetNewNegativePosition(SwipeStartPosition, finger.Position);
                m_motion.Seconds = SwipeTime;
                m_motion.Elapsed = 0.0F;
            }
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void PinchToZoomCamera::MoveCamera(engine::Vec2 cameraOffset)
{
    if (m_cam == nullptr)
    {
        return;
    }
    const float k = std::max((m_cam->OrthographicSize + _scrollSpeed) * 0.01F, 2.0F);
    const engine::Vec2 target = Clamp(CameraPosition() - cameraOffset * k);
    // A step this small only clamps the position and leaves m_motion alone, which StepMotion
    // relies on during a glide.
    if (cameraOffset.X * cameraOffset.X + cameraOffset.Y * cameraOffset.Y < 1e-10F)
    {
        SetCameraPosition(target);
        return;
    }
    // The newest drag step replaces a running one (and a glide).
    m_motion.Active = true;
    m_motion.Glide = false;
    m_motion.From = CameraPosition();
    m_motion.To = target;
    m_motion.Seconds = Duration;
    m_motion.Elapsed = 0.0F;
}

engine::Vec2 PinchToZoomCamera::GetNewPosition(engine::Vec2 startTouch, engine::Vec2 secondTouch) const
{
    return Clamp(CameraPosition() + (startTouch - secondTouch));
}

engine::Vec2 PinchToZoomCamera::GetNewNegativePosition(engine::Vec2 startTouch,
                                                       engine::Vec2 secondTouch) const
{
    return Clamp(CameraPosition() - (startTouch - secondTouch));
}

void PinchToZoomCamera::HandleTouches(std::span<const Touch> touches)
{
    if (_hasShadowObject)
    {
        const engine::GameObject* shadow = _shadowObject.Get(*this);
        // The shadow object decides the pause anew at each call; without one at Start, _isPaused
        // keeps whatever value it was given.
        _isPaused = shadow != nullptr && shadow->ActiveInHierarchy();
    }
    if (_isPaused || m_cam == nullptr)
    {
        return;
    }
    if (touches.size() == 1)
    {
        SwipeGesture(touches[0]);
    }
    else if (touches.size() >= 2)
    {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        const float now = engine::Vec2::Distance(a.Position, b.Position);
        // Subtracting each delta gives last frame's positions. Fingers 80 apart then and 100 now
        // pass 20 times _zoomSpeed to Zoom.
        const float before =
            engine::Vec2::Distance(a.Position - a.DeltaPosition, b.Position - b.DeltaPosition);
        Zoom((now - before) * _zoomSpeed);
    }
}

void PinchToZoomCamera::Update()
{
    // A motion begun by this frame's input takes its first step next frame. A running motion also
    // goes on while input is paused.
    StepMotion(world().GetClock().DeltaTime());
    ReadInput();
}

void PinchToZoomCamera::StepMotion(float deltaTime)
{
    if (!m_motion.Active)
    {
        return;
    }
    m_motion.Elapsed += deltaTime;
    // A duration of 0 or less finishes in one step and avoids dividing by zero.
    const float t = m_motion.Seconds > 0.0F ? std::min(1.0F, m_motion.Elapsed / m_motion.Seconds) : 1.0F;
    const float eased = m_motion.Glide ? OutQuint(t) : t;
    SetCameraPosition(m_motion.From + (m_motion.To - m_motion.From) * eased);
    if (m_motion.Glide)
    {
        // Puts the glide back within limits that a zoom may have narrowed since it began.
        MoveCamera({});
    }
    if (t >= 1.0F)
    {
        m_motion = {};
    }
}

void PinchToZoomCamera::ReadInput()
{
    const auto* input = world().Service<engine::Input>();
    if (input == nullptr)
    {
        return;
    }
    std::vector<Touch> touches;
    const float pinch = input->PinchThisFrame() + input->WheelThisFrame() * WHEEL_PINCH_PIXELS;
    if (pinch != 0.0F)
    {
        // Two fingers about the pointer whose distance grew by `pinch` since the last frame.
        const engine::Vec2 at = input->PointerPosition();
        // For a pinch of 10 each finger sits WHEEL_PINCH_PIXELS + 15 from the pointer and came
        // from 5 nearer, so the distance grew by 10. The abs term keeps the fingers from crossing
        // on a negative pinch.
        const engine::Vec2 half{WHEEL_PINCH_PIXELS + std::abs(pinch) + pinch * 0.5F, 0.0F};
        const engine::Vec2 moved{pinch * 0.5F, 0.0F};
        touches.push_back({TouchPhase::Moved, at + half, moved});
        touches.push_back({TouchPhase::Moved, at - half, moved * -1.0F});
        HandleTouches(touches);
        // Kept current so the next single touch doesn't jump by the way covered during the pinch.
        m_lastPointer = at;
        return;
    }
    // The primary pointer (the mouse, or a finger) is the single touch.
    const bool held = input->PointerHeld();
    const engine::Vec2 at = input->PointerPosition();
    // The frame of the release still counts, or Ended would never be sent and no swipe recognised.
    if (held || m_pointerWasHeld)
    {
        TouchPhase phase = TouchPhase::Moved;
        if (held && !m_pointerWasHeld)
        {
            phase = TouchPhase::Began;
        }
        else if (!held)
        {
            phase = TouchPhase::Ended;
        }
        else if (at == m_lastPointer)
        {
            phase = TouchPhase::Stationary;
        }
        // The first touch has no delta, since m_lastPointer dates from before the press.
        touches.push_back({phase, at, phase == TouchPhase::Began ? engine::Vec2{} : at - m_lastPointer});
        HandleTouches(touches);
    }
    m_pointerWasHeld = held;
    m_lastPointer = at;
}

engine::Vec2 PinchToZoomCamera::Clamp(engine::Vec2 position) const
{
    return {std::clamp(position.X, _minX, _maxX), std::clamp(position.Y, _minY, _maxY)};
}

engine::Vec2 PinchToZoomCamera::CameraPosition() const
{
    return m_cam != nullptr ? m_cam->transform().Position() : engine::Vec2{};
}

void PinchToZoomCamera::SetCameraPosition(engine::Vec2 position)
{
    if (m_cam != nullptr)
    {
        m_cam->transform().SetPosition(position);
    }
}

}  // namespace game::services
