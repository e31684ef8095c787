/*
 * Exercises a store of string and int values that lives in memory and is written to prefs.json in
 * a given folder when Save is called. Persistence is judged by opening another Preferences on the
 * same folder, since a fresh object has only the file to go by. The later tests put a hand-written
 * prefs.json in place first, to see how foreign value types and damaged content are handled on
 * load.
 */
#include "engine/io/Preferences.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using clearway::test::TempFolder;

TEST(Preferences, ValuesSurviveASaveAndReload)
{
    TempFolder temp;
    {
        // Nothing has created "config" yet, so a successful Save also shows that the store makes
        // its own folder.
        engine::Preferences prefs(temp / "config");
        prefs.SetString("SavedLanguage", "fr");
        prefs.SetString("Empty", "");
        prefs.SetString("Unicode", "Ärger ✓");
        prefs.SetInt("Volume", -7);
        prefs.SetInt("Max", 2147483647);
        ASSERT_TRUE(prefs.Save().Ok());
    }
    const engine::Preferences prefs(temp / "config");
    EXPECT_EQ(prefs.FilePath(), temp / "config/prefs.json");
    EXPECT_EQ(prefs.GetString("SavedLanguage"), "fr");
    // A stored empty string is still a value: the key exists, and the fallback passed to GetString
    // must not replace it.
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_EQ(prefs.GetString("Empty", "fallback"), "");
    EXPECT_EQ(prefs.GetString("Unicode"), "Ärger ✓");
    EXPECT_EQ(prefs.GetInt("Volume"), -7);
    EXPECT_EQ(prefs.GetInt("Max"), 2147483647);
}

TEST(Preferences, AbsentKeysAndTheOtherTypeGiveTheFallback)
{
    TempFolder temp;
    engine::Preferences prefs(temp.Path());
    prefs.SetString("Text", "12");
    prefs.SetInt("Number", 12);
    EXPECT_FALSE(prefs.HasKey("Missing"));
    EXPECT_EQ(prefs.GetString("Missing", "en"), "en");
    EXPECT_EQ(prefs.GetInt("Missing", 3), 3);
    // Getters do not convert between types. The text "12" is no int and the int 12 is no text, so
    // each gives the caller's fallback.
    EXPECT_EQ(prefs.GetInt("Text", 5), 5);
    EXPECT_EQ(prefs.GetString("Number", "none"), "none");
    // A set replaces the old value whatever its type, so the key that held text now reads as an
    // int.
    prefs.SetInt("Text", 1);
    EXPECT_EQ(prefs.GetInt("Text"), 1);
}

TEST(Preferences, DeleteKeyAndDeleteAllReachTheFileOnlyOnSave)
{
    TempFolder temp;
    engine::Preferences prefs(temp.Path());
    prefs.SetString("a", "1");
    prefs.SetString("b", "2");
    ASSERT_TRUE(prefs.Save().Ok());

    prefs.DeleteKey("a");
    // Deleting a key that was never set is allowed and leaves the rest alone.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    // The temporary store reads the file again and still finds "a", because the deletion so far
    // exists only in the memory of prefs.
    EXPECT_TRUE(engine::Preferences(temp.Path()).HasKey("a"));
    ASSERT_TRUE(prefs.Save().Ok());
    EXPECT_FALSE(engine::Preferences(temp.Path()).HasKey("a"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save().Ok());
    EXPECT_FALSE(engine::Preferences(temp.Path()).HasKey("b"));
}

TEST(Preferences, ValuesOfOtherTypesInTheFileAreKeptButReadAsAbsent)
{
    TempFolder temp;
    // None of the first three values fits a getter: 1.5 is not whole, 5000000000 is above the int
    // limit of 2147483647, and a list is neither text nor number.
    ASSERT_TRUE(
        engine::WriteFileAtomic(temp / "prefs.json", R"({"f":1.5,"big":5000000000,"list":[1],"s":"x"})")
            .Ok());
    engine::Preferences prefs(temp.Path());
    EXPECT_TRUE(prefs.HasKey("f"));
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetString("list", "none"), "none");
    prefs.SetInt("n", 1);
    // Save writes the whole store, so values the getters cannot return have to be carried along or
    // they would be lost here.
    ASSERT_TRUE(prefs.Save().Ok());
    const engine::Preferences reloaded(temp.Path());
    EXPECT_TRUE(reloaded.HasKey("f") && reloaded.HasKey("big") && reloaded.HasKey("list"));
    EXPECT_EQ(reloaded.GetString("s"), "x");
    EXPECT_EQ(reloaded.GetInt("n"), 1);
}

TEST(Preferences, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Among the inputs are an object cut off before its closing brace, valid JSON whose root is an
    // array or a string, and bytes that are not JSON.
    for (const char* damaged : {R"({"SavedLanguage":"fr")", "[1,2]", "\"text\"", "\xff\xfe garbage", ""})
    {
        SCOPED_TRACE(damaged);
        TempFolder temp;
        ASSERT_TRUE(engine::WriteFileAtomic(temp / "prefs.json", damaged).Ok());
        // The capture has to exist before the store is constructed, as the damaged file is found
        // and logged during construction.
        engine::log::Capture capture;
        engine::Preferences prefs(temp.Path());
        EXPECT_FALSE(prefs.HasKey("SavedLanguage"));
        EXPECT_EQ(capture.Count(engine::log::Level::Error, "prefs.json.damaged-"), 1);

        prefs.SetString("SavedLanguage", "de");
        ASSERT_TRUE(prefs.Save().Ok());
        int damagedCopies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test and the newly saved prefs.json is not counted.
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0)
            {
                ++damagedCopies;
                // The copy moved aside must hold the damaged bytes unchanged, so that nothing the
                // user had is lost.
                EXPECT_EQ(engine::ReadWholeFile(entry.path()), std::string(damaged));
            }
        }
        EXPECT_EQ(damagedCopies, 1);
        EXPECT_EQ(engine::Preferences(temp.Path()).GetString("SavedLanguage"), "de");
    }
}

}  // namespace
