/*
 * Checks how localization tables are parsed and how a locale's texts and pictures reach the game.
 * The parser rules run as a list of small inputs through ParseTable and need no world. The fixture
 * tests write two locales into scratch data, set a locale on the shared manager and then step the
 * world, because a load completes over several steps and not inside the call that asks for it. The
 * last test scans the real en and ru tables with its own quote-aware scanner, since a parse result
 * keeps one text per key and would hide repeated rows.
 */
#include "game/foundation/LocalizationManager.h"

#include "FoundationFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationComponents.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using foundation_test::FoundationTest;
using game::foundation::LocalizationItem;
using game::foundation::LocalizationManager;
using game::foundation::LogoImageHelper;

// One input table with the result expected for a single key. Other keys in Table are not looked
// at. Name becomes part of the gtest test name, so it must be unique and hold only letters, digits
// or underscores.
struct LineCase
{
    std::string Name;
    std::string Table;
    std::string Key;
    // Nothing: the key is not in the table.
    std::optional<std::string> Text;
    // Independent of Text: a row with an unclosed quote is reported and still yields a text. The
    // default lets well-formed cases leave it out.
    bool Reported = false;
};

// gtest finds this through argument-dependent lookup and prints the case name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TableLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(TableLines, ReadByTheTableRules)
{
    const LineCase& c = GetParam();
    const LocalizationManager::ParsedTable table = LocalizationManager::ParseTable(c.Table);
    const auto it = table.Texts.find(c.Key);
    if (c.Text)
    {
        // Stops the test here on a miss, because the next line dereferences the iterator.
        ASSERT_NE(it, table.Texts.end());
        EXPECT_EQ(it->second, *c.Text);
    }
    else
    {
        EXPECT_EQ(it, table.Texts.end());
    }
    // Compares only whether some row was reported, not how many or which ones.
    EXPECT_EQ(!table.BadRows.empty(), c.Reported);
}

// A quoted value loses its first and last character even when the quote is never closed: "abc
// without an end quote gives ab, and a single quote gives an empty text. Both are reported. A
// repeated key and an empty line are not.
INSTANTIATE_TEST_SUITE_P(
    LocalizationManager,
    TableLines,
    ::testing::Values(LineCase{"PlainValue", "menu_lbl_player_exist,This name already exists\n",
                               "menu_lbl_player_exist", "This name already exists"},
                      LineCase{"QuotedValueKeepsCommasAndSinglesDoubledQuotes", "k,\"a, \"\"b\"\" c\"\n", "k",
                               "a, \"b\" c"},
                      LineCase{"CommasNeedNoQuotes", "k,one, two\n", "k", "one, two"},
                      LineCase{"BreakTagBecomesALineFeed", "k,one<br>two", "k", "one\ntwo"},
                      LineCase{"CarriageReturnIsDropped", "k,value\r\nj,next\r\n", "k", "value"},
                      LineCase{"FirstLineOfAKeyWins", "k,first\nk,second\n", "k", "first"},
                      LineCase{"LineStartingWithACommaIsSkipped", ",x\n", "", std::nullopt, true},
                      LineCase{"LineWithoutACommaIsSkipped", "nocomma\n", "nocomma", std::nullopt, true},
                      LineCase{"EmptyLinesAreNoFault", "\n\r\nk,v\n\n", "k", "v"},
                      LineCase{"UnclosedQuoteIsCutAndReported", "k,\"abc\n", "k", "ab", true},
                      LineCase{"LoneQuoteGivesAnEmptyText", "k,\"\n", "k", "", true}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.Name; });

// Two shipped locales with tables and logos in a scratch packaged folder.
class LocalizationTest : public FoundationTest
{
protected:
    // The tests lean on the differences between the two locales: fr has no gui_lbl_hello and no
    // logo_ce, and its logo is 128 wide where that of en is 256, so a width tells whose picture is
    // held.
    LocalizationTest()
    {
        WriteData("Localization_en/localization.csv", "gui_btn_ok,OK\ngui_lbl_hello,Hello\n");
        WriteData("Localization_en/logo.png", foundation_test::PngHeader(256, 128));
        WriteData("Localization_en/logo_ce.png", foundation_test::PngHeader(256, 100));
        WriteData("Localization_fr/localization.csv", "gui_btn_ok,D'accord\n");
        WriteData("Localization_fr/logo.png", foundation_test::PngHeader(128, 64));
    }

    LocalizationManager& Manager() { return LocalizationManager::I(); }

    // Sets the locale and steps until its table and pictures are in.
    void Load(const std::string& locale)
    {
        Manager().SetCurrentLocale(locale);
        // Four steps cover one table and its pictures. The test that queues a second locale needs
        // more.
        Step(4);
    }
};

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyBeforeAndAfterTheLoad)
{
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_btn_ok"), "gui_btn_ok");
    Load("en");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_btn_ok"), "OK");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_lbl_nothing"), "gui_lbl_nothing");
}

TEST_F(LocalizationTest, EveryLoadRaisesTheEventAndRefreshesTexts)
{
    engine::GameObject& label = world.CreateObject("Label");
    label.AddComponent<engine::Text>();
    label.AddComponent<LocalizationItem>().stringId = "gui_btn_ok";
    int loads = 0;
    Manager().OnLanguageLoaded.Add([&loads]() { ++loads; });
    // Lets the item fill in its text before any table is loaded, so the label first shows the key.
    // The later loads must then reach a label that already exists.
    Step();
    EXPECT_EQ(foundation_test::Need<engine::Text>(label).Content, "gui_btn_ok");
    Load("en");
    Load("fr");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(foundation_test::Need<engine::Text>(label).Content, "D'accord");
}

