/*
 * Checks where user files go by default and what DataFolder accepts, reads and cleans up inside
 * its root. The default folders are worked out from an injected environment lookup, so the real
 * environment plays no part. The DataFolder cases each work in a temporary folder and cover path
 * checks, a size bound on reads, files that are not regular, and leftovers of unfinished writes.
 */
#include "engine/io/DataFolder.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/io/UserFolders.h"
#include "tests/support/LogCheck.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

using clearway::test::TempFolder;

struct FolderCase
{
    std::string Name;
    // A variable that is not listed is unset, which is different from one listed with an empty
    // value.
    std::map<std::string, std::string> Environment;
    std::string Data;
    std::string Config;
};

// googletest finds this by argument-dependent lookup and shows the case's name in place of the raw
// bytes of the struct.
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
    // Behaves like getenv: null for an unset variable, otherwise a pointer into the case's map,
    // which outlives both calls below.
    const engine::EnvironmentLookup lookup = [&c](const char* name) -> const char*
    {
        const auto it = c.Environment.find(name);
        return it == c.Environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::DefaultDataFolder(lookup), std::filesystem::path(c.Data));
    EXPECT_EQ(engine::DefaultConfigFolder(lookup), std::filesystem::path(c.Config));
}

// The final argument names each test after its case, so names must be unique and made of letters
// and digits.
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
    // In order: empty, absolute, climbing out directly, climbing out through a subfolder, a
    // backslash, an empty path part and a dot part. The last three would not leave the folder on
    // this platform but are refused as well, so only plain relative paths pass.
    for (const char* bad : {"", "/etc/passwd", "../x", "Profiles/../../x", "a\\b", "Profiles//a", "./a"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(folder.PathOf(bad).has_value());
        EXPECT_FALSE(folder.Write(bad, "x").Ok());
        EXPECT_FALSE(folder.Remove(bad).Ok());
    }
    // The accepted form, to show that the check does not refuse everything.
    EXPECT_EQ(folder.PathOf("Profiles/a.profile"), temp.Path() / "Profiles/a.profile");
}

TEST(DataFolder, WritesReadsAndRemovesFiles)
{
    TempFolder temp;
    // This subfolder does not exist yet; the first write creates it together with Profiles.
    const engine::DataFolder folder(temp / "clearway");
    EXPECT_FALSE(folder.Exists("Profiles/a.profile"));
    EXPECT_FALSE(folder.Read("Profiles/a.profile").Ok());
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    ASSERT_TRUE(folder.Write("Profiles/a.profile", std::string("\0bytes", 6)).Ok());
    EXPECT_TRUE(folder.Exists("Profiles/a.profile"));
    EXPECT_EQ(folder.Read("Profiles/a.profile").Get(), std::string("\0bytes", 6));
    EXPECT_TRUE(folder.Remove("Profiles/a.profile").Ok());
    EXPECT_FALSE(folder.Exists("Profiles/a.profile"));
    // Removing a file that is already gone counts as success, whereas reading one is an error.
    EXPECT_TRUE(folder.Remove("Profiles/a.profile").Ok());
}

TEST(DataFolder, MovesADamagedFileAside)
{
    // Names the error that MoveAside logs below, with the reason passed to it in brackets.
    const clearway::test::ExpectErrors damaged({"(not a settings stream) moved aside"});
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.Write("save.settings", "garbage").Ok());
    const auto moved = folder.MoveAside("save.settings", "not a settings stream");
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->parent_path(), temp.Path());
    // rfind from position 0 tests for a prefix. The rest of the name depends on the current time
    // and is not compared.
    EXPECT_EQ(moved->filename().string().rfind("save.settings.damaged-", 0), 0U);
    EXPECT_FALSE(folder.Exists("save.settings"));
}

TEST(DataFolder, RefusesAFileOverTheBoundBeforeReadingIt)
{
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    // Sparse: a gigabyte on paper, nothing on the disk; reading it would cost the gigabyte.
    {
        // The unnamed stream creates an empty file and closes it at the end of the statement,
        // before the resize.
        std::ofstream(temp / "huge.profile", std::ios::binary);
    }
    // 1 << 30 is the 1073741824 expected in the message.
    std::filesystem::resize_file(temp / "huge.profile", std::uintmax_t{1} << 30);
    const auto read = folder.Read("huge.profile");
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find((temp / "huge.profile").string()), std::string::npos) << read.Error();
    // The bound used when none is passed is 16777216 bytes, which is 16 * 1024 * 1024.
    EXPECT_NE(read.Error().find("1073741824 bytes, more than the 16777216 allowed"), std::string::npos)
        << read.Error();

    ASSERT_TRUE(folder.Write("small", "12345").Ok());
    // The bound is inclusive: five bytes are refused at 4 and read at 5.
    EXPECT_FALSE(folder.Read("small", 4).Ok());
    EXPECT_EQ(folder.Read("small", 5).Get(), "12345");

    engine::log::Capture log;
    // An optional has no room for a reason, so this function reports it in the log.
    EXPECT_FALSE(engine::ReadWholeFile(temp / "small", 4).has_value());
    EXPECT_EQ(log.Count(engine::log::Level::Error, "5 bytes, more than the 4 allowed"), 1);
}

TEST(DataFolder, ReadsNoFifoOrFolderInPlaceOfAFile)
{
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the kind of file must be settled without such a wait.
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp / "folder");
    for (const char* name : {"fifo", "folder"})
    {
        const auto read = folder.Read(name);
        ASSERT_FALSE(read.Ok()) << name;
        EXPECT_NE(read.Error().find("not a regular file"), std::string::npos) << read.Error();
    }
}

TEST(DataFolder, RemovesOnlyTheTemporaryFilesOfUnfinishedWrites)
{
    TempFolder temp;
    const engine::DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.Write("Profiles/a.profile", "kept").Ok());
    // Both end in .tmp- and exactly six letters or digits after a .profile name.
    const std::vector<std::string> stale = {"Profiles/a.profile.tmp-Ab12Cd", "Profiles/b.profile.tmp-000000"};
    // Each misses the pattern in its own way: one character after the dash, seven characters, an
    // underscore among the six, and no file name before .tmp-.
    const std::vector<std::string> other = {"Profiles/notes.tmp-1", "Profiles/a.profile.tmp-ABCDEFG",
                                            "Profiles/a.profile.tmp-ab_12c", "Profiles/.tmp-abcdef"};
    for (const auto& name : stale)
    {
        std::ofstream(temp / name) << "half";
    }
    for (const auto& name : other)
    {
        std::ofstream(temp / name) << "not ours";
    }
    // The name fits the pattern, but a directory must be left alone.
    std::filesystem::create_directory(temp / "Profiles/c.profile.tmp-abcdef");

    engine::log::Capture log;
    folder.RemoveStaleTemporaries("Profiles");
    for (const auto& name : stale)
    {
        EXPECT_FALSE(std::filesystem::exists(temp / name)) << name;
    }
    for (const auto& name : other)
    {
        EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Profiles/c.profile.tmp-abcdef"));
    EXPECT_EQ(folder.Read("Profiles/a.profile").Get(), "kept");
    // One message for each removed file, and none for those that were kept.
    EXPECT_EQ(log.Count(engine::log::Level::Info, "did not finish"), 2);
}

}  // namespace
