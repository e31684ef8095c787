/*
 * Checks that replacing a file leaves either the old content or the new, never a mixture, and that
 * damaged files are set aside under dated names. WriteFileAtomic writes a temporary file beside
 * the target and then renames it over the target; an optional callback runs between the two, and
 * the cases use it to stop or end the process at that point. Crashes are real: a forked child is
 * ended or killed, and the parent then reads what is on disk.
 */
#include "engine/io/AtomicFile.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using clearway::test::TempFolder;

// Lists one folder without descending into it. The names are sorted because directory_iterator
// gives them in no fixed order.
std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesANewFileCreatingItsFolders)
{
    TempFolder temp;
    // Neither folder on this path exists yet.
    const auto target = temp / "Profiles/deep/a.profile";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "new bytes").Ok());
    EXPECT_EQ(engine::ReadWholeFile(target), "new bytes");
    // Comparing the full listing also shows that no temporary file was left behind.
    EXPECT_EQ(FileNames(target.parent_path()), std::vector<std::string>{"a.profile"});
}

TEST(AtomicFile, ReplacesAnOldFileAndKeepsItsPermissions)
{
    TempFolder temp;
    const auto target = temp / "save.settings";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old").Ok());
    ::chmod(target.c_str(), 0640);
    // The rename puts a different file in the target's place, so the old mode survives only if it
    // is carried over to the new one.
    ASSERT_TRUE(engine::WriteFileAtomic(target, "newer and longer").Ok());
    EXPECT_EQ(engine::ReadWholeFile(target), "newer and longer");

    // The struct keyword is required, because stat is also the name of a function.
    struct stat info
    {
    };

    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST(AtomicFile, FailureBeforeTheRenameLeavesTheOldFileWholeAndNoTemporaryFile)
{
    TempFolder temp;
    const auto target = temp / "a.profile";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old content").Ok());
    // Shows that the write got as far as the callback, so the failure is not an earlier one.
    bool reached = false;
    const engine::Result<void> status = engine::WriteFileAtomic(target, "new content",
                                                                [&]()
                                                                {
                                                                    // The new bytes are complete on disk at this point, beside the old file.
                                                                    reached = true;
                                                                    // Returning false gives up before the rename. The
                                                                    // write then reports an error and removes its
                                                                    // temporary file.
                                                                    return false;
                                                                });
    EXPECT_TRUE(reached);
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.Error().find("interrupted"), std::string::npos) << status.Error();
    EXPECT_EQ(engine::ReadWholeFile(target), "old content");
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"a.profile"});
}

TEST(AtomicFile, FailedRenameReportsTheReasonAndRemovesTheTemporaryFile)
{
    TempFolder temp;
    const auto target = temp / "taken";
    // A file cannot be renamed over a directory, so the write fails at its very last step.
    std::filesystem::create_directories(target / "inside");
    const engine::Result<void> status = engine::WriteFileAtomic(target, "bytes");
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.Error().find("taken"), std::string::npos) << status.Error();
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"taken"});
}

// A process that dies between writing the temporary file and the rename: the target is untouched.
TEST(AtomicFile, CrashBetweenWriteAndRenameLeavesTheOldFileWhole)
{
    TempFolder temp;
    const auto target = temp / "a.profile";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old content").Ok());
    // The child leaves through _exit, which skips destructors; otherwise it would run the cleanup
    // of its own copy of temp on the folder the parent still uses.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        (void)engine::WriteFileAtomic(target, std::string(100000, 'n'), []() -> bool { ::_exit(0); });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 comes from the callback and proves that the child ended between write and rename;
    // status 1 would mean that the write returned.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(engine::ReadWholeFile(target), "old content");
}

