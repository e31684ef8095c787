#pragma once

#include "engine/core/Math.h"

namespace engine
{

// One pointer notice: where on the screen (pixels from the bottom-left) and whether a finger, not
// a mouse, made it.
struct PointerEvent
{
    Vec2 Position;
    bool Touch = false;
};

// Implemented by components that take pointer notices, UI elements and world objects alike. The
// router sends each notice to the top-most target under the pointer: the nearest object, from the
// one hit upwards, that carries a handler.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}

    virtual void OnPointerExit(const PointerEvent& /*event*/) {}

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}

    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

    // A press and release on the same target.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine
