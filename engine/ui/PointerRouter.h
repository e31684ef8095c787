#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{

class World;

// Sends pointer notices (enter, exit, down, up, click) to the top-most target under the pointer.
// UI elements that take the pointer come first, front canvas first, and block what lies under
// them; then world objects by their hit rectangles, the one painted in front winning.
class PointerRouter
{
public:
    struct Hit
    {
        GameObject* Object = nullptr;
        bool Ui = false;
    };

    // What a screen point hits, without sending anything.
    [[nodiscard]] Hit HitTest(World& world, Vec2 screen) const;
    // The object that takes the notices for a hit: the nearest from it upwards that carries an
    // enabled handler; null when none does (a UI hit still blocks the world).
    [[nodiscard]] static GameObject* TargetOf(GameObject* hit);

    // Sends the notices for a frame's pointer happenings, in order.
    void Route(World& world, const std::vector<PointerInput>& inputs);

    // A screen point at the centre of an object's UI rectangle or hit rectangle; nothing when the
    // object has neither or is not shown.
    [[nodiscard]] std::optional<Vec2> ScreenPointOf(World& world, const GameObject& object) const;

    [[nodiscard]] GameObject* Hovered() const { return m_hovered.live(); }

    [[nodiscard]] GameObject* Pressed() const { return m_pressed.live(); }

    // Presses routed so far, and the target of the latest one (null when it hit nothing that
    // takes the pointer), so a control can tell a press elsewhere even when it was released in
    // the same frame.
    [[nodiscard]] std::uint64_t PressCount() const { return m_pressCount; }

    [[nodiscard]] GameObject* LastPressTarget() const { return m_lastPress.live(); }

private:
    using Notice = void (PointerHandler::*)(const PointerEvent&);

    static void Send(GameObject* target, Notice notice, const PointerEvent& event);
    void Hover(GameObject* target, const PointerEvent& event);

    // The router lives for the whole run: what it last saw must not keep a destroyed object.
    WeakRef<GameObject> m_hovered;
    WeakRef<GameObject> m_pressed;
    WeakRef<GameObject> m_lastPress;
    std::uint64_t m_pressCount = 0;
};

}  // namespace engine
