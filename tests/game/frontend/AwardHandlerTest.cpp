/*
 * Checks how trophy counters move between the in-memory cache of AwardHandler, the UserData
 * records of the current profile and the profile's file. Additions change the cache and announce
 * each threshold they pass through OnAwardUnlocked, while IsUnlocked and AllAwardsUnlocked look at
 * the stored records. A counter therefore has to be saved, by SaveAwards, a scene change, a
 * profile switch or a quit, before it counts as unlocked. One fixture starts with 40 wood already
 * stored; the other starts empty and records announcements.
 */
#include "game/frontend/AwardHandler.h"

#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardTargets.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "tests/game/foundation/ProfileFixture.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using game::foundation::Award;
using game::foundation::TransitionManager;
using game::foundation::UserData;
using game::frontend::AwardHandler;
using game::frontend::GameBonusesProgressManager;

class AwardHandlerTest : public profile_test::ProfileTest
{
protected:
    AwardHandlerTest()
    {
        Store().CreateProfile("a");
        Store().SetCurrentProfile("a", false);
        // This stored 40 is the baseline for the sums below, such as 40 + 5 = 45.
        UserData::I().SaveAward({"award_wood", 40});
        EXPECT_TRUE(Store().SaveAll());
    }
};

TEST_F(AwardHandlerTest, CountersLiveInTheCacheUntilSaved)
{
    // GetAward hands out the cached entry itself, so adding to Value changes the cache in place
    // with no call to UpdateAward.
    AwardHandler::I().GetAward("award_wood").Value += 5;
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood"), Award("award_wood", 45));
    EXPECT_EQ(UserData::I().GetAward("award_wood").Value, 40) << "not written on every addition";
    AwardHandler::I().SaveAwards();
    // The record is JSON text stored under the award's own key, so the key appears both outside
    // and inside it.
    EXPECT_EQ(ProfileOnDisk("a")->GetValue<std::string>("award_wood"), R"({"Key":"award_wood","Value":45})");
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, 45) << "the cache keeps its entries";
}

TEST_F(AwardHandlerTest, EverySceneChangeWritesTheCache)
{
    // The loader scene gets an empty builder, so the scene change can run without building real
    // content.
    world->RegisterScene(TransitionManager::ID_SCENE_LOADER, "Loader",
                         [](engine::World&, int, const std::string&) {});
    AwardHandler::I().GetAward("award_wood").Value += 2;
    TransitionManager::I().LoadMenu();
    // SaveAwards is not called in this test, so the 42 on disk (40 + 2) has to come from the scene
    // change.
    EXPECT_EQ(ProfileOnDisk("a")->GetValue<std::string>("award_wood"), R"({"Key":"award_wood","Value":42})");
}

TEST_F(AwardHandlerTest, QuitWritesTheCache)
{
    AwardHandler::I().GetAward("award_victory").Value = 3;
    // Nothing is saved by hand before this, so the 3 read afterwards must have been written while
    // the game shut down.
    Restart();
    EXPECT_EQ(UserData::I().GetAward("award_victory").Value, 3);
}

TEST_F(AwardHandlerTest, StoredCountersAtTheLimitSaturateInsteadOfWrapping)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    UserData::I().SaveAward({"award_wood", MAX});
    // Emptying the cache makes the next update start from the MAX just stored instead of an entry
    // cached earlier.
    AwardHandler::I().ClearCache();
    AwardHandler::I().UpdateAward("award_wood", 1);
    // A plain int sum of MAX + MAX would overflow, which is undefined behaviour in C++; the
    // counter has to stay at MAX.
    AwardHandler::I().UpdateAward("award_wood", MAX);
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, MAX);
    // Saturation must not make the counter stick: one less than the limit is still reachable.
    AwardHandler::I().UpdateAward("award_wood", -1);
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, MAX - 1);

    // Stars have a cap of their own. Starting from a stored MAX, both the manager's count and the
    // stored value must end at MAX_STARS.
    UserData::I().SetEarnedStars(MAX);
    GameBonusesProgressManager::I().Load();
    GameBonusesProgressManager::I().AddStars(3, 4);
    EXPECT_EQ(GameBonusesProgressManager::I().CountStars, GameBonusesProgressManager::MAX_STARS);
    EXPECT_EQ(UserData::I().GetEarnedStars(), GameBonusesProgressManager::MAX_STARS);
}

}  // namespace

namespace
{

using game::frontend::AwardTargets;

struct Unlock
{
    std::string Key;
    int Level = 0;
    int Target = 0;

    // Member-wise equality lets tests compare whole lists, so a wrong order or a repeated
    // announcement fails as well.
    bool operator==(const Unlock&) const = default;
};

// GoogleTest finds this by its name and argument type, and prints (award_food, 2, 500) in a
// failure instead of raw bytes.
void PrintTo(const Unlock& u, std::ostream* out)
{
    *out << "(" << u.Key << ", " << u.Level << ", " << u.Target << ")";
}

// A current player with no counters, and every unlock the handler announces.
class TrophyCountingTest : public profile_test::ProfileTest
{
protected:
    TrophyCountingTest()
    {
        Store().CreateProfile("p");
        Store().SetCurrentProfile("p", false);
        EXPECT_TRUE(Store().SaveAll());
        AwardHandler::I().OnAwardUnlocked.Add(
            [this](const std::string& key, int level, int target) {
                unlocks.push_back({key, level, target});
            });
    }

