#include "engine/io/DataFolder.h"

#include "engine/io/UserFolders.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using clearway::test::TempFolder;

struct FolderCase
{
    std::string Name;
    std::map<std::string, std::string> Environment;
    std::string Data;
    std::string Config;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.Name;
}

class UserFoldersTest : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(UserFoldersTest, FollowTheBaseDirectoryRules)
{
    const FolderCase& c = GetParam();
    const engine::EnvironmentLookup lookup = [&c](const char* name) -> const char*
    {
        const auto it = c.Environment.find(name);
        return it == c.Environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::DefaultDataFolder(lookup), std::filesystem::path(c.Data));
    EXPECT_EQ(engine::DefaultConfigFolder(lookup), std::filesystem::path(c.Config));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    UserFoldersTest,
    ::testing::Values(
        FolderCase{
            "HomeOnly", {{"HOME", "/home/p"}}, "/home/p/.local/share/clearway", "/home/p/.config/clearway"},
        FolderCase{"XdgSet",
                   {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
                   "/d/clearway",
                   "/c/clearway"},
        FolderCase{"EmptyXdgIsIgnored",
                   {{"HOME", "/home/p"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
                   "/home/p/.local/share/clearway",
                   "/home/p/.config/clearway"},
        FolderCase{"RelativeXdgIsIgnored",
                   {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", "../c"}},
                   "/home/p/.local/share/clearway",
                   "/home/p/.config/clearway"}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return param.param.Name; });

TEST(DataFolder, RefusesPathsThatLeaveTheFolder)
{
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    for (const char* bad : {"", "/etc/passwd", "../x", "Profiles/../../x", "a\\b", "Profiles//a", "./a"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(folder.PathOf(bad).has_value());
        EXPECT_FALSE(folder.Write(bad, "x").Ok());
        EXPECT_FALSE(folder.Remove(bad).Ok());
    }
    EXPECT_EQ(folder.PathOf("Profiles/a.profile"), temp.Path() / "Profiles/a.profile");
}

TEST(DataFolder, WritesReadsAndRemovesFiles)
{
    TempFolder temp;
    const engine::DataFolder folder(temp / "clearway");
    EXPECT_FALSE(folder.Exists("Profiles/a.profile"));
    EXPECT_FALSE(folder.Read("Profiles/a.profile").has_value());
    ASSERT_TRUE(folder.Write("Profiles/a.profile", std::string("\0bytes", 6)).Ok());
    EXPECT_TRUE(folder.Exists("Profiles/a.profile"));
    EXPECT_EQ(folder.Read("Profiles/a.profile"), std::string("\0bytes", 6));
    EXPECT_TRUE(folder.Remove("Profiles/a.profile").Ok());
    EXPECT_FALSE(folder.Exists("Profiles/a.profile"));
    EXPECT_TRUE(folder.Remove("Profiles/a.profile").Ok());
}

TEST(DataFolder, MovesADamagedFileAside)
{
    const clearway::test::ExpectErrors damaged({"(not a settings stream) moved aside"});
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.Write("save.settings", "garbage").Ok());
    const auto moved = folder.MoveAside("save.settings", "not a settings stream");
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->parent_path(), temp.Path());
    EXPECT_EQ(moved->filename().string().rfind("save.settings.damaged-", 0), 0U);
    EXPECT_FALSE(folder.Exists("save.settings"));
}

}  // namespace
