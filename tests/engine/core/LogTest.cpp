/*
 * Checks that text passed into a log message cannot break the line or send control codes to a
 * terminal. Each row gives a raw argument and its expected visible form; the test logs it inside a
 * fixed sentence and compares the whole captured line.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct PrintableCase
{
    const char* Name;
    // A std::string keeps its length, so the row with an embedded zero byte is not cut short
    // there.
    std::string Text;
    std::string Shown;
};

class LogPrintableTest : public ::testing::TestWithParam<PrintableCase>
{
};

TEST_P(LogPrintableTest, ControlCharactersBecomeVisibleEscapes)
{
    engine::log::Capture log;
    engine::log::Error("Profile \"{}\" not loaded", GetParam().Text);
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_EQ(log.Lines()[0].Text, "Profile \"" + GetParam().Shown + "\" not loaded");
}

// Escaping goes by code point, not by byte: C2 9B is the control U+009B and shows as \x9b, while
// the multi-byte letters pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Log,
    LogPrintableTest,
    ::testing::Values(PrintableCase{"Plain", "Anna Maria", "Anna Maria"},
                      PrintableCase{"Utf8Kept", "J\xC3\xA4ger \xE2\x82\xAC", "J\xC3\xA4ger \xE2\x82\xAC"},
                      PrintableCase{"NewlineForgesNoLine", "a\n[error 0.00s] forged",
                                    "a\\n[error 0.00s] forged"},
                      PrintableCase{"TerminalEscape", "\x1b[2J\x1b]0;title\a", "\\x1b[2J\\x1b]0;title\\x07"},
                      PrintableCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                      PrintableCase{"TabAndReturn", "a\tb\rc", "a\\tb\\rc"},
                      PrintableCase{"Delete", "a\x7F", "a\\x7f"},
                      PrintableCase{"C1ControlInUtf8",
                                    "a\xC2\x9B"
                                    "31m",
                                    "a\\x9b31m"}),
    [](const ::testing::TestParamInfo<PrintableCase>& param) { return std::string(param.param.Name); });

}  // namespace
