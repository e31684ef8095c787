/*
 * Checks the reader of the splash list and the text of the menu's greeting. SplashesList::Init
 * takes JSON text and gives back either the list or a result that tests false, with the reason in
 * the error string. The parameterised cases feed it one broken text each and compare that reason.
 * The greeting test calls the static MenuManager::FormatArg0 and needs no menu object.
 */
#include "game/frontend/MenuManager.h"
#include "game/frontend/SplashManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using game::frontend::SplashesList;

TEST(SplashesList, ReadsTheEntriesByNameInShowingOrder)
{
    std::string error;
    // The two entries write their fields in different orders, so the values match only if they are
    // read by name.
    const auto list = SplashesList::Init(
        R"({"splashes":[{"time":3,"clickable":0,"pic":"one.png"},{"pic":"two.png","time":2,"clickable":1}]})",
        &error);
    ASSERT_TRUE(list) << error;
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(list->splashes.size(), 2U);
    EXPECT_EQ(list->splashes[0].pic, "one.png");
    EXPECT_EQ(list->splashes[0].time, 3);
    EXPECT_EQ(list->splashes[0].clickable, 0);
    EXPECT_EQ(list->splashes[1].pic, "two.png");
    EXPECT_EQ(list->splashes[1].clickable, 1);
}

struct BrokenList
{
    const char* Name;
    const char* Text;
    const char* Reason;
};

class SplashesListBroken : public testing::TestWithParam<BrokenList>
{
};

TEST_P(SplashesListBroken, IsRefusedWithTheReason)
{
    std::string error;
    EXPECT_FALSE(SplashesList::Init(GetParam().Text, &error));
    // The whole message has to match, including the zero-based index of the entry and the name of
    // the field at fault.
    EXPECT_EQ(error, GetParam().Reason);
}

INSTANTIATE_TEST_SUITE_P(
    Lists,
    SplashesListBroken,
    testing::Values(BrokenList{"NotJson", "{\"splashes\":[", "not a JSON object"},
                    BrokenList{"NoArray", R"({"splashes":{}})", "\"splashes\" is not an array"},
                    BrokenList{"PicMissing", R"({"splashes":[{"time":1,"clickable":0}]})",
                               "\"splashes\"[0].\"pic\" is not a string"},
                    BrokenList{"TimeText", R"({"splashes":[{"pic":"a.png","time":"1","clickable":0}]})",
                               "\"splashes\"[0].\"time\" is not an integer"},
                    BrokenList{"PicLeavesTheFolder",
                               R"({"splashes":[{"pic":"../x.png","time":1,"clickable":0}]})",
                               "\"splashes\"[0].\"pic\" \"../x.png\" is not a file of the splash folder"},
                    BrokenList{"PicAbsolute", R"({"splashes":[{"pic":"/etc/x.png","time":1,"clickable":0}]})",
                               "\"splashes\"[0].\"pic\" \"/etc/x.png\" is not a file of the splash folder"}),
    [](const testing::TestParamInfo<BrokenList>& param) { return std::string(param.param.Name); });

TEST(MenuManager, TheGreetingReplacesOnlyItsPlaceOfTheName)
{
    using game::frontend::MenuManager;
    // Only {0} is a place for the name; a text without it comes back unchanged, as the last check
    // shows.
    EXPECT_EQ(MenuManager::FormatArg0("Welcome, {0}!", "Bob"), "Welcome, Bob!");
    // Stray braces of a table text stay as they are.
    EXPECT_EQ(MenuManager::FormatArg0("{1} {0} {", "Bob"), "{1} Bob {");
    EXPECT_EQ(MenuManager::FormatArg0("no place", "Bob"), "no place");
}

}  // namespace
