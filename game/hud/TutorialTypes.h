#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::hud
{

// Where an arrow stands relative to its target; the arrow points back at the target.
enum class ArrowSide
{
    Top = 0,
    Right = 1,
    Bot = 2,
    Left = 3,
    RightTop = 4,
    RightBot = 5,
    LeftTop = 6,
    LeftBot = 7,
};

// A point with the third coordinate the arrows keep: 0 beside a target, the target's own
// otherwise.
struct ArrowPoint
{
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;

    [[nodiscard]] engine::Vec2 XY() const { return {X, Y}; }

    friend bool operator==(const ArrowPoint&, const ArrowPoint&) = default;
};

// A scripted tutorial of one level, as the tutorial manager runs it.
class ITutorial
{
public:
    virtual ~ITutorial() = default;
    [[nodiscard]] virtual bool IsOn() const = 0;
    virtual void Launch() = 0;
    virtual void StartObserveEvent(const std::string& nameEvent) = 0;
    virtual void StopObserveEvent(const std::string& nameEvent) = 0;
    virtual void StopAllObserveEvents() = 0;
    virtual void StopTutorial() = 0;
    // Shows a world arrow pointing at a map position; returns the arrow's object.
    virtual engine::GameObject*
    MoveArrow(ArrowPoint position, ArrowSide side, float distance, float moveDistance) = 0;
};

}  // namespace game::hud
