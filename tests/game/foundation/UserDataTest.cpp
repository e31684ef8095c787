/*
 * Checks the typed player data kept in the current profile: which key and type each setter stores,
 * what a getter answers when a value is absent or unusable, and how new results merge with old
 * ones. The fixture makes a profile current, since most accessors need one. Tests then write
 * through User(), look at the saved file through OnDisk, and call Restart to see what a second run
 * reads back. Table-driven suites cover the setters, the merging of level results and the progress
 * through the levels.
 */
#include "game/foundation/UserData.h"

#include "engine/core/Log.h"
#include "game/foundation/PlayerProfileManager.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <set>

namespace
{

using game::foundation::Award;
using game::foundation::ChestRandomBlock;
using game::foundation::GameBonus;
using game::foundation::GameBonusList;
using game::foundation::LevelDumpData;
using game::foundation::PrizeRandomBlock;
using game::foundation::SlotPrizeType;
using game::foundation::StoredValue;
using game::foundation::UserData;
using BonusTypes = GameBonus::GameBonusTypes;

// A run with the current player "a", saved once.
class UserDataTest : public profile_test::ProfileTest
{
protected:
    UserDataTest() { SelectNewPlayer("a"); }

    // The profile must exist before it can be made current. The save at the end puts both the
    // profile and the choice of it on disk, so that a restart finds them.
    void SelectNewPlayer(const std::string& name)
    {
        Store().CreateProfile(name);
        Store().SetCurrentProfile(name, false);
        EXPECT_TRUE(Store().SaveAll());
    }

    // Asks for the instance on each call, so a test does not carry a reference across a Restart.
    [[nodiscard]] static UserData& User() { return UserData::I(); }

    // Reads the file again on each call and returns null when either the file or the key is
    // missing. The result points into m_lastRead, so it holds only until the next call; copy the
    // value to keep it longer.
    [[nodiscard]] const StoredValue* OnDisk(const std::string& key)
    {
        m_lastRead = ProfileOnDisk(Store().CurrentProfileName());
        return m_lastRead ? m_lastRead->GetValue(key) : nullptr;
    }

private:
    std::optional<game::foundation::ProfileData> m_lastRead;
};

TEST_F(UserDataTest, AFreshProfileAnswersTheDefaults)
{
    engine::log::Capture log;
    EXPECT_FALSE(User().GameModePanelShown());
    EXPECT_FALSE(User().OpenEquipmentPanelShown());
    EXPECT_FALSE(User().SlotsHintPanelShown());
    // The one flag here that starts out true.
    EXPECT_TRUE(User().FirstSlotsSpin());
    EXPECT_EQ(User().GameMode(), 0);
    // A level without a record gives no value, which keeps it apart from a record full of zeroes.
    EXPECT_EQ(User().GetLevelDump(1), std::nullopt);
    EXPECT_EQ(User().GetAward("award_food"), Award("award_food", 0));
    EXPECT_FALSE(User().ComicsIsShown(1));
    EXPECT_FALSE(User().GetComicsReadStatus(1));
    // The lowest float stands for a position that was never saved, since 0 and negative positions
    // are valid ones.
    EXPECT_EQ(User().GetMapCameraPos(), std::numeric_limits<float>::lowest());
    EXPECT_EQ(User().GetMapLastPassedLevel(), 0);
    EXPECT_FALSE(User().GetLevel3StarsStatus(1));
    EXPECT_EQ(User().GetGems(), 0);
    EXPECT_EQ(User().GetBonusLastLevelPassed(), 0);
    EXPECT_FALSE(User().TakePrizeHintShowed());
    EXPECT_FALSE(User().BonusAppearHintShowed());
    EXPECT_EQ(User().GetPrizeRandomBlock(), nullptr);
    EXPECT_EQ(User().GetChestRandomBlock(), nullptr);
    EXPECT_EQ(User().GetSlotPrizeValue(SlotPrizeType::Gem), 0);
    EXPECT_EQ(User().GetEarnedStars(), 0);
    // Starts at 1 and not 0, because it is one more than the last linked pass. The two getters
    // above with similar names start at 0.
    EXPECT_EQ(User().GetLastLevelPassed(), 1);

    const auto bonuses = User().GetGameBonuses();
    ASSERT_NE(bonuses, nullptr);
    EXPECT_TRUE(bonuses->empty());
    // A caller that changes the default list must hand it to SetGameBonuses, or the change is
    // lost.
    EXPECT_NE(User().GetGameBonuses(), bonuses) << "the default list is new each time and not stored";
    // Reading must not create keys, and an absent key is normal and so not logged.
    EXPECT_TRUE(Store().GetCurrentProfile(false)->Values().empty());
    EXPECT_TRUE(log.Lines().empty());
}

struct SetterCase
{
    std::string Name;
    std::function<void(UserData&)> Set;
    std::string Key;
    // The cases write std::int32_t out, so that the expected value fixes the stored type as well
    // as the number.
    StoredValue Expected;
    // Takes the user data as a parameter, so the same check can run before and after the restart,
    // each time on the instance then in use.
    std::function<bool(UserData&)> ReadsBack;
};

void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.Name;
}

