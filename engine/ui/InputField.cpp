/*
 * Keeps the text value, focus and caret of an entry field and mirrors them into the linked label
 * and placeholder. Focus opens an edit, Update feeds it with typed text and watches for the keys
 * or presses that close it, and EndEdit closes it and raises OnEndEdit. Text enters through the
 * two setters, which apply the limit, and Show brings the linked objects up to date after each
 * change.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"

#include <cmath>

namespace engine
{
namespace
{
// Drops the last code point: continuation bytes go with the byte that leads them.
void DropLastCharacter(std::string& text)
{
    while (!text.empty())
    {
        // The byte is read before it is removed. For "é" (C3 A9), A9 is a continuation byte, so
        // the loop goes on and stops after C3.
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0U) != 0x80U)
        {
            return;
        }
    }
}
}  // namespace

// Counts code points, not bytes, so a cut never splits a character. Zero or a negative limit means
// no limit. Changing the limit later does not touch text already stored.
std::string InputField::Limited(std::string text) const
{
    if (CharacterLimit <= 0)
    {
        return text;
    }
    std::u32string decoded = DecodeUtf8(text);
    if (decoded.size() <= static_cast<std::size_t>(CharacterLimit))
    {
        return text;
    }
    decoded.resize(static_cast<std::size_t>(CharacterLimit));
    std::string out;
    for (const char32_t c : decoded)
    {
        out += EncodeUtf8(c);
    }
    return out;
}

void InputField::SetText(std::string text)
{
    std::string limited = Limited(std::move(text));
    const bool changed = limited != m_text;
    m_text = std::move(limited);
    // Runs before the event, so handlers find the label already showing the new value.
    Show();
    if (changed)
    {
        OnValueChanged(m_text);
    }
}

void InputField::SetTextWithoutNotify(std::string text)
{
    m_text = Limited(std::move(text));
    Show();
}

void InputField::Focus()
{
    if (!Interactable || !IsActiveAndEnabled())
    {
        return;
    }
    m_focused = true;
    m_focusTime = world().GetClock().UnscaledTime();
    const PointerRouter* router = world().Service<PointerRouter>();
    // Remembers the press that gave the focus, so that Update does not take it for a press
    // elsewhere.
    m_focusPress = router != nullptr ? router->PressCount() : 0;
    Show();
}

void InputField::EndEdit()
{
    if (!m_focused)
    {
        return;
    }
    // Cleared before the event, so a handler that calls EndEdit again returns at once.
    m_focused = false;
    Show();
    OnEndEdit(m_text);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/)
{
    Focus();
}

void InputField::Awake()
{
    Show();
}

void InputField::OnDisable()
{
    EndEdit();
}

void InputField::Update()
{
    if (!m_focused)
    {
        return;
    }
    const PointerRouter* router = world().Service<PointerRouter>();
    if (router != nullptr && router->PressCount() != m_focusPress
        && router->LastPressTarget() != &gameObject())
    {
        EndEdit();
        return;
    }
    const Input* input = world().Service<Input>();
    if (input == nullptr)
    {
        Show();
        return;
    }
    // Typing and backspace are gathered in a copy, so one frame raises at most one OnValueChanged
    // here.
    std::string text = m_text;
    // Control characters never enter the value; line breaks end the edit through the keys.
    for (const char32_t c : DecodeUtf8(input->TextThisFrame()))
    {
        if (c >= U' ' && c != U'\x7F')
        {
            text += EncodeUtf8(c);
        }
    }
    if (input->GetKeyDown("backspace"))
    {
        DropLastCharacter(text);
    }
    SetText(std::move(text));
    if (input->GetKeyDown("return") || input->GetKeyDown("keypad enter") || input->GetKeyDown("escape"))
    {
        EndEdit();
        return;
    }
    Show();
}

void InputField::Show()
{
    // Setters may run before Awake; Awake then calls Show to catch up.
    if (!Awoken())
    {
        return;
    }
    if (engine::Text* label = TextComponent.Get(*this))
    {
        std::string shown = m_text;
        if (m_focused)
        {
            const double since = world().GetClock().UnscaledTime() - m_focusTime;
            // At 0.7 s, 0.7 / 0.5 floors to 1, which is odd, so the caret is off.
            const bool caretOn = static_cast<long long>(std::floor(since / CARET_BLINK_SECONDS)) % 2 == 0;
            shown += caretOn ? "|" : " ";
        }
        label->Content = std::move(shown);
    }
    if (GameObject* placeholder = Placeholder.Get(*this))
    {
        const bool show = m_text.empty() && !m_focused;
        if (placeholder->ActiveSelf() != show)
        {
            placeholder->SetActive(show);
        }
    }
}

}  // namespace engine
