#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/InputField.h"

#include <string>
#include <string_view>

namespace game::frontend
{

// Keeps a text field to letters, digits and spaces while the player types: everything else,
// control characters and characters outside the basic plane included, is taken out at once.
class InputFieldSymbolController final : public engine::Component
{
public:
    engine::ComponentLink<engine::InputField> inputField;

    // The characters of `text` the field keeps, in order.
    [[nodiscard]] static std::string Filter(std::string_view text);
    void UpdateText(const std::string& text);

protected:
    void Start() override;
};

// The window where a new player types a name. OK gives the trimmed name to the caller once the
// window has closed; an empty name, or one the profile store could not take as a file name, is
// refused with a message in the common message window and the window stays open.
class PanelEnterName final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelEnterName";
    static constexpr std::string_view NAME_EMPTY_KEY = "menu_lbl_player_name_empty";
    static constexpr std::string_view NAME_NOT_ALLOWED_KEY = "menu_lbl_player_name_not_allowed";

    engine::ComponentLink<engine::InputField> inputField;
    // Shown only while the field holds text.
    engine::ComponentLink<engine::Button> createButton;
    engine::ComponentLink<engine::Button> cancelButton;

    engine::Event<const std::string&> OnEnterNameSuccess;
    engine::Event<> OnEnterNameClose;

    void Init(bool isCancelEnabled);
    void OnValueNameChange(const std::string& value);
    void Ok();
    void Close();
    void SetFocusOnInputField();

    // The field's text without white space at either end.
    [[nodiscard]] std::string TrimmedName();

protected:
    void Awake() override;

private:
    void OnEnterNameAction();
    void Refuse(std::string_view key);

    bool inited = false;
};

}  // namespace game::frontend
