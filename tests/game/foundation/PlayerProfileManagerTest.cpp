/*
 * Checks that player profiles and settings survive saving, restarting, renaming, deleting and
 * damage on disk. Most tests change the store, call SaveAll or switch players, then look at the
 * files directly or call Restart to have a fresh store read them. The award counters are a cache
 * beside the profile, written into it when the current player changes, so several tests follow
 * both. Names that become paths, files that cannot be read and a process killed while saving are
 * the failure cases, and in each the other data must stay whole.
 */
#include "game/foundation/PlayerProfileManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/Log.h"
#include "engine/serial/nrbf/NrbfCollections.h"
#include "engine/serial/nrbf/NrbfWriter.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardHandler.h"
#include "tests/engine/serial/NrbfSamples.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using game::foundation::PlayerProfileManager;
using game::foundation::ProfileData;
using game::foundation::SettingsData;
using game::foundation::UserData;
using game::frontend::AwardHandler;
using profile_test::ProfileTest;
using profile_test::ReadBytes;
using profile_test::WriteBytes;
namespace n = engine::nrbf;
namespace samples = clearway::test::nrbf;

// Wraps the list as a string array value, the form in which the settings record holds
// "profilesNames".
n::Value Names(const std::vector<std::string>& names)
{
    return n::MakeStringArray(names);
}

// A settings file as another writer might have left it.
class SettingsFileTest : public ProfileTest
{
protected:
    // Writes a settings record with just the given entries, so a test decides which keys are
    // absent. The store takes the file in when it starts, so Restart has to follow.
    void WriteSettingsFile(n::MapEntries values)
    {
        WriteBytes(PathOf("save.settings"), n::Write(samples::Settings(std::move(values))).Get());
    }
};

