/*
 * Checks how a player's name is cleaned, accepted or refused. The filter is tested alone on plain
 * strings, then through the real window, where typed text passes the filter and the OK button
 * closes the window before the name is handed over. Refused names are put into the field without
 * notification, so that they reach OK unfiltered and must bring up the message window.
 */
#include "game/frontend/PanelEnterName.h"

#include "engine/ui/InputField.h"
#include "game/hud/PanelCommonOk.h"
#include "tests/game/hud/WindowFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
using game::frontend::InputFieldSymbolController;
using game::frontend::PanelEnterName;
using game::hud::PanelCommonOk;

struct FilterCase
{
    std::string Name;
    std::string Typed;
    std::string Kept;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.Name;
}

class NameFilter : public testing::TestWithParam<FilterCase>
{
};

TEST_P(NameFilter, KeepsLettersDigitsAndSpacesInTheirOrder)
{
    EXPECT_EQ(InputFieldSymbolController::Filter(GetParam().Typed), GetParam().Kept);
}

// The emoji literal is split before the c because a hex escape takes every hex digit that follows:
// \x80c would be read as one escape. The names become part of the test names, so they hold only
// letters.
INSTANTIATE_TEST_SUITE_P(Texts,
                         NameFilter,
                         testing::Values(FilterCase{"Punctuation", "Ann_a.b!/\\:", "Annab"},
                                         FilterCase{"OtherScripts", "Иван 2 Ελένη", "Иван 2 Ελένη"},
                                         FilterCase{"ControlCharacters", "a\tb\nc\rd", "abcd"},
                                         FilterCase{"OutsideTheBasicPlane",
                                                    "ab\xF0\x9F\x98\x80"
                                                    "c",
                                                    "abc"},
                                         FilterCase{"DotsAlone", "..", ""}),
                         [](const testing::TestParamInfo<FilterCase>& testCase)
                         { return testCase.param.Name; });

constexpr std::string_view ENTER_NAME = "PanelEnterName";
constexpr std::string_view MESSAGE = "PanelCommonOk";

class PanelEnterNameTest : public window_test::WindowTest
{
protected:
    PanelEnterNameTest()
    {
        Restart({"PanelEnterName", "PanelCommonOk"});
        panel = &Window<PanelEnterName>(ENTER_NAME);
        panel->Init(true);
        Open(ENTER_NAME);
        Settled(ENTER_NAME);
        // The listener is added once the window is open, and it writes into this fixture. The
        // starting value "none" tells a call that never came from one with an empty name.
        panel->OnEnterNameSuccess.Add([this](const std::string& name) { accepted = name; });
    }

    engine::InputField& Field() { return window_test::Linked(panel->inputField, *panel); }

    [[nodiscard]] static std::string Message()
    {
        auto& message = Window<PanelCommonOk>(MESSAGE);
        return window_test::Linked(message.messageText, message).Content;
    }

    PanelEnterName* panel = nullptr;
    std::string accepted = "none";
};

TEST_F(PanelEnterNameTest, TypingIsFilteredAndOkHandsOverTheTrimmedNameAfterClosing)
{
    // The filter drops the underscore and the exclamation mark but leaves the outer spaces; those
    // go only when OK trims the name.
    Field().SetText("  Anna_Lee! ");
    EXPECT_EQ(Field().GetText(), "  AnnaLee ");
    EXPECT_TRUE(window_test::Linked(panel->createButton, *panel).gameObject().ActiveSelf());
    Press(ENTER_NAME, "ButtonCreate");
    EXPECT_EQ(accepted, "none");
    ASSERT_TRUE(Shut(ENTER_NAME));
    EXPECT_EQ(accepted, "AnnaLee");
}

// Texts that reach OK without the filter (set by code, or a field that lacks it).
struct RefusedCase
{
    std::string Name;
    std::string Text;
    std::string Key;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The base fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy.
class PanelEnterNameRefuses : public PanelEnterNameTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(PanelEnterNameRefuses, WithAMessageThePlayerCanReadAndStaysOpen)
{
    // SetText would run the filter and turn "a/b" into the acceptable "ab".
    Field().SetTextWithoutNotify(GetParam().Text);
    panel->Ok();
    ASSERT_TRUE(Settled(MESSAGE));
    EXPECT_EQ(Message(), game::foundation::LocalizationManager::GetLocalizedString(GetParam().Key));
    // If the lookup gave back the key itself, the comparison above would still pass, so this line
    // demands a real text.
    EXPECT_NE(Message(), GetParam().Key);
    EXPECT_TRUE(Windows().IsOpen(ENTER_NAME));
    // Sixty more steps give a late acceptance time to show itself.
    Step(60);
    EXPECT_EQ(accepted, "none");
}

INSTANTIATE_TEST_SUITE_P(Names,
                         PanelEnterNameRefuses,
                         testing::Values(RefusedCase{"Blank", "   ", "menu_lbl_player_name_empty"},
                                         RefusedCase{"Dots", "..", "menu_lbl_player_name_not_allowed"},
                                         RefusedCase{"Slash", "a/b", "menu_lbl_player_name_not_allowed"}),
                         [](const testing::TestParamInfo<RefusedCase>& testCase)
                         { return testCase.param.Name; });

}  // namespace