TEST_F(LocalizationTest, PicturesAreStoredPerLocaleAndFollowedByTheLogo)
{
    engine::GameObject& logo = world.CreateObject("Logo");
    auto& image = logo.AddComponent<engine::Image>();
    logo.AddComponent<LogoImageHelper>();
    Load("fr");
    ASSERT_NE(LocalizationManager::GetSprite("logo"), nullptr);
    // The stored name carries the locale in front, which proves the picture came from fr and not
    // merely that some logo is there.
    EXPECT_EQ(LocalizationManager::GetSprite("logo")->Name, "fr:logo");
    EXPECT_EQ(LocalizationManager::GetSprite("logo")->Pivot, (engine::Vec2{0.0F, 0.0F}));
    // fr ships no CE logo: nothing is stored for it, and the loader still goes away.
    EXPECT_EQ(LocalizationManager::GetSprite("logo_ce"), nullptr);
    EXPECT_EQ(LocalizationManager::CountSpritesLeft(), 0);
    EXPECT_EQ(world.FindObject("SpriteLoader"), nullptr);
    // A second load has to replace the logo already on show: its width goes from the 128 of fr to
    // the 256 written into the header for en.
    Load("en");
    EXPECT_EQ(image.CurrentSprite().Name, "en:logo");
    EXPECT_EQ(image.CurrentSprite().Region.Width, 256.0F);
}

TEST_F(LocalizationTest, ALocaleSetDuringALoadIsLoadedAfterIt)
{
    Manager().SetCurrentLocale("en");
    // No step runs between the two calls, so this one arrives while the load of en is still
    // pending. CurrentLocale answers fr at once, before any text of fr is in.
    Manager().SetCurrentLocale("fr");
    EXPECT_EQ(Manager().CurrentLocale(), "fr");
    // More steps than Load takes, as the load of en runs to its end before that of fr begins.
    Step(6);
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_btn_ok"), "D'accord");
    ASSERT_NE(LocalizationManager::GetSprite("logo"), nullptr);
    EXPECT_EQ(LocalizationManager::GetSprite("logo")->Region.Width, 128.0F);
}

TEST_F(LocalizationTest, OnlyShippedLocalesReachAPath)
{
    // Must exist before the load, or the warning would be logged without being captured.
    const engine::log::Capture capture;
    Load("../Levels");
    // The refused name does not become current; en takes its place.
    EXPECT_EQ(Manager().CurrentLocale(), "en");
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "\"../Levels\" has no shipped text table"), 1);
    EXPECT_EQ(LocalizationManager::ShippedLocales(), (std::vector<std::string>{"en", "fr"}));
}

TEST_F(LocalizationTest, AMalformedTableLogsOneLineNamingTheFileAndRowAndStillLoads)
{
    // Row 1 is good, row 2 has no comma, row 3 leaves its quote open and row 4 has no comma again.
    // The log line names row 2 and sums up the other two as "2 more rows". That count also shows
    // that an open quote does not swallow the row after it.
    WriteData("Localization_fr/localization.csv", "gui_btn_ok,D'accord\nbroken line\nk,\"open\nx\n");
    const engine::log::Capture capture;
    Load("fr");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_btn_ok"), "D'accord");
    ASSERT_EQ(capture.Count(engine::log::Level::Warning), 1);
    EXPECT_TRUE(capture.Contains("Localization_fr/localization.csv: row 2"));
    EXPECT_TRUE(capture.Contains("2 more rows"));
}

TEST_F(LocalizationTest, AnEmptyTableLeavesEveryKeyAsItselfAndStillRaisesTheEvent)
{
    // Added after the two locales of the fixture and still accepted when set: a locale needs a
    // table file to count as shipped, but no rows in it.
    WriteData("Localization_de/localization.csv", "");
    int loads = 0;
    Manager().OnLanguageLoaded.Add([&loads]() { ++loads; });
    Load("de");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("gui_btn_ok"), "gui_btn_ok");
}

// Two rows of one key in a shipped table (easily left by a merge) hide one of the texts.
TEST(ShippedLocalization, EveryKeyHasOneRowPerTable)
{
    for (const char* locale : {"en", "ru"})
    {
        std::ifstream file(clearway::test::TestDataRoot() / (std::string("Localization_") + locale)
                           / "localization.csv");
        ASSERT_TRUE(file) << locale;
        std::stringstream buffer;
        buffer << file.rdbuf();
        const std::string table = buffer.str();
        std::map<std::string, int> rows;
        // Each quote flips this flag, so a doubled quote flips it twice and changes nothing. While
        // it is set, commas and line feeds belong to the value and do not end a key or a row.
        bool quoted = false;
        // True from the start of a row up to its first comma.
        bool atKey = true;
        std::string key;
        for (const char c : table)
        {
            if (c == '"')
            {
                quoted = !quoted;
            }
            // A key ends at its comma. A line feed here means the row had no comma, and its whole
            // text is then counted as a key. For the rows k,"a,b" and k,c the scanner counts k
            // twice, and the check below fails.
            if (atKey && !quoted && (c == ',' || c == '\n'))
            {
                if (!key.empty())
                {
                    ++rows[key];
                }
                key.clear();
                atKey = c == '\n';
                continue;
            }
            // Carriage returns are left out, so a blank line with a Windows ending still gives an
            // empty key, which is not counted.
            if (atKey && c != '\r')
            {
                key += c;
            }
            else if (c == '\n' && !quoted)
            {
                atKey = true;
            }
        }
        for (const auto& [name, count] : rows)
        {
            EXPECT_EQ(count, 1) << locale << ": " << name;
        }
    }
}

}  // namespace
