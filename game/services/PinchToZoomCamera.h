#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ComponentLink.h"

#include <span>

namespace engine
{
class Camera;
}  // namespace engine

namespace game::services
{

// Phases of a touch, numbered as platforms number them.
enum class TouchPhase
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4
};

// One finger in a frame: screen pixels from the bottom-left corner, and its movement since the
// last frame.
struct Touch
{
    TouchPhase Phase = TouchPhase::Began;
    engine::Vec2 Position;
    engine::Vec2 DeltaPosition;
};

// A touch camera on an orthographic camera: two fingers (or the mouse wheel) zoom between two
// sizes, one finger drags the view and a quick swipe makes it glide. The camera's centre stays
// inside the widest view around where the camera started.
class PinchToZoomCamera final : public engine::Component
{
public:
    // Wheel steps stand in for pinching on a desktop: pixels of pinch per step.
    static constexpr float WHEEL_PINCH_PIXELS = 40.0F;

    engine::ComponentLink<engine::Camera> _camera;
    float _zoomOutMin = 450.0F;
    float _zoomOutMax = 768.0F;
    float _scrollSpeed = 200.0F;
    float _zoomSpeed = 0.8F;
    float Duration = 0.08F;
    engine::ComponentLink<engine::GameObject> _shadowObject;
    float MaxSwipeDetectTime = 0.15F;
    float SwipeTime = 0.9F;
    float MinSwipeDistance = 30.0F;

    void SetZoomPause(bool value) { _isPaused = value; }

    // Bounds of the camera's centre for its current size; moves the camera into them.
    void CalculateCameraBounds();
    // Makes the size smaller by `zoomScale`, within the limits.
    void Zoom(float zoomScale);
    void SwipeGesture(const Touch& finger);
    // Moves the camera against a finger's movement (a zero offset only clamps it).
    void MoveCamera(engine::Vec2 cameraOffset);
    [[nodiscard]] engine::Vec2 GetNewPosition(engine::Vec2 startTouch, engine::Vec2 secondTouch) const;
    [[nodiscard]] engine::Vec2 GetNewNegativePosition(engine::Vec2 startTouch,
                                                      engine::Vec2 secondTouch) const;

    // One frame of touches, as Update reads them from the input.
    void HandleTouches(std::span<const Touch> touches);

    [[nodiscard]] float MinX() const { return _minX; }

    [[nodiscard]] float MaxX() const { return _maxX; }

    [[nodiscard]] float MinY() const { return _minY; }

    [[nodiscard]] float MaxY() const { return _maxY; }

    [[nodiscard]] bool IsGliding() const { return m_motion.Active && m_motion.Glide; }

    // Width over height of the view; taken from the screen at start.
    float Aspect = 0.0F;

protected:
    void Start() override;
    void Update() override;

private:
    struct Motion
    {
        bool Active = false;
        bool Glide = false;
        engine::Vec2 From;
        engine::Vec2 To;
        float Seconds = 0.0F;
        float Elapsed = 0.0F;
    };

    [[nodiscard]] engine::Vec2 Clamp(engine::Vec2 position) const;
    [[nodiscard]] engine::Vec2 CameraPosition() const;
    void SetCameraPosition(engine::Vec2 position);
    void StepMotion(float deltaTime);
    void ReadInput();

    bool _hasShadowObject = false;
    bool _isPaused = false;
    engine::Vec2 _center;
    engine::Vec2 _maxCameraMinXY;
    engine::Vec2 _maxCameraMaxXY;
    float _maxCameraHeight = 0.0F;
    float _maxCameraWidth = 0.0F;
    float _minX = 0.0F;
    float _maxX = 0.0F;
    float _minY = 0.0F;
    float _maxY = 0.0F;
    double SwipeStartTime = 0.0;
    engine::Vec2 SwipeStartPosition;
    Motion m_motion;
    // The mouse stands in for one finger: where it was last frame, and whether it was held.
    engine::Vec2 m_lastPointer;
    bool m_pointerWasHeld = false;
    engine::Camera* m_cam = nullptr;
};

}  // namespace game::services
