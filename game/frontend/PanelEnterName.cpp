/*
 * Cleans a text field while it is typed in and runs the window that collects a player's name. The
 * filter answers every change of its field with a cleaned text, while the window shows or hides
 * its buttons from the same kind of event. Ok trims and checks the name, closes the window and
 * only then raises the success event, and Close does the same with the close event. A caller adds
 * its handlers, calls Init and opens the window.
 */
#include "game/frontend/PanelEnterName.h"

#include "engine/core/GameObject.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/WindowHelpers.h"
#include "game/hud/PanelCommonOk.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace game::frontend
{

namespace
{
// Letters and digits of any script and white space, tested on each 16-bit unit as the field's
// platform does; control characters (tab, line breaks) are white space to that test but have no
// place in a name, which becomes a file name.
bool Keeps(char16_t unit)
{
    const auto code = static_cast<UChar32>(unit);
    // Must come before the white space test, which would let a tab or a line break through.
    if (u_charType(code) == U_CONTROL_CHAR)
    {
        return false;
    }
    // Each half of a surrogate pair is neither letter, digit nor space, so an emoji loses both
    // halves. A combining accent stored as its own character is dropped too, while its base letter
    // stays.
    return u_isalnum(code) != 0 || u_isUWhiteSpace(code) != 0;
}

void SetShown(engine::Component& holder, engine::ComponentLink<engine::Button>& button, bool shown)
{
    if (engine::Button* target = button.Get(holder))
    {
        target->gameObject().SetActive(shown);
    }
}
}  // namespace

// Works on UTF-16 units and converts back, so "Ann_7!" becomes "Ann7". Malformed UTF-8 turns into
// replacement characters during decoding, and these are filtered out as well.
std::string InputFieldSymbolController::Filter(std::string_view text)
{
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString kept;
    for (int32_t i = 0; i < source.length(); ++i)
    {
        const char16_t unit = source.charAt(i);
        if (Keeps(unit))
        {
            kept.append(unit);
        }
    }
    std::string out;
    kept.toUTF8String(out);
    return out;
}

void InputFieldSymbolController::UpdateText(const std::string& text)
{
    engine::InputField* field = inputField.Get(*this);
    if (field == nullptr)
    {
        return;
    }
    std::string filtered = Filter(text);
    // Setting the text raises the change again; the filtered text passes unchanged.
    if (filtered != field->GetText())
    {
        field->SetText(std::move(filtered));
    }
}

void InputFieldSymbolController::Start()
{
    if (engine::InputField* field = inputField.Get(*this))
    {
        field->OnValueChanged.Add([this](const std::string& text) { UpdateText(text); }, this);
    }
}

// Moves two indices inwards and keeps inner spaces: " Ann Lee " has 9 units, begin stops at 1, end
// at 8, and "Ann Lee" is left. With white space alone begin reaches end, the second loop does not
// run and the result is empty.
std::string PanelEnterName::TrimmedName()
{
    engine::InputField* field = inputField.Get(*this);
    if (field == nullptr)
    {
        return {};
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(field->GetText());
    int32_t begin = 0;
    int32_t end = text.length();
    while (begin < end && u_isUWhiteSpace(text.charAt(begin)) != 0)
    {
        ++begin;
    }
    while (end > begin && u_isUWhiteSpace(text.charAt(end - 1)) != 0)
    {
        --end;
    }
    std::string out;
    text.tempSubStringBetween(begin, end).toUTF8String(out);
    return out;
}

void PanelEnterName::Init(bool isCancelEnabled)
{
    if (engine::InputField* field = inputField.Get(*this))
    {
        // Emptied before the buttons are set below: once the handler is attached, this change can
        // reach OnValueNameChange, which would show the cancel button whatever the caller asked
        // for.
        field->SetText({});
        // The window is used again and again, so the handler is added on the first Init only.
        if (!inited)
        {
            field->OnValueChanged.Add([this](const std::string& value) { OnValueNameChange(value); }, this);
            inited = true;
        }
    }
    SetShown(*this, cancelButton, isCancelEnabled);
    SetShown(*this, createButton, false);
    SetFocusOnInputField();
}

// Tests the raw text, so a single space already brings up the create button; Ok is where such a
// name is turned down.
void PanelEnterName::OnValueNameChange(const std::string& value)
{
    SetShown(*this, createButton, !value.empty());
    SetShown(*this, cancelButton, value.empty());
}

void PanelEnterName::Ok()
{
    const std::string name = TrimmedName();
    if (name.empty())
    {
        Refuse(NAME_EMPTY_KEY);
        if (engine::InputField* field = inputField.Get(*this))
        {
            // Takes the leftover spaces out, which also puts the create button away until
            // something is typed.
            field->SetText({});
        }
        return;
    }
    // The name becomes the profile's file name: the store's own rule decides, and the player is
    // told here rather than finding no profile made.
    if (!foundation::PlayerProfileManager::IsPlainFileName(name))
    {
        Refuse(NAME_NOT_ALLOWED_KEY);
        return;
    }
    // The name is reported from the callback so that a handler may open this window again, as the
    // menu does when a player could not be made.
    foundation::CloseWindow(WINDOW_NAME, [this] { OnEnterNameAction(); });
}

void PanelEnterName::OnEnterNameAction()
{
    // Reads the field a second time, so its text has to stay untouched between Ok and the end of
    // closing.
    OnEnterNameSuccess(TrimmedName());
}

void PanelEnterName::Close()
{
    foundation::CloseWindow(WINDOW_NAME, [this] { OnEnterNameClose(); });
}

void PanelEnterName::SetFocusOnInputField()
{
    if (engine::InputField* field = inputField.Get(*this))
    {
        field->Focus();
    }
}

// Shows the localized message in the common window and leaves this one open; without a window
// manager or that window the refusal is silent.
void PanelEnterName::Refuse(std::string_view key)
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(hud::PanelCommonOk::WINDOW_NAME);
    if (auto* message = window != nullptr ? window->GetComponent<hud::PanelCommonOk>() : nullptr)
    {
        message->Init(foundation::LocalizationManager::GetLocalizedString(key));
        foundation::OpenWindow(hud::PanelCommonOk::WINDOW_NAME);
    }
}

void PanelEnterName::Awake()
{
    foundation::BindButton(*this, createButton, [this] { Ok(); });
    foundation::BindButton(*this, cancelButton, [this] { Close(); });
}

}  // namespace game::frontend