TEST_F(ProfileTest, FirstRunKnowsNoPlayerAndHasTheDefaultSettings)
{
    const PlayerProfileManager& store = Store();
    EXPECT_EQ(store.CurrentProfileName(), "");
    EXPECT_TRUE(store.AvailableProfileNames().empty());
    EXPECT_TRUE(store.GetProfiles().empty());
    // These values are the built-in defaults, as no file exists yet. The current name is absent
    // from the settings here, while the store itself answers with an empty string.
    SettingsData& settings = Store().Settings();
    EXPECT_EQ(settings.GetValue<float>("SoundVolume"), 0.5F);
    EXPECT_EQ(settings.GetValue<float>("MusicVolume"), 0.3F);
    EXPECT_EQ(settings.GetValue<bool>("FullscreenEnabled"), true);
    EXPECT_EQ(settings.GetValue<bool>("SystemCursorEnabled"), false);
    EXPECT_EQ(settings.CurrentProfileName(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "a first run writes nothing by itself";
}

TEST_F(ProfileTest, CreateSelectAndSaveAllWriteBothFiles)
{
    Store().CreateProfile("a");
    Store().SetCurrentProfile("a", false);
    ASSERT_TRUE(Store().SaveAll());

    // Decodes the file with the format reader and not through the store. This pins down the record
    // name, the member names and their order on disk, which a save and load through the same code
    // could not show.
    const auto profile = n::Read(dataFolder.Read("Profiles/a.profile").Get());
    ASSERT_TRUE(profile.Ok()) << profile.Error();
    const auto& root = std::get<n::ClassPtr>(profile.Get().Root);
    EXPECT_EQ(root->Name, "ProfileData");
    ASSERT_EQ(root->Members.size(), 2U);
    EXPECT_EQ(root->Members[0].Name, "values");
    EXPECT_EQ(root->Members[1].Name, "name");
    EXPECT_EQ(std::get<std::string>(root->Members[1].Data), "a");
    EXPECT_TRUE(n::ReadStringMap(root->Members[0].Data).Get().empty());

    const auto settings = n::Read(dataFolder.Read("save.settings").Get());
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    const auto& settingsRoot = std::get<n::ClassPtr>(settings.Get().Root);
    EXPECT_EQ(settingsRoot->Name, "SettingsData");
    ASSERT_EQ(settingsRoot->Members.size(), 1U);
    std::map<std::string, n::Value> values;
    const auto entries = n::ReadStringMap(settingsRoot->Find("values")->Data);
    ASSERT_TRUE(entries.Ok());
    // The entries come as a sequence. Copying them into a map allows lookup by key, so their order
    // in the file is not part of the check.
    for (const auto& [key, value] : entries.Get())
    {
        values.emplace(key, value);
    }
    ASSERT_TRUE(values.contains("currentProfileName") && values.contains("profilesNames"));
    EXPECT_EQ(std::get<std::string>(values["currentProfileName"]), "a");
    const auto names = n::ReadStringArray(values["profilesNames"]);
    ASSERT_TRUE(names.Ok());
    // The elements are optional because a string array in this format can also hold nulls.
    EXPECT_EQ(names.Get(), (std::vector<std::optional<std::string>>{"a"}));
    // This test never set a volume, so the defaults are written along with the names.
    EXPECT_TRUE(n::DeepEqual(values["SoundVolume"], 0.5F));

    // From here on the values have to come from the two files and not from memory.
    Restart();
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_EQ(Store().AvailableProfileNames(), std::vector<std::string>{"a"});
    EXPECT_NE(Store().GetCurrentProfile(false), nullptr);
}

TEST_F(ProfileTest, CreatingAKnownNameChangesNothing)
{
    Store().CreateProfile("a");
    // Marks the profile. If the second create replaced it with a new one, this value would be
    // gone.
    Store().GetProfile("a")->SetValue("count_gems", 5);
    Store().CreateProfile("a");
    EXPECT_EQ(Store().AvailableProfileNames(), std::vector<std::string>{"a"});
    ASSERT_EQ(Store().GetProfiles().size(), 1U);
    EXPECT_EQ(Store().GetProfile("a")->GetValue<std::int32_t>("count_gems"), 5);
}

// Takes only the parameter interface, because the fixture already brings in the gtest base class
// and TestWithParam would add a second one.
class ProfileNameTest : public ProfileTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(ProfileNameTest, ANameThatIsNoPlainFileNameCreatesNothingAndBuildsNoPath)
{
    const std::string& name = GetParam();
    engine::log::Capture log;
    EXPECT_FALSE(PlayerProfileManager::IsPlainFileName(name));
    // Each entry point that takes a name is tried in turn, and none may leave a trace in the
    // lists, in the current name or on disk.
    Store().CreateProfile(name);
    Store().SetCurrentProfile(name, true);
    Store().LoadProfile(name);
    EXPECT_TRUE(Store().AvailableProfileNames().empty());
    EXPECT_TRUE(Store().GetProfiles().empty());
    EXPECT_EQ(Store().GetProfileSavePath(name), std::nullopt);
    // A record built outside the store is refused as well, so the check also guards the save
    // itself. SaveAll succeeds on the next line, as no bad name ever got into the list.
    EXPECT_FALSE(Store().SaveProfile(ProfileData(name)));
    EXPECT_TRUE(Store().SaveAll());
    EXPECT_EQ(Store().CurrentProfileName(), "");
    EXPECT_FALSE(FileExists("Profiles")) << "no profile file was written";
    // A lower bound only: how many of the calls warn is left open.
    EXPECT_GE(log.Count(engine::log::Level::Warning), 1);
}

// The last value passes its length, since a plain literal would end at the NUL: with 3, all of
// "a\0b" is kept. The tests are named by index because the names themselves hold characters gtest
// does not accept.
INSTANTIATE_TEST_SUITE_P(Names,
                         ProfileNameTest,
                         ::testing::Values(std::string(""),
                                           std::string("a/b"),
                                           std::string("a\\b"),
                                           std::string("."),
                                           std::string(".."),
                                           std::string("../a"),
                                           std::string("a\0b", 3)),
                         [](const ::testing::TestParamInfo<std::string>& param)
                         { return "Case" + std::to_string(param.index); });

TEST_F(ProfileTest, OrdinaryNamesArePlainFileNames)
{
    // Dots are refused only where they make up the whole name as "." or "..". A leading pair or a
    // trailing dot is fine, and so are letters outside ASCII.
    for (const std::string name : {"a", "Player One", "..a", "a.", "Jörg", "名前"})
    {
        EXPECT_TRUE(PlayerProfileManager::IsPlainFileName(name)) << name;
    }
    Store().CreateProfile("..a");
    EXPECT_EQ(Store().GetProfileSavePath("..a"), temp.Path() / "Profiles" / "..a.profile");
}

TEST_F(SettingsFileTest, ASettingsFileWithoutNamesKeepsTheListEmpty)
{
    // The current name is not in any list here. The store keeps it as current but does not add it
    // to the available names.
    WriteSettingsFile({{"SoundVolume", 0.8F}, {"currentProfileName", std::string("a")}});
    Restart();
    EXPECT_TRUE(Store().AvailableProfileNames().empty());
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_EQ(Store().Settings().GetValue<float>("SoundVolume"), 0.8F);
    // The default of 0.3 holds only when no file was read. With a file, a missing float reads as
    // zero.
    EXPECT_EQ(Store().Settings().GetValue<float>("MusicVolume"), 0.0F)
        << "a read record keeps only what it holds";
}

// Names from the settings file reach paths only once checked: a tampered file cannot make the
// store read, write or delete anything outside the Profiles folder.
TEST_F(SettingsFileTest, BadNamesReadFromTheSettingsFileAreSkippedAndLogged)
{
    // Lies next to the Profiles folder, exactly where Profiles/../victim.profile would lead.
    WriteBytes(temp / "victim.profile", "keep me");
    WriteSettingsFile({{"currentProfileName", std::string("../victim")},
                       {"profilesNames", Names({"a", "../victim", "", "b", "a", "c\\d"})}});
    engine::log::Capture log;
    Restart();
    EXPECT_EQ(Store().AvailableProfileNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Store().CurrentProfileName(), "");
    // The four are the current name "../victim" and, from the list, "../victim", the empty name
    // and "c\d". The second "a" is a good name and gives the single "twice" warning instead.
    EXPECT_EQ(log.Count(engine::log::Level::Error, "not a plain file name"), 4);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "twice"), 1);

    ASSERT_TRUE(Store().SaveAll());
    // The name is passed in directly this time, so deleting has to refuse it too and not rely on
    // the list having been filtered.
    Store().DeleteProfile("../victim");
    EXPECT_EQ(ReadBytes(temp / "victim.profile"), "keep me");
    EXPECT_TRUE(FileExists("Profiles/a.profile"));
    EXPECT_TRUE(FileExists("Profiles/b.profile"));
}

