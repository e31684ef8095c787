#pragma once

#include "engine/core/Math.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class PointerAction
{
    Move,
    Down,
    Up
};

// One pointer happening as a backend reports it: screen pixels from the bottom-left corner.
struct PointerInput
{
    PointerAction Action = PointerAction::Move;
    Vec2 Position;
    bool Touch = false;
};

// The player's input as the game reads it in a frame: keys by lower-case name ("escape",
// "space", "return", "a", "f1", "left"), text typed, and the pointer. Backends queue what happens
// between frames; the headless backend's injected input queues the same way. The queue is taken
// when a frame begins.
class Input
{
public:
    void QueuePointer(PointerInput input);
    void QueueKey(std::string_view name, bool down);
    void QueueText(std::string_view utf8);
    // Wheel steps, positive away from the player.
    void QueueWheel(float steps);
    // A two-finger pinch: pixels the fingers moved apart (negative: together).
    void QueuePinch(float pixels);

    // Injected input: a press and release at a screen point, a key tapped, text typed.
    void PressAt(Vec2 screen);
    void Key(std::string_view name);
    void Text(std::string utf8);

    // Starts a frame: applies the queue and returns the frame's pointer happenings in order.
    [[nodiscard]] std::vector<PointerInput> BeginFrame();

    [[nodiscard]] bool GetKey(std::string_view name) const;
    [[nodiscard]] bool GetKeyDown(std::string_view name) const;
    [[nodiscard]] bool GetKeyUp(std::string_view name) const;

    // UTF-8 typed since the last frame.
    [[nodiscard]] const std::string& TextThisFrame() const { return m_frameText; }

    [[nodiscard]] Vec2 PointerPosition() const { return m_pointer; }

    // Wheel steps since the last frame.
    [[nodiscard]] float WheelThisFrame() const { return m_frameWheel; }

    // Pinch pixels since the last frame.
    [[nodiscard]] float PinchThisFrame() const { return m_framePinch; }

    [[nodiscard]] bool PointerHeld() const { return m_pointerHeld; }

    // The primary pointer button (or a touch) went down in this frame.
    [[nodiscard]] bool GetPointerDown() const { return m_pointerDown; }

    // Normalises a key name: lower case, as the game names keys.
    [[nodiscard]] static std::string KeyName(std::string_view name);

private:
    struct KeyChange
    {
        std::string Name;
        bool Down;
    };

    std::vector<PointerInput> m_queuedPointer;
    std::vector<KeyChange> m_queuedKeys;
    std::string m_queuedText;
    float m_queuedWheel = 0.0F;
    float m_frameWheel = 0.0F;
    float m_queuedPinch = 0.0F;
    float m_framePinch = 0.0F;

    std::set<std::string, std::less<>> m_held;
    std::set<std::string, std::less<>> m_down;
    std::set<std::string, std::less<>> m_up;
    std::string m_frameText;
    Vec2 m_pointer;
    bool m_pointerHeld = false;
    bool m_pointerDown = false;
};

}  // namespace engine