    // The text the profile's file holds under the key; none when the file or the key is missing.
    [[nodiscard]] std::optional<std::string> StoredText(const std::string& profile,
                                                        const std::string& key) const
    {
        const auto stored = ProfileOnDisk(profile);
        // A missing file is reported as a failure here; otherwise a check that a key is absent
        // would pass for the wrong reason.
        if (!stored)
        {
            ADD_FAILURE() << "no file of " << profile;
            return std::nullopt;
        }
        if (stored->GetValue(key) == nullptr)
        {
            return std::nullopt;
        }
        return stored->GetValue<std::string>(key);
    }

    std::vector<Unlock> unlocks;
};

// Targets run from lowest to highest, and the entry at index i belongs to level i + 1.
struct TargetCase
{
    std::string Key;
    std::vector<int> Targets;
};

void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.Key;
}

class TrophyTargets : public TrophyCountingTest, public testing::WithParamInterface<TargetCase>
{
};

// Climbing to each threshold one short, then onto it, unlocks exactly that level, once.
TEST_P(TrophyTargets, EachThresholdUnlocksItsLevelOnceWhenReached)
{
    const TargetCase& c = GetParam();
    const auto targets = AwardTargets::GetTargets(c.Key);
    ASSERT_TRUE(targets.Ok());
    // The thresholds are written out again in the test cases, so a change to the game's table has
    // to be repeated there.
    EXPECT_EQ(std::vector<int>(targets.Get().begin(), targets.Get().end()), c.Targets);
    AwardHandler& handler = AwardHandler::I();
    std::vector<Unlock> expected;
    for (std::size_t i = 0; i < c.Targets.size(); ++i)
    {
        const int level = static_cast<int>(i) + 1;
        // Brings the counter to one below the threshold from wherever it stands. For award_food
        // the first round adds 5 - 1 - 0 = 4, and the second adds 500 - 1 - 5 = 494, giving 499.
        handler.UpdateAward(c.Key, c.Targets[i] - 1 - handler.GetAward(c.Key).Value);
        EXPECT_EQ(unlocks, expected) << "one short of level " << level;
        handler.UpdateAward(c.Key, 1);
        expected.push_back({c.Key, level, c.Targets[i]});
        EXPECT_EQ(unlocks, expected);
        // IsUnlocked reads the stored record, so the cache has to be written before the question
        // is asked.
        handler.SaveAwards();
        EXPECT_TRUE(handler.IsUnlocked(c.Key, level));
    }
    handler.UpdateAward(c.Key, 100000);
    EXPECT_EQ(unlocks, expected) << "past every threshold nothing more unlocks";
}

// The key doubles as the test's name, which works because GoogleTest accepts letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(AwardHandler,
                         TrophyTargets,
                         testing::Values(TargetCase{"award_builder", {20, 50, 100}},
                                         TargetCase{"award_food", {5, 500, 1000}},
                                         TargetCase{"award_gold", {50, 1000, 2000}},
                                         TargetCase{"award_obstacles", {10, 250, 750}},
                                         TargetCase{"award_reader", {7}},
                                         TargetCase{"award_stars", {5, 25, 60}},
                                         TargetCase{"award_stone", {50, 750, 1500}},
                                         TargetCase{"award_trader", {5, 150, 250}},
                                         TargetCase{"award_victory", {5, 25, 50}},
                                         TargetCase{"award_wood", {100, 1000, 2000}}),
                         [](const testing::TestParamInfo<TargetCase>& testCase)
                         { return testCase.param.Key; });

TEST(AwardTargets, ListsTheKeysInTableOrderAndRefusesOthers)
{
    EXPECT_EQ(AwardTargets::GetTargetKeys(),
              (std::vector<std::string_view>{"award_builder", "award_food", "award_gold", "award_obstacles",
                                             "award_reader", "award_stars", "award_stone", "award_trader",
                                             "award_victory", "award_wood"}));
    // The collector trophy has no threshold list, and asking for one gives an error result rather
    // than an empty list.
    const auto collector = AwardTargets::GetTargets("award_collector");
    ASSERT_FALSE(collector.Ok());
    EXPECT_EQ(collector.Error(), "unknow target, key: award_collector");
}

TEST_F(TrophyCountingTest, OneAdditionPassingTwoThresholdsRaisesBothLowestFirst)
{
    AwardHandler& handler = AwardHandler::I();
    // Writing Value directly announces nothing, so level 1 at 5 is missing from the expected list.
    // The update then goes from 400 to 1600 and passes 500 and 1000.
    handler.GetAward("award_food").Value = 400;
    handler.UpdateAward("award_food", 1200);
    EXPECT_EQ(unlocks, (std::vector<Unlock>{{"award_food", 2, 500}, {"award_food", 3, 1000}}));
}

