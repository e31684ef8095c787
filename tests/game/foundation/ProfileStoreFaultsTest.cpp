// The profile store against hostile or broken files: what it keeps, what it moves aside, what it
// refuses, and that it never loses the only copy of a player's progress.
#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/PlayerProfileManager.h"
#include "tests/engine/serial/NrbfSamples.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using engine::log::Level;
using game::foundation::PlayerProfileManager;
using profile_test::ProfileTest;
using profile_test::ReadBytes;
using profile_test::WriteBytes;
namespace n = engine::nrbf;
namespace samples = clearway::test::nrbf;

// Adds to the fixture the means to prepare a folder by hand and then start a run over it. Tests
// write their files first and call Reload() after, since the store reads them as it is made.
class ProfileStoreFaultsTest : public ProfileTest
{
protected:
    // The next run with its store made, so the files are read.
    void Reload()
    {
        // Restart() only provides a new world; the Store() call after it is what makes the store
        // and so triggers the reading.
        Restart();
        (void)Store();
    }

    // Goes through the real writer, so the settings file is well formed and a test's fault lies in
    // the names or the profile files. Names are written as given, duplicates included.
    void WriteSettingsFile(const std::vector<std::string>& names, const std::string& current)
    {
        WriteBytes(PathOf("save.settings"),
                   n::Write(samples::Settings({{"currentProfileName", current},
                                               {"profilesNames", n::MakeStringArray(names)}}))
                       .Get());
    }

    // The length is given because the text starts with a zero byte; without it the string would
    // end there and be empty. Five bytes and fourteen characters make 19.
    const std::string garbage = std::string("\x00\x01\x00\x00\x00 not a profile", 19);
};

// With 230 characters the profile's file name has 238, but ".profile.damaged-" already brings it
// to 247 before the time is added, against the usual limit of 255.
TEST_F(ProfileStoreFaultsTest, ADamagedProfileThatCannotBeMovedAsideIsNeverWrittenOver)
{
    // "<name>.profile" fits a file name; "<name>.profile.damaged-<time>" does not.
    const std::string name(230, 'n');
    WriteSettingsFile({name}, name);
    WriteBytes(PathOf("Profiles/" + name + ".profile"), garbage);

    engine::log::Capture log;
    Reload();
    // The player still gets a usable profile in memory; only the file is off limits.
    ASSERT_NE(Store().GetProfile(name), nullptr);
    EXPECT_EQ(log.Count(Level::Error, "is kept as it is and not written in this run"), 1);
    Store().GetProfile(name)->SetValue("count_gems", 3);
    // Saving, renaming and deleting could each replace or remove the file, so all three are tried
    // before its bytes are compared. SaveAll() must return false, as the change did not reach the
    // disk.
    EXPECT_FALSE(Store().SaveAll());
    Store().RenameProfile(name, "renamed");
    Store().DeleteProfile("renamed");
    EXPECT_EQ(ReadBytes(PathOf("Profiles/" + name + ".profile")), garbage);
    EXPECT_TRUE(DamagedFiles().empty());
}