class UserDataSetterTest : public UserDataTest, public ::testing::WithParamInterface<SetterCase>
{
};

// Each setter stores its key with its type, writes the profile file at once, and its getter
// reads the value back, also in the next run.
TEST_P(UserDataSetterTest, StoresItsKeyAndWritesTheFile)
{
    const SetterCase& c = GetParam();
    c.Set(User());
    // No save is asked for between the setter and this read, so the setter itself must have
    // written the file.
    const StoredValue* stored = OnDisk(c.Key);
    ASSERT_NE(stored, nullptr) << c.Key << " is not in the file";
    EXPECT_EQ(*stored, c.Expected);
    EXPECT_TRUE(c.ReadsBack(User()));
    Restart();
    EXPECT_TRUE(c.ReadsBack(User())) << "after a restart";
}

// Level records and awards are stored as JSON text under one key each, the others as a plain flag,
// number or float. The time 0.1 must be written as 0.1 and not with the extra digits of the
// nearest float. Slot prizes use the bare name of their type as the key, and subtracting 3 from a
// prize never stored gives -3.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    UserDataSetterTest,
    ::testing::Values(
        SetterCase{"GameModeShown", [](UserData& u) { u.SetGameModePanelShown(true); }, "game_mode_shown",
                   true, [](UserData& u) { return u.GameModePanelShown(); }},
        SetterCase{"OpenEquipmentShown", [](UserData& u) { u.SetOpenEquipmentPanelShown(true); },
                   "open_equipment_shown", true, [](UserData& u) { return u.OpenEquipmentPanelShown(); }},
        SetterCase{"SlotsHintShown", [](UserData& u) { u.SetSlotsHintPanelShown(true); }, "slots_hint_shown",
                   true, [](UserData& u) { return u.SlotsHintPanelShown(); }},
        SetterCase{"FirstSlotsSpin", [](UserData& u) { u.SetFirstSlotsSpin(false); }, "first_slots_spin",
                   false, [](UserData& u) { return !u.FirstSlotsSpin(); }},
        SetterCase{"GameMode", [](UserData& u) { u.SetGameMode(2); }, "game_mode", std::int32_t{2},
                   [](UserData& u) { return u.GameMode() == 2; }},
        SetterCase{"LevelDump", [](UserData& u) { u.SaveLevelDump(7, 95.5F, true, 3, 1840); },
                   "level_dump_07",
                   std::string(R"({"BestTime":95.5,"Passed":true,"EarnedStars":3,"BestScore":1840})"),
                   [](UserData& u) { return u.GetLevelDump(7) == LevelDumpData(95.5F, true, 3, 1840); }},
        SetterCase{"LevelDumpTwoDigits", [](UserData& u) { u.SaveLevelDump(12, 0.1F, false, 0, 5); },
                   "level_dump_12",
                   std::string(R"({"BestTime":0.1,"Passed":false,"EarnedStars":0,"BestScore":5})"),
                   [](UserData& u) { return u.GetLevelDump(12) == LevelDumpData(0.1F, false, 0, 5); }},
        SetterCase{"Award",
                   [](UserData& u) {
                       // The award's own key is also the key it is stored under in the profile.
                       u.SaveAward({"award_food", 120});
                   },
                   "award_food", std::string(R"({"Key":"award_food","Value":120})"),
                   [](UserData& u) { return u.GetAward("award_food") == Award("award_food", 120); }},
        SetterCase{"Comics", [](UserData& u) { u.SetComicsStatus(3, true); }, "comics_3", true,
                   [](UserData& u) { return u.ComicsIsShown(3) && !u.ComicsIsShown(4); }},
        SetterCase{"ComicsRead", [](UserData& u) { u.SaveComicsReadStatus(8, true); }, "comics_read_status_8",
                   true, [](UserData& u) { return u.GetComicsReadStatus(8); }},
        SetterCase{"MapCameraPos", [](UserData& u) { u.SaveMapCameraPos(-12.75F); }, "map_camera_pos",
                   -12.75F, [](UserData& u) { return u.GetMapCameraPos() == -12.75F; }},
        SetterCase{"MapLastPassedLevel", [](UserData& u) { u.SaveMapLastPassedLevel(41); },
                   "map_last_passed_level", std::int32_t{41},
                   [](UserData& u) { return u.GetMapLastPassedLevel() == 41; }},
        SetterCase{"ThreeStars", [](UserData& u) { u.SaveLevel3StarsStatus(7, true); }, "level_3_stars_7",
                   true, [](UserData& u) { return u.GetLevel3StarsStatus(7); }},
        SetterCase{"Gems", [](UserData& u) { u.SetGems(350); }, "count_gems", std::int32_t{350},
                   [](UserData& u) { return u.GetGems() == 350; }},
        SetterCase{"BonusLastLevelPassed", [](UserData& u) { u.SetBonusLastLevelPassed(13); },
                   "last_level_passed", std::int32_t{13},
                   [](UserData& u) { return u.GetBonusLastLevelPassed() == 13; }},
        SetterCase{"TakePrizeHint", [](UserData& u) { u.SetTakePrizeHintStatus(true); },
                   "take_prize_hint_showed", true, [](UserData& u) { return u.TakePrizeHintShowed(); }},
        SetterCase{"BonusAppearHint", [](UserData& u) { u.SetBonusAppearHintStatus(true); },
                   "bonus_appear_hint_showed", true, [](UserData& u) { return u.BonusAppearHintShowed(); }},
        SetterCase{"SlotGem", [](UserData& u) { u.AddSlotPrizeValue(SlotPrizeType::Gem, 10); }, "Gem",
                   std::int32_t{10},
                   [](UserData& u) { return u.GetSlotPrizeValue(SlotPrizeType::Gem) == 10; }},
        SetterCase{"SlotSubtractHasNoFloor",
                   [](UserData& u) { u.SubtractSlotPrizeValue(SlotPrizeType::Axe, 3); }, "Axe",
                   std::int32_t{-3},
                   [](UserData& u) { return u.GetSlotPrizeValue(SlotPrizeType::Axe) == -3; }},
        SetterCase{"SlotSet",
                   [](UserData& u)
                   {
                       // Setting replaces the count and adding builds on it, so 4 and then 2 make
                       // 6.
                       u.SetSlotPrizeValue(SlotPrizeType::Pickaxe, 4);
                       u.AddSlotPrizeValue(SlotPrizeType::Pickaxe, 2);
                   },
                   "Pickaxe", std::int32_t{6},
                   [](UserData& u) { return u.GetSlotPrizeValue(SlotPrizeType::Pickaxe) == 6; }},
        SetterCase{"EarnedStars", [](UserData& u) { u.SetEarnedStars(4); }, "earned_stars", std::int32_t{4},
                   [](UserData& u) { return u.GetEarnedStars() == 4; }}),
    [](const ::testing::TestParamInfo<SetterCase>& param) { return param.param.Name; });