TEST_F(TrophyCountingTest, ANegativeAdditionLowersTheCounterAndPassingAgainRaisesAgain)
{
    AwardHandler& handler = AwardHandler::I();
    // The counter goes 5, 3, 5 and reaches the threshold twice. The handler announces the crossing
    // itself and does not remember earlier ones.
    handler.UpdateAward("award_victory", 5);
    handler.UpdateAward("award_victory", -2);
    EXPECT_EQ(handler.GetAward("award_victory").Value, 3);
    handler.UpdateAward("award_victory", 2);
    EXPECT_EQ(unlocks, (std::vector<Unlock>{{"award_victory", 1, 5}, {"award_victory", 1, 5}}));
}

TEST_F(TrophyCountingTest, AdditionOfZeroRaisesNothingButTheNextSaveWritesTheRecord)
{
    // Adding zero still puts an entry in the cache, which is why the later save writes a record
    // with Value 0.
    AwardHandler::I().UpdateAward("award_trader", 0);
    EXPECT_TRUE(unlocks.empty());
    EXPECT_FALSE(StoredText("p", "award_trader").has_value());
    AwardHandler::I().SaveAwards();
    EXPECT_EQ(StoredText("p", "award_trader"), R"({"Key":"award_trader","Value":0})");
}

TEST_F(TrophyCountingTest, AKeyOutsideTheTableIsRefusedAndChangesNothing)
{
    clearway::test::ExpectErrors expected{"unknow target, key: award_collector", "unknow target, key: nope"};
    AwardHandler::I().UpdateAward("award_collector", 5);
    AwardHandler::I().UpdateAward("nope", 1);
    AwardHandler::I().SaveAwards();
    // The save ran after the refusal, so a missing record shows that the refused key left no cache
    // entry.
    EXPECT_FALSE(StoredText("p", "award_collector").has_value());
    EXPECT_FALSE(AwardHandler::I().IsUnlocked("nope", 1));
    EXPECT_TRUE(unlocks.empty());
}

TEST_F(TrophyCountingTest, UnlockedStateReadsTheStoredCountersAndTheCollectorNeedsEveryLastThreshold)
{
    AwardHandler& handler = AwardHandler::I();
    handler.UpdateAward("award_reader", 7);
    EXPECT_FALSE(handler.IsUnlocked("award_reader", 1)) << "the cache is not stored yet";
    handler.SaveAwards();
    EXPECT_TRUE(handler.IsUnlocked("award_reader", 1));
    {
        // The inner scope ties the expected error to this one call. The reader trophy has a single
        // threshold, so level 2 is an error and counts as locked.
        clearway::test::ExpectErrors expected{"has no level 2"};
        EXPECT_FALSE(handler.IsUnlocked("award_reader", 2));
    }
    // The last threshold of each key goes straight into the stored records, bypassing the cache,
    // because AllAwardsUnlocked judges by those.
    for (const std::string_view key : AwardTargets::GetTargetKeys())
    {
        UserData::I().SaveAward({std::string(key), AwardTargets::GetTargets(key).Get().back()});
    }
    EXPECT_TRUE(handler.AllAwardsUnlocked());
    // One below the last wood threshold of 2000 is enough to take the collector away.
    UserData::I().SaveAward({"award_wood", 1999});
    EXPECT_FALSE(handler.AllAwardsUnlocked());
}

TEST_F(TrophyCountingTest, ASwitchLeavesEachPlayersCountersInItsOwnProfile)
{
    Store().CreateProfile("q");
    UserData::I().SaveAward({"award_gold", 10});
    AwardHandler::I().UpdateAward("award_gold", 60);
    // The switch has to write p's cached 70 (10 + 60) to p before q becomes current, and then drop
    // the cache, or q would start with p's gold.
    Store().SetCurrentProfile("q", false);
    EXPECT_EQ(StoredText("p", "award_gold"), R"({"Key":"award_gold","Value":70})");
    EXPECT_EQ(AwardHandler::I().GetAward("award_gold").Value, 0);
    AwardHandler::I().UpdateAward("award_gold", 3);
    Restart();
    EXPECT_EQ(StoredText("q", "award_gold"), R"({"Key":"award_gold","Value":3})");
    EXPECT_EQ(StoredText("p", "award_gold"), R"({"Key":"award_gold","Value":70})");
}

TEST_F(TrophyCountingTest, AnUnreadableStoredRecordCountsFromZeroWithAnError)
{
    UserData::I().SaveAward({"award_stone", 1});
    auto* profile = Store().GetCurrentProfile(false);
    ASSERT_NE(profile, nullptr);
    // Replaces the valid record with text that does not parse. The handler has not read this key
    // yet, so the update below meets the damaged text.
    profile->SetValue("award_stone", std::string("{not json"));
    clearway::test::ExpectErrors expected{"award_stone"};
    AwardHandler::I().UpdateAward("award_stone", 50);
    // Counting from zero, 0 + 50 lands exactly on the first stone threshold.
    EXPECT_EQ(unlocks, (std::vector<Unlock>{{"award_stone", 1, 50}}));
}

}  // namespace
