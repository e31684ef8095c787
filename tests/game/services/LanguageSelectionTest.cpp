/*
 * Checks how the game picks its language at start and how a later choice is stored. The restore
 * cases write some saved keys to a temporary folder, restore with a given device language, and
 * compare the code applied, the number of change events and the four keys found on disk. The
 * remaining tests cover choosing a language by hand and reading the device language out of a
 * locale name.
 */
#include "game/services/LanguageSelection.h"

#include "engine/io/Preferences.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using game::services::DeviceLanguage;
using game::services::LanguageOption;
using game::services::LanguageSelection;

// Each option holds the display name, the language code and the system language id. The saved
// locale is matched by display name, so "Russian" leads to "ru" and 30.
const std::vector<LanguageOption> kShipped{{"English", "en", 10}, {"Russian", "ru", 30}};

// An empty optional means that the key is not written at all, which is a different case from a key
// with an empty value.
struct StoredKeys
{
    std::optional<std::string> locale;
    std::optional<std::string> language;
    std::optional<int> systemLanguage;
};

struct RestoreCase
{
    const char* name;
    StoredKeys stored;
    DeviceLanguage device;
    std::string expectCode;
    std::string expectDisplay;
    int expectSystem;
};

class LanguageRestoreTest : public testing::TestWithParam<RestoreCase>
{
};

TEST_P(LanguageRestoreTest, AppliesAndRewritesAllFourKeys)
{
    const RestoreCase& c = GetParam();
    clearway::test::TempFolder folder;
    {
        engine::Preferences prefs(folder.Path());
        if (c.stored.locale)
        {
            prefs.SetString(LanguageSelection::SavedLocaleKey, *c.stored.locale);
        }
        if (c.stored.language)
        {
            prefs.SetString(LanguageSelection::SavedLanguageKey, *c.stored.language);
        }
        if (c.stored.systemLanguage)
        {
            prefs.SetInt(LanguageSelection::SavedSystemLanguage, *c.stored.systemLanguage);
        }
        ASSERT_TRUE(prefs.Save().Ok());
    }

    engine::Preferences prefs(folder.Path());
    std::vector<std::string> applied;
    int changes = 0;
    // The callback records each code it receives, so a language applied twice would show up as a
    // second entry.
    LanguageSelection selection(prefs, kShipped, c.device,
                                [&](const std::string& code) { applied.push_back(code); });
    selection.OnChangeLocale.Add([&] { ++changes; });
    selection.Restore();

    EXPECT_EQ(applied, std::vector<std::string>{c.expectCode});
    EXPECT_EQ(changes, 1);
    // Written to disk, so the next launch starts in that language.
    engine::Preferences reread(folder.Path());
    EXPECT_EQ(reread.GetString(LanguageSelection::SavedLocaleKey), c.expectDisplay);
    EXPECT_EQ(reread.GetString(LanguageSelection::SavedLanguageKey), c.expectCode);
    EXPECT_EQ(reread.GetString(LanguageSelection::StartupLanguageKey), c.expectCode);
    // The default of -1 matches no expected id, so a key that was not written cannot pass for a
    // stored one.
    EXPECT_EQ(reread.GetInt(LanguageSelection::SavedSystemLanguage, -1), c.expectSystem);
}

const DeviceLanguage kEnglishDevice{"English", 10};
const DeviceLanguage kRussianDevice{"Russian", 30};
// French is not among the shipped languages, so this device forces the fallback.
const DeviceLanguage kFrenchDevice{"French", 14};

// A shipped saved locale outranks the device language: in "CodeIsAPath" the locale "English" gives
// "en" on a Russian device, and the unknown code "../x" is replaced, not applied. If the locale is
// not shipped, the device decides: "French" with "fr" on a Russian device ends as "ru" and 30.
INSTANTIATE_TEST_SUITE_P(
    SavedKeys,
    LanguageRestoreTest,
    testing::Values(RestoreCase{"NoneOnEnglishDevice", {}, kEnglishDevice, "en", "English", 10},
                    RestoreCase{"NoneOnRussianDevice", {}, kRussianDevice, "ru", "Russian", 30},
                    // An unoffered device language falls to English with English's own id (check mark shows).
                    RestoreCase{"NoneOnFrenchDevice", {}, kFrenchDevice, "en", "English", 10},
                    // Without the code the locale's own code is taken, never its display name.
                    RestoreCase{"OnlyLocale", {"Russian", {}, {}}, kEnglishDevice, "ru", "Russian", 30},
                    // Without the locale the default selection wins and overwrites the code.
                    RestoreCase{"OnlyLanguage", {{}, "ru", {}}, kEnglishDevice, "en", "English", 10},
                    RestoreCase{"Both", {"Russian", "ru", 30}, kEnglishDevice, "ru", "Russian", 30},
                    RestoreCase{
                        "LocaleNotShipped", {"French", "fr", 14}, kRussianDevice, "ru", "Russian", 30},
                    RestoreCase{"CodeNotShipped", {"Russian", "fr", 30}, kEnglishDevice, "ru", "Russian", 30},
                    RestoreCase{"CodeIsAPath", {"English", "../x", 10}, kRussianDevice, "en", "English", 10}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

TEST(LanguageSelectionTest, ChooseStoresTheChoiceAndMovesTheCheckMarkAndFlag)
{
    clearway::test::TempFolder folder;
    engine::Preferences prefs(folder.Path());
    std::vector<std::string> applied;
    LanguageSelection selection(prefs, kShipped, kFrenchDevice,
                                [&](const std::string& code) { applied.push_back(code); });
    // No saved locale and no group of the device language: the flag keeps its picture.
    EXPECT_EQ(selection.FlagGroup(), nullptr);

    // Restore is not called in this test, so the single entry in the list comes from this choice.
    EXPECT_TRUE(selection.Choose("ru"));
    EXPECT_EQ(applied, std::vector<std::string>{"ru"});
    EXPECT_EQ(selection.ActiveSystemLanguage(), 30);
    ASSERT_NE(selection.FlagGroup(), nullptr);
    EXPECT_EQ(selection.FlagGroup()->code, "ru");

    // A code that is not shipped is refused without a trace: the callback is not called, so the
    // list still has one entry, and the startup key stays "ru".
    EXPECT_FALSE(selection.Choose("fr"));
    EXPECT_EQ(applied.size(), 1U);
    EXPECT_EQ(prefs.GetString(LanguageSelection::StartupLanguageKey), "ru");
}

TEST(LanguageSelectionTest, DeviceLanguageFromLocaleNames)
{
    // The language part in front decides; the territory and the encoding behind it do not matter.
    EXPECT_EQ(game::services::DeviceLanguageFromLocaleName("ru_RU.UTF-8").id, 30);
    EXPECT_EQ(game::services::DeviceLanguageFromLocaleName("en_GB").name, "English");
    // Czech gets its id although the list above does not offer it, since recognising a language
    // does not depend on what is shipped.
    EXPECT_EQ(game::services::DeviceLanguageFromLocaleName("cs_CZ").id, 7);
    // The plain "C" locale names no language and gives id 0, as does a language that is not known
    // here, such as Japanese below.
    EXPECT_EQ(game::services::DeviceLanguageFromLocaleName("C").id, 0);
    EXPECT_EQ(game::services::DeviceLanguageFromLocaleName("ja_JP.UTF-8").id, 0);
}

}  // namespace
