/*
 * Collects input between frames and turns it into the state that stays fixed for one frame. The
 * Queue methods append or add up, and BeginFrame empties the queues, rebuilds the per-frame key
 * sets and values, and returns the pointer entries. Held keys and the held pointer carry over from
 * frame to frame, so BeginFrame must run once per frame.
 */
#include "engine/input/Input.h"

#include <cctype>

namespace engine
{

void Input::QueuePointer(PointerInput input)
{
    m_queuedPointer.push_back(input);
}

void Input::QueueKey(std::string_view name, bool down)
{
    m_queuedKeys.push_back({KeyName(name), down});
}

void Input::QueueText(std::string_view utf8)
{
    m_queuedText += utf8;
}

void Input::QueueWheel(float steps)
{
    m_queuedWheel += steps;
}

void Input::QueuePinch(float pixels)
{
    m_queuedPinch += pixels;
}

void Input::PressAt(Vec2 screen)
{
    // All three land in one frame, after which GetPointerDown is true but PointerHeld is already
    // false.
    QueuePointer({PointerAction::Move, screen, false});
    QueuePointer({PointerAction::Down, screen, false});
    QueuePointer({PointerAction::Up, screen, false});
}

void Input::Key(std::string_view name)
{
    QueueKey(name, true);
    QueueKey(name, false);
}

void Input::Text(std::string utf8)
{
    QueueText(utf8);
}

std::vector<PointerInput> Input::BeginFrame()
{
    m_down.clear();
    m_up.clear();
    for (const KeyChange& change : m_queuedKeys)
    {
        if (change.Down)
        {
            // Key repeat reports a held key again; only the first press counts as down.
            if (m_held.insert(change.Name).second)
            {
                m_down.insert(change.Name);
            }
        }
        else if (m_held.erase(change.Name) > 0)
        {
            // A release counts only for a key known to be held, so a stray one is ignored.
            m_up.insert(change.Name);
        }
    }
    m_queuedKeys.clear();
    m_frameText = std::move(m_queuedText);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    m_queuedText.clear();
    m_frameWheel = m_queuedWheel;
    m_queuedWheel = 0.0F;
    m_framePinch = m_queuedPinch;
    m_queuedPinch = 0.0F;
    std::vector<PointerInput> pointer = std::move(m_queuedPointer);
    m_queuedPointer.clear();
    m_pointerDown = false;
    for (const PointerInput& p : pointer)
    {
        // The last entry sets the position; without entries the earlier one stays.
        m_pointer = p.Position;
        if (p.Action == PointerAction::Down)
        {
            m_pointerHeld = true;
            m_pointerDown = true;
        }
        else if (p.Action == PointerAction::Up)
        {
            m_pointerHeld = false;
        }
    }
    return pointer;
}

bool Input::GetKey(std::string_view name) const
{
    // A key pressed and released within one frame has already left m_held, so m_down is asked too
    // and the tap still reads as pressed.
    return m_held.contains(KeyName(name)) || m_down.contains(KeyName(name));
}

bool Input::GetKeyDown(std::string_view name) const
{
    return m_down.contains(KeyName(name));
}

bool Input::GetKeyUp(std::string_view name) const
{
    return m_up.contains(KeyName(name));
}

std::string Input::KeyName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace engine