TEST_F(UserDataTest, TheBonusListAndTheBagsAreTheStoredObjectsThemselves)
{
    auto bonuses = std::make_shared<GameBonusList>(
        GameBonusList{{BonusTypes::TwoWorkers, 0, 540, 600}, {BonusTypes::Market, 0, 1200, 1800}});
    auto prize = std::make_shared<PrizeRandomBlock>(
        PrizeRandomBlock{{BonusTypes::CharacterMoveSpeed, BonusTypes::CharacterWorkSpeed},
                         {BonusTypes::CharacterWorkSpeed},
                         4});
    auto chest = std::make_shared<ChestRandomBlock>(ChestRandomBlock{{true, false}, {false}, 4});
    User().SetGameBonuses(bonuses);
    User().SetPrizeRandomBlock(prize);
    User().SetChestRandomBlock(chest);
    // These compare pointers: a getter must return the very object that was handed in, not a copy.
    EXPECT_EQ(User().GetGameBonuses(), bonuses);
    EXPECT_EQ(User().GetPrizeRandomBlock(), prize);
    EXPECT_EQ(User().GetChestRandomBlock(), chest);

    // Changed in place, they reach the file with the next write of the profile.
    (*bonuses)[0].TimeDown = 1;
    prize->Items.clear();
    chest->Items.push_back(true);
    // Changing the objects does not write the file by itself. This setter is called for its write,
    // which takes the whole profile with it.
    User().SetGems(1);
    Restart();
    ASSERT_NE(User().GetGameBonuses(), nullptr);
    // After the restart the objects are new ones, so their contents are compared and not the
    // pointers.
    EXPECT_EQ(*User().GetGameBonuses(), *bonuses);
    EXPECT_EQ(*User().GetPrizeRandomBlock(), *prize);
    EXPECT_EQ(*User().GetChestRandomBlock(), *chest);
}