TEST_F(ProfileTest, ADamagedSettingsFileIsMovedAsideAndStartUpGoesOn)
{
    // The length is given because the data starts with a NUL, which would otherwise end the string
    // at once: 5 bytes and 13 characters of text make 18.
    const std::string garbage("\x00\x01\x00\x00\x00 not a stream", 18);
    WriteBytes(temp / "save.settings", garbage);
    engine::log::Capture log;
    Restart();
    EXPECT_EQ(Store().CurrentProfileName(), "");
    // Back to the default of a first run, so nothing of the unreadable file was taken over.
    EXPECT_EQ(Store().Settings().GetValue<float>("SoundVolume"), 0.5F);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "save.settings"), 1);
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1U);
    EXPECT_EQ(ReadBytes(damaged[0]), garbage);
    // The file was moved and not copied, which leaves its name free for the next save.
    EXPECT_FALSE(FileExists("save.settings"));

    // A store that started from a damaged file must still be able to save, and doing so may not
    // touch the copy set aside.
    Store().CreateProfile("a");
    Store().SetCurrentProfile("a", false);
    ASSERT_TRUE(Store().SaveAll());
    Restart();
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_EQ(ReadBytes(damaged[0]), garbage) << "the damaged copy is kept";
}

TEST_F(ProfileTest, ADamagedProfileIsMovedAsideAndStartsEmptyWhileTheOthersLoad)
{
    Store().CreateProfile("a");
    Store().CreateProfile("b");
    Store().SetCurrentProfile("a", false);
    Store().GetProfile("a")->SetValue("count_gems", 7);
    Store().GetProfile("b")->SetValue("count_gems", 9);
    ASSERT_TRUE(Store().SaveAll());
    const std::string whole = ReadBytes(PathOf("Profiles/a.profile"));
    // Half of a good file begins correctly and then breaks off, so the reader fails partway
    // through instead of at the first bytes.
    const std::string truncated = whole.substr(0, whole.size() / 2);
    WriteBytes(PathOf("Profiles/a.profile"), truncated);

    engine::log::Capture log;
    Restart();
    // The damage costs a only its values: it stays in the list and stays current, and b loads as
    // before.
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    ASSERT_NE(Store().GetProfile("a"), nullptr);
    EXPECT_TRUE(Store().GetProfile("a")->Values().empty());
    EXPECT_EQ(Store().GetProfile("b")->GetValue<std::int32_t>("count_gems"), 9);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "a.profile"), 1);
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1U);
    // The copy stays in the folder of the file it came from.
    EXPECT_EQ(damaged[0].parent_path(), PathOf("Profiles"));
    EXPECT_EQ(ReadBytes(damaged[0]), truncated);
}

