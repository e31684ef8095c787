#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace engine
{

// A one-line text entry: a click focuses it while interactable; while focused the text typed
// each frame is added (up to `CharacterLimit` characters, 0 for no limit), backspace takes the
// last character away, return or escape ends the edit, and so does a press anywhere else. The
// linked text shows the value with a blinking caret while focused; the linked placeholder is
// shown while the value is empty and the field is not focused.
class InputField final : public Component, public PointerHandler
{
public:
    static constexpr float CARET_BLINK_SECONDS = 0.5F;

    bool Interactable = true;
    int CharacterLimit = 0;
    ComponentLink<engine::Text> TextComponent;
    ComponentLink<GameObject> Placeholder;

    // Raised with the new value whenever it changes, by typing or by SetText.
    Event<const std::string&> OnValueChanged;
    // Raised with the value when an edit ends.
    Event<const std::string&> OnEndEdit;

    [[nodiscard]] const std::string& GetText() const { return m_text; }

    // Cut to the limit.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    [[nodiscard]] bool IsFocused() const { return m_focused; }

    void Focus();
    void EndEdit();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    [[nodiscard]] std::string Limited(std::string text) const;

    std::string m_text;
    bool m_focused = false;
    double m_focusTime = 0.0;
    // The router's press count when the field took the focus.
    std::uint64_t m_focusPress = 0;
};

}  // namespace engine