struct FinishCase
{
    std::string Name;
    std::vector<LevelDumpData> Finishes;  // BestTime and BestScore stand for the time and score
    LevelDumpData Expected;
};

void PrintTo(const FinishCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LevelDumpTest : public UserDataTest, public ::testing::WithParamInterface<FinishCase>
{
};

// The finishes are saved in order, each merged into the record the one before left. The score is
// the highest seen, and the time is the lowest as long as the record is a passed one. Passed and
// the stars come from the latest finish, even when they are worse.
TEST_P(LevelDumpTest, KeepsTheBestScoreAndTheBestPassedTime)
{
    for (const LevelDumpData& finish : GetParam().Finishes)
    {
        User().SaveLevelDump(5, finish.BestTime, finish.Passed, finish.EarnedStars, finish.BestScore);
    }
    EXPECT_EQ(User().GetLevelDump(5), GetParam().Expected);
}

// In the first case 130 does not beat 120, so the time stays, while the stars drop from 2 to 1 and
// the score rises to 1000. A time from an unpassed record does not count as a best: 50 gives way
// to the slower 80, yet its score of 10 stays. In the last case the unpassed finish keeps the time
// of 60 but leaves the record unpassed with no stars.
INSTANTIATE_TEST_SUITE_P(Finishes,
                         LevelDumpTest,
                         ::testing::Values(FinishCase{"SlowerFinishKeepsTimeTakesStars",
                                                      {{120.0F, true, 2, 900}, {130.0F, true, 1, 1000}},
                                                      {120.0F, true, 1, 1000}},
                                           FinishCase{"FasterFinishTakesTime",
                                                      {{120.0F, true, 3, 900}, {80.5F, true, 2, 100}},
                                                      {80.5F, true, 2, 900}},
                                           FinishCase{"UnpassedRecordResetsTime",
                                                      {{50.0F, false, 0, 10}, {80.0F, true, 1, 5}},
                                                      {80.0F, true, 1, 10}},
                                           FinishCase{"UnpassedFinishAfterPassedOne",
                                                      {{60.0F, true, 3, 700}, {90.0F, false, 0, 800}},
                                                      {60.0F, false, 0, 800}}),
                         [](const ::testing::TestParamInfo<FinishCase>& param) { return param.param.Name; });

struct ProgressCase
{
    std::string Name;
    std::set<int> Passed;
    // Levels that have a record which is not passed, as opposed to levels with no record.
    std::set<int> Unpassed;
    int Expected;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LastLevelPassedTest : public UserDataTest, public ::testing::WithParamInterface<ProgressCase>
{
};

// The records are put straight into the profile under the keys that UserData reads, so the merging
// done by SaveLevelDump plays no part in the result.
TEST_P(LastLevelPassedTest, IsOneMoreThanTheLastLinkedPass)
{
    auto& profile = *Store().GetCurrentProfile(false);
    for (const int level : GetParam().Passed)
    {
        profile.SetValue(UserData::LevelDumpKey(level),
                         game::foundation::LevelDumpToJson({60.0F, true, 3, 100}));
    }
    for (const int level : GetParam().Unpassed)
    {
        profile.SetValue(UserData::LevelDumpKey(level),
                         game::foundation::LevelDumpToJson({60.0F, false, 0, 100}));
    }
    EXPECT_EQ(User().GetLastLevelPassed(), GetParam().Expected);
}

// Both ends are included, and the set is empty when last is below first.
std::set<int> Levels(int first, int last)
{
    std::set<int> levels;
    for (int level = first; level <= last; ++level)
    {
        levels.insert(level);
    }
    return levels;
}

// The results fit a rule where a pass is linked if it is level 1 or the level below it is passed
// too, and the highest linked pass counts. With 1, 2, 3, 5 and 6 passed, level 6 is linked through
// 5, which gives 7 despite the gap at 4. With 1, 2 and 4 passed, level 4 has an unpassed 3 below
// it, so 2 is the last linked pass and the answer is 3. Level 61 lies past the last of the 60
// levels and is ignored.
INSTANTIATE_TEST_SUITE_P(Progress,
                         LastLevelPassedTest,
                         ::testing::Values(ProgressCase{"None", {}, {}, 1},
                                           ProgressCase{"FirstOnly", {1}, {}, 2},
                                           ProgressCase{"All", Levels(1, 60), {}, 61},
                                           ProgressCase{"SecondAlone", {2}, {}, 1},
                                           ProgressCase{"GapBelow", {1, 2, 3, 5, 6}, {}, 7},
                                           ProgressCase{"UnpassedRecordBreaksTheLink", {1, 2, 4}, {3}, 3},
                                           ProgressCase{"BeyondTheCampaignIgnored", {1, 61}, {}, 2}),
                         [](const ::testing::TestParamInfo<ProgressCase>& param)
                         { return param.param.Name; });

TEST_F(UserDataTest, KeyPatternsGiveTwoDigitsOnlyToLevelRecords)
{
    EXPECT_EQ(UserData::LevelDumpKey(7), "level_dump_07");
    EXPECT_EQ(UserData::LevelDumpKey(12), "level_dump_12");
    // Two digits are a minimum, so longer numbers are not cut.
    EXPECT_EQ(UserData::LevelDumpKey(100), "level_dump_100");
    // The minus sign does not count towards the two digits.
    EXPECT_EQ(UserData::LevelDumpKey(-3), "level_dump_-03");
    User().SaveLevel3StarsStatus(7, true);
    User().SetComicsStatus(3, true);
    const auto& profile = *Store().GetCurrentProfile(false);
    // These keys carry the bare number. Padding them would make values already stored under the
    // old keys unreachable.
    EXPECT_NE(profile.GetValue("level_3_stars_7"), nullptr);
    EXPECT_NE(profile.GetValue("comics_3"), nullptr);
}

TEST_F(UserDataTest, SettingTheGameModeWritesTheFileBeforeTheHandlersRun)
{
    // Holds a copy of the value, because the pointer from OnDisk does not outlast the next read.
    std::optional<StoredValue> seenOnDisk;
    // No mode used here is -1, so it would show that the handler never ran.
    int seenMode = -1;
    // The handler reads the file while SetGameMode is still running, so it finds the new mode only
    // if the write came before the event.
    User().OnGameModeChanged.Add(
        [&](int mode)
        {
            seenMode = mode;
            const StoredValue* stored = OnDisk("game_mode");
            seenOnDisk = stored != nullptr ? std::optional<StoredValue>(*stored) : std::nullopt;
        });
    User().SetGameMode(2);
    EXPECT_EQ(seenMode, 2);
    EXPECT_EQ(seenOnDisk, StoredValue(std::int32_t{2}));
}

TEST_F(UserDataTest, WithoutACurrentProfileOnlyTrophiesAndToolsAnswer)
{
    // Deleting the current profile leaves none selected, which is the state the rest of the test
    // needs.
    Store().DeleteProfile("a");
    engine::log::Capture log;
    int raised = 0;
    User().OnGameModeChanged.Add([&raised](int) { ++raised; });

    EXPECT_EQ(User().GetAward("award_food"), Award("award_food", 0));
    EXPECT_EQ(User().GetSlotPrizeValue(SlotPrizeType::Boots), 0);
    // Saving an award without a profile is dropped without a message, just as reading one gives
    // zero.
    User().SaveAward({"award_food", 3});
    EXPECT_TRUE(log.Lines().empty()) << "these answer quietly";

    EXPECT_EQ(User().GetGems(), 0);
    EXPECT_EQ(User().GetLastLevelPassed(), 1);
    User().SetGems(5);
    User().SetGameMode(1);
    User().SaveLevelDump(1, 10.0F, true, 3, 10);
    User().AddSlotPrizeValue(SlotPrizeType::Gem, 10);
    // The mode was not stored, so the handlers must not hear of a change.
    EXPECT_EQ(raised, 0);
    // The six calls above give seven messages, so at least one of them logs more than once.
    // Changing how an accessor reads before it writes can change this count.
    EXPECT_EQ(log.Count(engine::log::Level::Error, "No current profile"), 7);
    EXPECT_FALSE(FileExists("Profiles/a.profile"));
    // A setter that fails must not bring the deleted profile's file back.
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Profiles")));
}

TEST_F(UserDataTest, UnreadableRecordsAndValuesOfAnotherTypeAnswerTheDefaultAndAreLogged)
{
    auto& profile = *Store().GetCurrentProfile(false);
    // The only readable level record, so progress can reach past level 1 only if a broken one is
    // wrongly counted.
    profile.SetValue(UserData::LevelDumpKey(1),
                     std::string(R"({"BestTime":12.5,"Passed":true,"EarnedStars":3,"BestScore":9})"));
    profile.SetValue(UserData::LevelDumpKey(2), std::string("{not json"));
    // Valid JSON, but with text where the time must be a number, which makes the whole record
    // unreadable, its Passed included.
    profile.SetValue(UserData::LevelDumpKey(3), std::string(R"({"BestTime":"fast","Passed":true})"));
    // The number is valid JSON but far too large for the award's value.
    profile.SetValue("award_food", std::string(R"({"Key":"award_food","Value":1e99})"));
    profile.SetValue("award_wood", std::string("[1,2]"));
    profile.SetValue("game_mode", std::string("hard"));
    // A float is not converted, so this reads as 0 gems and not 3.
    profile.SetValue("count_gems", 3.0F);

    engine::log::Capture log;
    EXPECT_EQ(User().GetLevelDump(2), std::nullopt);
    EXPECT_EQ(User().GetLevelDump(3), std::nullopt);
    // Level 1 is passed and the unreadable level 2 is not taken as a pass, so the answer is 2.
    EXPECT_EQ(User().GetLastLevelPassed(), 2);
    EXPECT_EQ(User().GetAward("award_food"), Award("award_food", 0));
    EXPECT_EQ(User().GetAward("award_wood"), Award("award_wood", 0));
    EXPECT_EQ(User().GameMode(), 0);
    EXPECT_EQ(User().GetGems(), 0);
    // Each broken level record is logged twice: once for GetLevelDump and once when
    // GetLastLevelPassed goes through the levels.
    EXPECT_EQ(log.Count(engine::log::Level::Error, "level_dump_02"), 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "level_dump_03"), 2);
    // Matches both award keys, with one message for each.
    EXPECT_EQ(log.Count(engine::log::Level::Error, "award_"), 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"game_mode\" is text"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"count_gems\" is a float"), 1);

    // The next setter puts a value of the right type in its place.
    User().SetGameMode(1);
    User().SaveLevelDump(2, 30.0F, true, 2, 50);
    EXPECT_EQ(User().GameMode(), 1);
    // Level 2 now has a passed record on top of level 1, so the answer moves from 2 to 3.
    EXPECT_EQ(User().GetLastLevelPassed(), 3);
}