TEST_F(SettingsFileTest, AProfileFileNamingAnotherPlayerIsKeptUnderItsFileName)
{
    // The record inside a.profile calls itself "../elsewhere". The store goes by the name it asked
    // for and logs the other one.
    WriteBytes(PathOf("Profiles/a.profile"),
               n::Write(samples::Profile("../elsewhere", {{"count_gems", std::int32_t{4}}})).Get());
    WriteSettingsFile({{"currentProfileName", std::string("a")}, {"profilesNames", Names({"a"})}});
    engine::log::Capture log;
    Restart();
    ASSERT_NE(Store().GetProfile("a"), nullptr);
    EXPECT_EQ(Store().GetProfile("a")->GetValue<std::int32_t>("count_gems"), 4);
    EXPECT_EQ(Store().GetProfile("../elsewhere"), nullptr);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "../elsewhere"), 1);
    // Saving under the inner name would leave Profiles and create elsewhere.profile beside it,
    // which is what the next line rules out.
    ASSERT_TRUE(Store().SaveAll());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "elsewhere.profile"));
}

TEST_F(ProfileTest, SwitchingPlayersWritesTheCachedTrophiesIntoTheOldProfileOnly)
{
    Store().CreateProfile("a");
    Store().CreateProfile("b");
    Store().SetCurrentProfile("b", false);
    // Goes into the profile of the current player, which is b at this point.
    UserData::I().SaveAward({"award_food", 7});
    Store().SetCurrentProfile("a", false);
    ASSERT_TRUE(Store().SaveAll());

    // a has no awards yet, so its counters start at zero and become 120 and 3. They live only in
    // the award cache until the player changes.
    AwardHandler::I().GetAward("award_food").Value += 120;
    AwardHandler::I().GetAward("award_wood").Value += 3;
    // The switch itself has to write a's counters, since no SaveAll follows before the files are
    // read.
    Store().SetCurrentProfile("b", false);

    const auto a = ProfileOnDisk("a");
    const auto b = ProfileOnDisk("b");
    ASSERT_TRUE(a && b);
    // 120 and not 127: the 7 stored for b did not carry over into a's counter.
    EXPECT_EQ(a->GetValue<std::string>("award_food"), R"({"Key":"award_food","Value":120})");
    EXPECT_EQ(a->GetValue<std::string>("award_wood"), R"({"Key":"award_wood","Value":3})");
    EXPECT_EQ(b->GetValue<std::string>("award_food"), R"({"Key":"award_food","Value":7})");
    EXPECT_EQ(b->GetValue("award_wood"), nullptr);
    EXPECT_EQ(AwardHandler::I().GetAward("award_food").Value, 7) << "b's counters are read afresh";
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, 0);
}