// Kills a child that saves in a loop at arbitrary moments: the file always holds one whole version.
TEST(AtomicFile, KillDuringALoopOfSavesLeavesOneWholeVersion)
{
    TempFolder temp;
    const auto target = temp / "a.profile";
    // Large enough that a kill often lands inside a write.
    const std::vector<std::string> versions = {std::string(300000, 'a'), std::string(200001, 'b'),
                                               std::string(250002, 'c')};
    ASSERT_TRUE(engine::WriteFileAtomic(target, versions[0]).Ok());
    for (int round = 0; round < 12; ++round)
    {
        // The child sends one byte for each finished save, which lets the parent count saves
        // without looking at the file.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipeFds[0]);
            // Has no end of its own: the child stops when a save or a pipe write fails, or when it
            // is killed.
            for (std::size_t i = 0;; ++i)
            {
                if (!engine::WriteFileAtomic(target, versions[i % versions.size()]).Ok())
                {
                    ::_exit(1);
                }
                const char done = 'x';
                if (::write(pipeFds[1], &done, 1) != 1)
                {
                    ::_exit(1);
                }
            }
        }
        ::close(pipeFds[1]);
        // Wait for a few completed saves (a different count each round), then kill mid-save.
        const int savesBeforeKill = 1 + round % 4;
        char ignored = 0;
        for (int i = 0; i < savesBeforeKill; ++i)
        {
            // Blocks until a save is done. The parent has closed its write end, so if the child
            // dies early this returns 0 and the case fails instead of hanging.
            ASSERT_EQ(::read(pipeFds[0], &ignored, 1), 1);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone ensures that nothing writes while the file is read
        // below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        // Confirms that the kill ended the child, not an exit after a failed save.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<std::string> content = engine::ReadWholeFile(target);
        ASSERT_TRUE(content.has_value());
        EXPECT_NE(std::find(versions.begin(), versions.end(), *content), versions.end())
            << "round " << round << ": a broken file of " << content->size() << " bytes";
    }
}

TEST(AtomicFile, DamagedNameCarriesTheUtcTime)
{
    // Gives 2024-01-31 23:59:58. The month has one digit here, to show that it is padded to 01 in
    // the name.
    const auto when = std::chrono::sys_days{std::chrono::year{2024} / 1 / 31} + std::chrono::hours{23}
                      + std::chrono::minutes{59} + std::chrono::seconds{58};
    EXPECT_EQ(engine::DamagedFileName("/saves/Profiles/a.profile", when),
              std::filesystem::path("/saves/Profiles/a.profile.damaged-20240131T235958Z"));
}

TEST(AtomicFile, MoveAsideKeepsEveryDamagedCopyAndLogsIt)
{
    TempFolder temp;
    const auto file = temp / "save.settings";
    // One time for both moves, so that the second name collides with the first and has to take the
    // suffix -1.
    const auto when = std::chrono::sys_days{std::chrono::year{2025} / 3 / 4} + std::chrono::hours{5};
    engine::log::Capture capture;

    ASSERT_TRUE(engine::WriteFileAtomic(file, "first damage").Ok());
    const auto first = engine::MoveAsideDamaged(file, "truncated", when);
    // The first move took the file away, so this creates it anew.
    ASSERT_TRUE(engine::WriteFileAtomic(file, "second damage").Ok());
    const auto second = engine::MoveAsideDamaged(file, "truncated", when);

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "save.settings.damaged-20250304T050000Z");
    EXPECT_EQ(second->filename(), "save.settings.damaged-20250304T050000Z-1");
    EXPECT_EQ(engine::ReadWholeFile(*first), "first damage");
    EXPECT_EQ(engine::ReadWholeFile(*second), "second damage");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The search text is also the beginning of the second name, so it matches both messages.
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "save.settings.damaged-20250304T050000Z"), 2);
    EXPECT_TRUE(capture.Contains("truncated"));
}

TEST(AtomicFile, MoveAsideOfAMissingFileIsLoggedAndGivesNothing)
{
    TempFolder temp;
    engine::log::Capture capture;
    // With no file to move, the result is empty and the failure appears as one logged error.
    EXPECT_FALSE(engine::MoveAsideDamaged(temp / "missing.profile", "unreadable").has_value());
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "could not be moved aside"), 1);
}

}  // namespace