// A member that is absent is not an error, unlike one of the wrong type. The award without a Key
// is expected to carry the key it was asked for.
TEST_F(UserDataTest, RecordsMissingMembersReadWithZeroes)
{
    Store().GetCurrentProfile(false)->SetValue(UserData::LevelDumpKey(4), std::string(R"({"Passed":true})"));
    Store().GetCurrentProfile(false)->SetValue("award_gold", std::string(R"({"Value":4})"));
    EXPECT_EQ(User().GetLevelDump(4), LevelDumpData(0.0F, true, 0, 0));
    EXPECT_EQ(User().GetAward("award_gold"), Award("award_gold", 4));
}

TEST_F(UserDataTest, TimesReadBackToTheSameFloat)
{
    // The finishes are not passed, so each time replaces the one before even when it is slower, as
    // 123456.79 does after a third. The list reaches from a very small time to one close to the
    // largest float.
    for (const float time : {95.5F, 0.1F, 1.0F / 3.0F, 123456.79F, 1e-7F, 3.4e38F})
    {
        User().SaveLevelDump(9, time, false, 0, 0);
        const auto record = User().GetLevelDump(9);
        ASSERT_TRUE(record.has_value()) << time;
        // Compared exactly, so the stored text must hold enough digits to give back the same
        // float.
        EXPECT_EQ(record->BestTime, time);
    }
    engine::log::Capture log;
    // JSON has no way to write NaN, so the whole save is refused. The loop left the record
    // unpassed, and a Passed of true would show that this save had gone through.
    User().SaveLevelDump(9, std::numeric_limits<float>::quiet_NaN(), true, 3, 10);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "level_dump_09"), 1);
    EXPECT_FALSE(User().GetLevelDump(9)->Passed) << "a time that is no number is not stored";
}