TEST_F(ProfileTest, DeletingTheCurrentPlayerDropsItsFileAndItsCachedTrophies)
{
    Store().CreateProfile("a");
    Store().CreateProfile("b");
    Store().SetCurrentProfile("a", false);
    ASSERT_TRUE(Store().SaveAll());
    // Changes only the cached counter. It must disappear together with the player.
    AwardHandler::I().GetAward("award_food").Value += 50;

    Store().DeleteProfile("a");
    EXPECT_FALSE(FileExists("Profiles/a.profile"));
    // No other player is chosen in place of the deleted one, although b exists.
    EXPECT_EQ(Store().CurrentProfileName(), "");
    EXPECT_EQ(Store().GetProfile("a"), nullptr);
    EXPECT_EQ(Store().AvailableProfileNames(), std::vector<std::string>{"b"});

    // Selecting the next player is the moment when cached counters get written. The 50 may end up
    // neither in a new file for a nor in b.
    Store().SetCurrentProfile("b", false);
    ASSERT_TRUE(Store().SaveAll());
    EXPECT_FALSE(FileExists("Profiles/a.profile")) << "nothing is written for the deleted player";
    EXPECT_EQ(ProfileOnDisk("b")->GetValue("award_food"), nullptr);
    EXPECT_EQ(AwardHandler::I().GetAward("award_food").Value, 0);
    Restart();
    EXPECT_EQ(Store().AvailableProfileNames(), std::vector<std::string>{"b"});
}

// Whoever keeps things per player hears of each change: first with the player being left still
// current, then with the new one current; never while the store starts.
TEST_F(SettingsFileTest, EachChangeOfPlayerIsAnnouncedAroundIt)
{
    WriteSettingsFile({{"currentProfileName", std::string("a")}, {"profilesNames", Names({"a", "b"})}});
    Restart();
    std::vector<std::string> heard;
    // Builds a listener that records its label, the current name and whether that player's profile
    // is loaded at the moment of the call, so the trace shows the state around each change and not
    // only its order.
    const auto listen = [&heard](const char* what)
    {
        return [&heard, what](PlayerProfileManager& store)
        {
            const bool loaded = store.GetProfile(store.CurrentProfileName()) != nullptr;
            heard.push_back(std::string(what) + " " + store.CurrentProfileName() + (loaded ? "" : " (none)"));
        };
    };
    // The address serves as the key under which RemoveAll finds these listeners again.
    PlayerProfileManager::ProfileLeaving().Add(listen("leave"), &heard);
    PlayerProfileManager::ProfileEntered().Add(listen("enter"), &heard);

    ASSERT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_TRUE(heard.empty()) << "the store's own start selects without announcing";
    Store().SetCurrentProfile("b", true);
    Store().DeleteProfile("b");
    Store().SetCurrentProfile("a", false);
    Store().RenameProfile("a", "c");
    // Switching from a gives "leave a" and "enter b". Deleting b announces nothing, so the next
    // switch leaves an empty name, hence the two spaces in "leave  (none)". Renaming a to c counts
    // as leaving and entering, and the name has already changed by the first of the two.
    EXPECT_EQ(heard, (std::vector<std::string>{"leave a", "enter b", "leave  (none)", "enter a", "leave c",
                                               "enter c"}));
    // The listeners refer to a local of this test, while the events are reached through static
    // functions and not through one store. They have to go before heard does.
    PlayerProfileManager::ProfileLeaving().RemoveAll(&heard);
    PlayerProfileManager::ProfileEntered().RemoveAll(&heard);
}