// Runs `body` as a user that file permissions apply to: a child process without root's rights
// when the tests run as root. False when the body failed or no such user could be had.
bool RunUnprivileged(const std::filesystem::path& folder, const std::function<void()>& body)
{
    // Root passes file permission checks, so only then is a child process needed; any other user
    // runs the body right here.
    if (::geteuid() != 0)
    {
        body();
        return !::testing::Test::HasFailure();
    }
    // The child gives up root and could not otherwise enter or write to a folder that root
    // created.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    const pid_t child = ::fork();
    // The child works on a copy of the test's memory, so its failures do not reach the parent's
    // GoogleTest state. The exit code carries them: 1 for a failed check, 2 when the user could
    // not be changed. _exit() skips destructors, so the child does not clean up objects the parent
    // still uses.
    if (child == 0)
    {
        constexpr uid_t NOBODY = 65534;
        // The group goes first: once the user is changed, the process no longer has the right to
        // change its group.
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
        {
            ::_exit(2);
        }
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProfileStoreFaultsTest, AProfileTheUserMayNotReadIsLeftInPlaceAndNotCountedAsDamaged)
{
    WriteSettingsFile({"a"}, "a");
    WriteBytes(PathOf("Profiles/a.profile"), garbage);
    // Moving a file needs write access to its folder, not to the file. With the folder open to
    // all, the store could move the profile aside, so leaving it in place has to be its own
    // choice.
    std::filesystem::permissions(PathOf("Profiles"), std::filesystem::perms::all);
    std::filesystem::permissions(PathOf("Profiles/a.profile"), std::filesystem::perms::none);

    const bool passed = RunUnprivileged(temp.Path(),
                                        [this]
                                        {
                                            // Captured inside the body, since the log lines arise
                                            // in the process that runs it.
                                            engine::log::Capture log;
                                            Reload();
                                            EXPECT_EQ(log.Count(Level::Error, "lack of permission"), 1);
                                            EXPECT_EQ(log.Count(Level::Error, "moved aside"), 0);
                                            ASSERT_NE(Store().GetProfile("a"), nullptr);
                                            EXPECT_FALSE(Store().SaveAll());
                                        });
    EXPECT_TRUE(passed);
    EXPECT_TRUE(DamagedFiles().empty());
    // Read access has to return before the comparison, because ReadBytes() gives empty text for a
    // file it cannot open.
    std::filesystem::permissions(PathOf("Profiles/a.profile"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(PathOf("Profiles/a.profile")), garbage);
}

TEST_F(ProfileStoreFaultsTest, StartUpRemovesTheTemporaryFilesOfSavesAKillStopped)
{
    // A complete save comes first, so the leftovers lie beside sound files and the reload can show
    // that those are the ones used.
    Store().CreateProfile("a");
    Store().SetCurrentProfile("a", false);
    ASSERT_TRUE(Store().SaveAll());
    WriteBytes(PathOf("save.settings.tmp-AbC123"), "half a settings file");
    WriteBytes(PathOf("Profiles/a.profile.tmp-xYz789"), "half a profile");
    // Only the ".tmp-" names are to go; another file that merely starts with the profile's name
    // has to stay.
    WriteBytes(PathOf("Profiles/a.profile.backup"), "the player's own copy");

    Reload();
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_FALSE(FileExists("save.settings.tmp-AbC123"));
    EXPECT_FALSE(FileExists("Profiles/a.profile.tmp-xYz789"));
    EXPECT_TRUE(FileExists("Profiles/a.profile.backup"));
}

TEST_F(ProfileStoreFaultsTest, AProfileOverTheSizeBoundIsMovedAsideUnread)
{
    WriteSettingsFile({"a"}, "a");
    WriteBytes(PathOf("Profiles/a.profile"), "");
    // Sets the length to 2^31 = 2147483648 bytes without writing them; where the file system
    // supports sparse files, this takes next to no disk space.
    std::filesystem::resize_file(PathOf("Profiles/a.profile"), std::uintmax_t{1} << 31);

    engine::log::Capture log;
    Reload();
    ASSERT_NE(Store().GetProfile("a"), nullptr);
    EXPECT_TRUE(Store().GetProfile("a")->Values().empty());
    EXPECT_EQ(log.Count(Level::Error, "a.profile\" is 2147483648 bytes, more than the 16777216 allowed"), 1);
    ASSERT_EQ(DamagedFiles().size(), 1U);
}

// A stream that holds one 1 MiB text once and refers to it from 100 keys: 1 MiB to read, 100 MiB
// to write back the way the writer writes text.
std::string SharedTextProfile()
{
    const std::string text(std::size_t{1} << 20, 'Q');
    n::MapEntries values{{"k000", text}};
    // Each other key first gets a distinct four-character text from "@001" to "@099", a
    // placeholder that can be found in the bytes and swapped for a reference.
    for (int i = 1; i < 100; ++i)
    {
        values.emplace_back(fmt::format("k{:03}", i), fmt::format("@{:03}", i));
    }
    std::string bytes = n::Write(samples::Profile("a", std::move(values))).Get();
    // A string record: 0x06, its id, a 7-bit length prefix, the bytes. A reference: 0x09, the id.
    const std::size_t length = bytes.find(std::string("\x80\x80\x40QQQQ", 7));
    // The three bytes sought before the Qs are the length prefix: seven bits each, lowest first,
    // so 0x40 << 14 = 1048576, the text's size. The record's four id bytes stand right before
    // them.
    EXPECT_NE(length, std::string::npos);
    const std::string textId = bytes.substr(length - 4, 4);
    for (int i = 1; i < 100; ++i)
    {
        // 0x04 is the placeholder's length. Five bytes before it the record begins: its 0x06 and
        // four id bytes. Those five, the length and four characters make the 10 bytes replaced by
        // a 5-byte reference. The stream shrinks each time, so every position is searched anew.
        const std::size_t marker = bytes.find("\x04" + fmt::format("@{:03}", i));
        EXPECT_EQ(bytes[marker - 5], '\x06');
        bytes.replace(marker - 5, 10, "\x09" + textId);
    }
    return bytes;
}

TEST_F(ProfileStoreFaultsTest, AProfileTheWriterCouldNotWriteBackIsDamagedAtLoad)
{
    const std::string bytes = SharedTextProfile();
    // Shows that the stream is readable under the file's own options, so the damage reported below
    // comes from the check on writing it back.
    const auto read = n::Read(bytes, game::foundation::profile_format::FileReadOptions());
    ASSERT_TRUE(read.Ok()) << read.Error();
    WriteSettingsFile({"a"}, "a");
    WriteBytes(PathOf("Profiles/a.profile"), bytes);

    engine::log::Capture log;
    Reload();
    EXPECT_EQ(log.Count(Level::Error, "could not be saved again"), 1);
    ASSERT_EQ(DamagedFiles().size(), 1U);
    EXPECT_EQ(ReadBytes(DamagedFiles()[0]), bytes);
    // The profile that takes the damaged one's place must be a working one: it is saved under the
    // same name and survives another run.
    Store().GetProfile("a")->SetValue("count_gems", 5);
    EXPECT_TRUE(Store().SaveAll());
    Reload();
    EXPECT_EQ(Store().GetProfile("a")->GetValue<std::int32_t>("count_gems"), 5);
}

TEST_F(ProfileStoreFaultsTest, ASaveThatFailsTwiceIsRaisedOnceAndLoggedAsAnError)
{
    Store().CreateProfile("a");
    // A file where the profiles' folder belongs: every write below it fails.
    WriteBytes(PathOf("Profiles"), "in the way");
    std::vector<std::string> failed;
    const auto listener = PlayerProfileManager::SaveFailed().Add(
        [&failed](const std::string& file, const std::string&) { failed.push_back(file); });

    engine::log::Capture log;
    EXPECT_FALSE(Store().SaveProfile("a"));
    // Two attempts fail but listeners hear of one failure; the first attempt shows only as the
    // warning below.
    EXPECT_EQ(failed, std::vector<std::string>{"Profiles/a.profile"});
    EXPECT_EQ(log.Count(Level::Warning, "trying once more"), 1);
    EXPECT_EQ(log.Count(Level::Error, "Profiles/a.profile"), 1);
    // The listener refers to the local vector, so it has to go before the test returns; the run's
    // quit-time saves come later and could fail again.
    PlayerProfileManager::SaveFailed().Remove(listener);
}

TEST_F(ProfileStoreFaultsTest, AtMostTheBoundOfNamesIsReadFromTheSettings)
{
    std::vector<std::string> names;
    // Makes p0 to p1499. With a bound of 1000 the store keeps p0 to p999 in file order, and the
    // error counts the other 500.
    for (std::size_t i = 0; i < PlayerProfileManager::MAX_PROFILES + 500; ++i)
    {
        names.push_back("p" + std::to_string(i));
    }
    WriteSettingsFile(names, "p0");

    engine::log::Capture log;
    Reload();
    ASSERT_EQ(Store().AvailableProfileNames().size(), PlayerProfileManager::MAX_PROFILES);
    EXPECT_EQ(Store().AvailableProfileNames().back(), names[PlayerProfileManager::MAX_PROFILES - 1]);
    EXPECT_EQ(log.Count(Level::Error, "500 profiles more than the 1000 kept"), 1);
    // The bound also holds for new profiles: at 1000 names the call adds nothing.
    Store().CreateProfile("one more");
    EXPECT_FALSE(Store().PlayerExist("one more"));
}

TEST_F(ProfileStoreFaultsTest, NamesFromTheFileReachTheLogEscaped)
{
    // The line break would let the name start what looks like a log entry of its own, and 0x1b
    // begins a terminal colour code.
    const std::string forged = "x\n[error 0.00s] forged \x1b[31m";
    // The name is listed twice because the warning about duplicates is what puts it in the log.
    WriteSettingsFile({forged, forged}, "");

    engine::log::Capture log;
    Reload();
    ASSERT_EQ(log.Count(Level::Warning, "twice"), 1);
    for (const auto& line : log.Lines())
    {
        EXPECT_EQ(line.Text.find_first_of("\n\x1b"), std::string::npos) << line.Text;
    }
    // The name must still be legible: the line break appears as a backslash and n, the escape byte
    // as \x1b in plain characters.
    EXPECT_TRUE(log.Contains("x\\n[error 0.00s] forged \\x1b[31m"));
}

}  // namespace