// Save, reload, continue: a second run goes on from where the first stopped, and its own saves
// build on what it read.
TEST_F(UserDataTest, AReloadedProfileContinuesWhereItStopped)
{
    SelectNewPlayer("b");
    User().SetGems(10);
    User().SaveLevelDump(1, 70.0F, true, 2, 500);
    User().SaveLevelDump(2, 90.0F, true, 1, 300);
    User().AddSlotPrizeValue(SlotPrizeType::Gem, 10);
    User().SetGameMode(1);
    User().SetGameBonuses(std::make_shared<GameBonusList>(GameBonusList{{BonusTypes::Market, 0, 300, 600}}));
    User().SaveAward({"award_stars", 2});
    // Gives the other profile a gem count of its own, to show that the two do not mix.
    Store().SetCurrentProfile("a", false);
    User().SetGems(99);
    // The profile that is current at this save is the one the next run starts with.
    Store().SetCurrentProfile("b", false);
    ASSERT_TRUE(Store().SaveAll());

    Restart();
    EXPECT_EQ(Store().CurrentProfileName(), "b");
    EXPECT_EQ(Store().AvailableProfileNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(User().GetGems(), 10);
    // Levels 1 and 2 are passed, so the answer is 3.
    EXPECT_EQ(User().GetLastLevelPassed(), 3);
    EXPECT_EQ(User().GameMode(), 1);
    EXPECT_EQ(User().GetGameBonuses()->at(0).TimeDown, 300);

    // The time of 85 beats 90, but the score of 250 does not beat 300, so the merged record takes
    // the one and keeps the other.
    User().SaveLevelDump(2, 85.0F, true, 3, 250);
    User().SaveLevelDump(3, 40.0F, true, 3, 800);
    User().AddSlotPrizeValue(SlotPrizeType::Gem, 5);
    // SaveAward replaces the stored value, so the old one is read first: 2 and 1 make 3.
    // AddSlotPrizeValue above does its own adding, from 10 to 15.
    User().SaveAward({"award_stars", User().GetAward("award_stars").Value + 1});

    Restart();
    EXPECT_EQ(User().GetLevelDump(2), LevelDumpData(85.0F, true, 3, 300));
    EXPECT_EQ(User().GetLastLevelPassed(), 4);
    EXPECT_EQ(User().GetSlotPrizeValue(SlotPrizeType::Gem), 15);
    EXPECT_EQ(User().GetAward("award_stars").Value, 3);
    Store().SetCurrentProfile("a", false);
    EXPECT_EQ(User().GetGems(), 99);
    // Profile a has its gems but no level records, so the passes of b must not show here.
    EXPECT_EQ(User().GetLastLevelPassed(), 1);
}

}  // namespace