TEST_F(ProfileTest, RenamingWritesTheNewFileFirstAndKeepsTheCurrentPlayersTrophies)
{
    Store().CreateProfile("a");
    Store().CreateProfile("b");
    Store().SetCurrentProfile("a", false);
    UserData::I().SetGems(12);
    ASSERT_TRUE(Store().SaveAll());
    // The 12 gems are already on disk, while these 2 exist only in the cache. The rename has to
    // carry both into the new file.
    AwardHandler::I().GetAward("award_gold").Value += 2;

    Store().RenameProfile("a", "c");
    EXPECT_FALSE(FileExists("Profiles/a.profile"));
    const auto c = ProfileOnDisk("c");
    ASSERT_TRUE(c);
    // The name inside the record changes along with the file name.
    EXPECT_EQ(c->Name, "c");
    EXPECT_EQ(c->GetValue<std::int32_t>("count_gems"), 12);
    EXPECT_EQ(c->GetValue<std::string>("award_gold"), R"({"Key":"award_gold","Value":2})");
    // The new name does not take over the old one's place at the front.
    EXPECT_EQ(Store().AvailableProfileNames(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Store().CurrentProfileName(), "c");
    EXPECT_EQ(UserData::I().GetGems(), 12);
}

TEST_F(ProfileTest, ARenameThatCannotWriteOrWouldTakeAKnownNameChangesNothing)
{
    Store().CreateProfile("a");
    Store().CreateProfile("b");
    Store().SetCurrentProfile("a", false);
    UserData::I().SetGems(3);
    ASSERT_TRUE(Store().SaveAll());
    // Kept to compare byte by byte, so even a rewrite with different content would show.
    const std::string before = ReadBytes(PathOf("Profiles/a.profile"));
    // A folder where the new file would go makes its write fail.
    std::filesystem::create_directories(PathOf("Profiles/c.profile"));

    engine::log::Capture log;
    // The three attempts fail for different reasons: the write cannot succeed, the name belongs to
    // another player, and the name is no plain file name. The first is logged as an error, the
    // other two as warnings.
    Store().RenameProfile("a", "c");
    Store().RenameProfile("a", "b");
    Store().RenameProfile("a", "x/y");
    EXPECT_EQ(ReadBytes(PathOf("Profiles/a.profile")), before);
    EXPECT_EQ(ProfileOnDisk("b")->GetValue("count_gems"), nullptr) << "b is not overwritten";
    EXPECT_EQ(Store().AvailableProfileNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Store().CurrentProfileName(), "a");
    EXPECT_EQ(Store().GetCurrentProfile(false)->Name, "a");
    EXPECT_EQ(log.Count(engine::log::Level::Error, "not renamed"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "not renamed"), 2);
}

TEST_F(ProfileTest, GameModeReadsItsDefaultUntilStored)
{
    Store().CreateProfile("a");
    ProfileData& profile = *Store().GetProfile("a");
    EXPECT_EQ(profile.GetValue<std::int32_t>("game_mode", 0), 0);
    profile.SetValue("game_mode", 2);
    EXPECT_EQ(profile.GetValue<std::int32_t>("game_mode", 0), 2);
}

// A save killed at any moment leaves the old or the new profile file, never a broken one.
TEST_F(ProfileTest, KillingASaveLoopLeavesAWholeProfile)
{
    Store().CreateProfile("a");
    Store().SetCurrentProfile("a", false);
    for (int level = 1; level <= UserData::COUNT_LEVELS_IN_GAME; ++level)
    {
        // Adds 400 characters per level. The larger file widens the time in which a kill can land
        // in the middle of a save.
        Store().GetProfile("a")->SetValue(UserData::LevelDumpKey(level), std::string(400, 'x'));
    }
    ASSERT_TRUE(Store().SaveAll());
    for (int round = 0; round < 8; ++round)
    {
        // The child sends one byte through this pipe after each SetGems, which tells the parent
        // how far it has come.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipeFds[0]);
            // Runs until it is killed. The child works on the copy of the store it got from fork,
            // but on the same files as the parent.
            for (int gems = 1;; ++gems)
            {
                UserData::I().SetGems(gems);
                const char done = 'x';
                // Fails once nobody can read any more. Leaving through _exit skips the destructors
                // and the rest of the test run, which belong to the parent.
                if (::write(pipeFds[1], &done, 1) != 1)
                {
                    ::_exit(1);
                }
            }
        }
        ::close(pipeFds[1]);
        // The parent has closed its own write end by now, so if the child dies early the read
        // returns 0 and the assertion fails instead of waiting for ever.
        char ignored = 0;
        // Waits for 1, 2 or 3 bytes depending on the round: the eight rounds wait for 1, 2, 3, 1,
        // 2, 3, 1 and 2. At least one SetGems is complete before the kill, and the kill comes at
        // varying points of the loop.
        for (int i = 0; i < 1 + round % 3; ++i)
        {
            ASSERT_EQ(::read(pipeFds[0], &ignored, 1), 1);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it can write nothing more, so the file read below no longer
        // changes.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        // Confirms that the signal ended the child. If its write had failed it would have exited
        // by itself, and the round would have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto profile = ProfileOnDisk("a");
        ASSERT_TRUE(profile) << "round " << round;
        // How many gems were saved depends on timing, so only a lower bound is checked. A missing
        // result turns into -1 and fails.
        EXPECT_GE(profile->GetValue<std::int32_t>("count_gems", 0).value_or(-1), 0);
        // A file that can be read but has lost entries would pass the checks above and fail here.
        EXPECT_EQ(profile->Values().size(), 61U);
    }
    EXPECT_TRUE(DamagedFiles().empty());
}

// Files an earlier run of this version left behind read to the same values.
TEST_F(ProfileTest, FilesOfThisVersionStayReadable)
{
    // Works on a copy, so whatever the store writes or moves aside leaves the fixtures as they
    // are. The copy has to be in place before Restart, which reads it.
    std::filesystem::copy(std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "profiles", temp.Path(),
                          std::filesystem::copy_options::recursive);
    Restart();
    EXPECT_EQ(Store().AvailableProfileNames(), (std::vector<std::string>{"Player One", "b"}));
    EXPECT_EQ(Store().CurrentProfileName(), "Player One");
    EXPECT_EQ(Store().Settings().GetValue<float>("MusicVolume"), 0.3F);
    UserData& user = UserData::I();
    EXPECT_EQ(user.GameMode(), 2);
    EXPECT_EQ(user.GetLastLevelPassed(), 61);
    EXPECT_EQ(user.GetLevelDump(7), game::foundation::LevelDumpData(67.5F, true, 3, 1070));
    EXPECT_TRUE(user.GetLevel3StarsStatus(9));
    // The neighbour of level 9 has no such status, so a reader that answered true for every level
    // would be caught.
    EXPECT_FALSE(user.GetLevel3StarsStatus(10));
    EXPECT_EQ(user.GetAward("award_victory").Value, 120);
    EXPECT_TRUE(user.ComicsIsShown(1));
    EXPECT_TRUE(user.GetComicsReadStatus(1));
    EXPECT_EQ(user.GetMapCameraPos(), -12.75F);
    EXPECT_FALSE(user.FirstSlotsSpin());
    EXPECT_EQ(user.GetSlotPrizeValue(game::foundation::SlotPrizeType::Gem), 10);
    using BonusTypes = game::foundation::GameBonus::GameBonusTypes;
    // The getters for the bonuses and the two random blocks return pointers. Dereferencing them
    // compares the whole contents, including order, and not the addresses.
    EXPECT_EQ(*user.GetGameBonuses(),
              (game::foundation::GameBonusList{
                  {BonusTypes::CharacterMoveSpeed, 0, 540, 600},
                  {BonusTypes::TwoWorkers, (std::uint64_t{1} << 62) | 638400000000000000ULL, 1200, 1800}}));
    EXPECT_EQ(*user.GetPrizeRandomBlock(),
              (game::foundation::PrizeRandomBlock{
                  {BonusTypes::CharacterMoveSpeed, BonusTypes::CharacterWorkSpeed, BonusTypes::BuildsCost},
                  {BonusTypes::BuildsCost},
                  3}));
    EXPECT_EQ(*user.GetChestRandomBlock(),
              (game::foundation::ChestRandomBlock{{false, false, true, true, true}, {true, false}, 4}));
    // A profile without any values is valid. It must load as empty and must not be set aside as
    // damaged, which the last line confirms.
    EXPECT_TRUE(Store().GetProfile("b")->Values().empty());
    EXPECT_TRUE(DamagedFiles().empty());
}

}  // namespace
