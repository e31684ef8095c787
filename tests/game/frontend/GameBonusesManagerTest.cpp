/*
 * Checks how the running bonuses and the two random bags travel between a player's profile and
 * play. The manager works on its own bonus list, read when a player becomes current and written
 * back on a switch or a quit, while the chest bag is the very object the profile holds. The bags
 * are filled by progress level, which decides whether a chest holds a prize and which types can be
 * drawn. Bonuses count down on real time, even through a pause. Tests that need stored data write
 * it to UserData before they first reach the manager, so that its load finds it.
 */
#include "game/frontend/GameBonusesManager.h"

#include "engine/core/Log.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using game::foundation::ChestRandomBlock;
using game::foundation::GameBonusList;
using game::foundation::PlayerProfileManager;
using game::foundation::PrizeRandomBlock;
using game::foundation::UserData;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using BonusTypes = game::foundation::GameBonus::GameBonusTypes;

// Two players, each with bonuses, bags and stars of their own; "a" is current.
class GameBonusesManagerTest : public profile_test::ProfileTest
{
protected:
    GameBonusesManagerTest()
    {
        // The last player made stays current, so "a" has to come second. The seconds also serve as
        // the bags' level number, which tells the two players' data apart.
        for (const auto& [name, seconds] : {std::pair{"b", 900}, std::pair{"a", 300}})
        {
            Store().CreateProfile(name);
            Store().SetCurrentProfile(name, false);
            // The second entry has no time left; it is there to be dropped when the list is
            // loaded.
            UserData::I().SetGameBonuses(std::make_shared<GameBonusList>(
                GameBonusList{{BonusTypes::Market, 0, seconds, 600}, {BonusTypes::EnemyCost, 0, 0, 600}}));
            UserData::I().SetPrizeRandomBlock(
                std::make_shared<PrizeRandomBlock>(PrizeRandomBlock{{BonusTypes::TwoWorkers}, {}, seconds}));
            UserData::I().SetChestRandomBlock(
                std::make_shared<ChestRandomBlock>(ChestRandomBlock{{true}, {true}, seconds}));
            // "a" gets 300 / 300 = 1 star and level 3, "b" gets 3 stars and level 9, so a value
            // read later shows whose it is.
            UserData::I().SetEarnedStars(seconds / 300);
            UserData::I().SetBonusLastLevelPassed(seconds / 100);
        }
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(Store().SaveAll());
    }
};

TEST_F(GameBonusesManagerTest, StartsWithTheCurrentPlayersBonusesAndBags)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    EXPECT_EQ(*manager.bonuses, (GameBonusList{{BonusTypes::Market, 0, 300, 600}}))
        << "expired entries are dropped";
    ASSERT_NE(manager.PrizeRandomBlock(), nullptr);
    EXPECT_EQ(manager.PrizeRandomBlock()->LevelNumber, 300);
    // This compares pointers: a draw from the bag changes the profile's data without a Set call.
    EXPECT_EQ(manager.ChestRandomBlock(), UserData::I().GetChestRandomBlock()) << "shared with the profile";
}

TEST_F(GameBonusesManagerTest, ASwitchLeavesEachPlayersBonusesInItsOwnProfile)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    GameBonusesProgressManager& chest = GameBonusesProgressManager::I();
    // Nothing is saved by hand after these two changes. The switch itself has to write them to the
    // profile of "a".
    manager.bonuses->at(0).TimeDown = 123;
    manager.PrizeRandomBlock()->Items.push_back(BonusTypes::TwoWorkers);

    Store().SetCurrentProfile("b", false);
    const auto a = ProfileOnDisk("a");
    ASSERT_TRUE(a);
    const auto aBonuses = a->GetValue<std::shared_ptr<GameBonusList>>("game_bonuses");
    ASSERT_TRUE(aBonuses && *aBonuses);
    EXPECT_EQ(**aBonuses, (GameBonusList{{BonusTypes::Market, 0, 123, 600}}));
    EXPECT_EQ((*a->GetValue<std::shared_ptr<PrizeRandomBlock>>("prize_random_block"))->Items,
              std::vector<BonusTypes>{BonusTypes::TwoWorkers});

    EXPECT_EQ(manager.bonuses->at(0).TimeDown, 900);
    EXPECT_EQ(manager.PrizeRandomBlock()->LevelNumber, 900);
    // The star counter follows the switch as well: 900 / 300 = 3 stars and 900 / 100 = level 9.
    EXPECT_EQ(chest.CountStars, 3);
    EXPECT_EQ(chest.LastCountStars, 3);
    EXPECT_EQ(chest.LastPassedLevel, 9);
    // The file of "b" must still hold its own 900 seconds and not the 123 left over from "a".
    const auto b = ProfileOnDisk("b");
    EXPECT_EQ((*b->GetValue<std::shared_ptr<GameBonusList>>("game_bonuses"))->at(0).TimeDown, 900);
}

TEST_F(GameBonusesManagerTest, AManagerFollowsTheSwitchesOnlyWhileItLives)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    GameBonusesProgressManager& chest = GameBonusesProgressManager::I();
    // Destroying the counter has to take its handler out of ProfileEntered. The one handler
    // counted at the end is the bonus manager's.
    world->Destroy(chest.gameObject());
    Store().SetCurrentProfile("b", false);
    EXPECT_EQ(manager.bonuses->at(0).TimeDown, 900);
    EXPECT_EQ(chest.CountStars, 1) << "a destroyed counter keeps what it had";
    EXPECT_EQ(PlayerProfileManager::ProfileEntered().Count(), 1U);
}

TEST_F(GameBonusesManagerTest, QuitStoresTheBonusesOfTheCurrentPlayer)
{
    GameBonusesManager::I().bonuses->at(0).TimeDown = 42;
    // The quit writes the list and the new run reads it back. One entry is left because the
    // expired one was dropped at the first load and so never stored again.
    Restart();
    EXPECT_EQ(UserData::I().GetGameBonuses()->at(0).TimeDown, 42);
    EXPECT_EQ(UserData::I().GetGameBonuses()->size(), 1U);
}

TEST_F(GameBonusesManagerTest, WithoutACurrentPlayerNothingIsLoadedOrStored)
{
    // With its current player deleted the store has none, and the manager is reached only after
    // that.
    Store().DeleteProfile("a");
    GameBonusesManager& manager = GameBonusesManager::I();
    // The list is empty but not null, so callers may go through it at any time; the bags, however,
    // are null without a player.
    EXPECT_TRUE(manager.bonuses->empty());
    EXPECT_EQ(manager.PrizeRandomBlock(), nullptr);
    GameBonusesProgressManager::I().Load();
    EXPECT_EQ(GameBonusesProgressManager::I().CountStars, 0);
    Restart();
    // The quit-time save must not bring the deleted player's file back.
    EXPECT_FALSE(FileExists("Profiles/a.profile"));
}

}  // namespace

namespace
{

using game::foundation::GameBonus;
using Counts = std::map<BonusTypes, int>;

// Counts the entries of each type, so that bags can be compared whatever their order. A type that
// does not occur has no key, so an unexpected type makes the maps differ too.
Counts CountsOf(const std::vector<BonusTypes>& values)
{
    Counts counts;
    for (const BonusTypes value : values)
    {
        ++counts[value];
    }
    return counts;
}

// Levels 1 to `passed` finished in order.
void PassLevels(int passed)
{
    // The progress level is one past the last level passed: 3 levels passed give progress 4, and 0
    // stores nothing.
    for (int level = 1; level <= passed; ++level)
    {
        UserData::I().SaveLevelDump(level, 60.0F, true, 3, 100);
    }
}

// Template is also what Items should hold, because the bag starts empty and the fill adds to both.
struct PrizeFillCase
{
    int Progress = 0;
    Counts Template;
};

// GoogleTest finds this function by its name when it prints a case; without it a failure would
// show the raw bytes.
void PrintTo(const PrizeFillCase& c, std::ostream* out)
{
    *out << "progress " << c.Progress;
}

class PrizeBagFill : public testing::TestWithParam<PrizeFillCase>
{
};

TEST_P(PrizeBagFill, AddsEachTypeOnceFromItsProgressLevel)
{
    PrizeRandomBlock bag;
    GameBonusesManager::FillPrizeRandomBlock(bag, GetParam().Progress);
    EXPECT_EQ(CountsOf(bag.TemplateItems), GetParam().Template);
    EXPECT_EQ(CountsOf(bag.Items), GetParam().Template) << "the pass under way gets them too";
    // If a repeated fill added its types again, progress 1 would end with 16 of each speed type in
    // place of 8.
    GameBonusesManager::FillPrizeRandomBlock(bag, GetParam().Progress);
    EXPECT_EQ(CountsOf(bag.TemplateItems), GetParam().Template) << "a second fill adds nothing";
}

// The number is how many entries a type has in the bag, and so its share: 8 of 16 for each of the
// two speed types.
const Counts EARLY{{BonusTypes::CharacterMoveSpeed, 8}, {BonusTypes::CharacterWorkSpeed, 8}};
const Counts AT3{
    {BonusTypes::CharacterMoveSpeed, 8}, {BonusTypes::CharacterWorkSpeed, 8}, {BonusTypes::BuildsCost, 5}};
// 8 + 8 + 5 + 3 = 24 entries, so two workers make up 3 in 24 here.
const Counts AT4{{BonusTypes::CharacterMoveSpeed, 8},
                 {BonusTypes::CharacterWorkSpeed, 8},
                 {BonusTypes::BuildsCost, 5},
                 {BonusTypes::TwoWorkers, 3}};
const Counts AT12{{BonusTypes::CharacterMoveSpeed, 8},
                  {BonusTypes::CharacterWorkSpeed, 8},
                  {BonusTypes::BuildsCost, 5},
                  {BonusTypes::TwoWorkers, 3},
                  {BonusTypes::Market, 7},
                  {BonusTypes::EnemyCost, 5}};
// The two level bonuses join at progress 13 and bring the bag from 36 to 44 entries. Progress 61
// expects the same bag.
const Counts ALL{{BonusTypes::CharacterMoveSpeed, 8},
                 {BonusTypes::CharacterWorkSpeed, 8},
                 {BonusTypes::BuildsCost, 5},
                 {BonusTypes::TwoWorkers, 3},
                 {BonusTypes::Market, 7},
                 {BonusTypes::EnemyCost, 5},
                 {BonusTypes::LevelBonusCooldown, 4},
                 {BonusTypes::LevelBonusDuration, 4}};

INSTANTIATE_TEST_SUITE_P(GameBonusesManager,
                         PrizeBagFill,
                         testing::Values(PrizeFillCase{-1, {}},
                                         PrizeFillCase{0, {}},
                                         PrizeFillCase{1, EARLY},
                                         PrizeFillCase{2, EARLY},
                                         PrizeFillCase{3, AT3},
                                         PrizeFillCase{4, AT4},
                                         PrizeFillCase{12, AT12},
                                         PrizeFillCase{13, ALL},
                                         PrizeFillCase{61, ALL}),
                         [](const testing::TestParamInfo<PrizeFillCase>& testCase)
                         {
                             // A test name may not hold a minus sign, so -1 becomes
                             // "ProgressMinus1".
                             return "Progress" + std::string(testCase.param.Progress < 0 ? "Minus" : "")
                                    + std::to_string(std::abs(testCase.param.Progress));
                         });

TEST(GameBonusesManagerFill, APrizeBagFillKeepsTheCountOfATypeItHolds)
{
    PrizeRandomBlock bag;
    bag.AddTemplateItem(BonusTypes::CharacterMoveSpeed, 2);
    // Emptied so that Items afterwards holds just what the fill has added.
    bag.Items.clear();
    GameBonusesManager::FillPrizeRandomBlock(bag, 4);
    EXPECT_EQ(CountsOf(bag.TemplateItems)[BonusTypes::CharacterMoveSpeed], 2);
    // The 2 move speed entries stay at 2 and are not raised to 8, and the other three types of
    // progress 4 are added in full. Items gets those 16 alone, since nothing is added for a type
    // the template already has.
    EXPECT_EQ(bag.TemplateItems.size(), 2U + 8 + 5 + 3);
    EXPECT_EQ(bag.Items.size(), 8U + 5 + 3);
}

// In this bag true stands for a chest with a prize. Up to progress 3 the template is a single
// true; from 4 on it has two false and three true entries.
TEST(GameBonusesManagerFill, TheChestBagSwitchesOnceAtProgressFourDroppingThePassUnderWay)
{
    ChestRandomBlock bag;
    GameBonusesManager::FillChestRandomBlock(bag, 1);
    EXPECT_EQ(bag.TemplateItems, std::vector<bool>{true});
    GameBonusesManager::FillChestRandomBlock(bag, 3);
    EXPECT_EQ(bag.TemplateItems, std::vector<bool>{true});

    engine::Random random(11);
    EXPECT_TRUE(bag.Next(random));
    // Four entries that differ from the new template. If the fill only appended, there would be
    // nine afterwards and the comparison with the template would fail.
    bag.Items = {true, true, true, true};
    GameBonusesManager::FillChestRandomBlock(bag, 4);
    EXPECT_EQ(bag.TemplateItems, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(bag.Items, bag.TemplateItems);
    (void)bag.Next(random);
    // One draw has left 4 of the 5 entries. A fill that started the pass anew would show 5 here
    // and change the promised share of prizes.
    GameBonusesManager::FillChestRandomBlock(bag, 9);
    EXPECT_EQ(bag.Items.size(), 4U) << "later fills leave the pass alone";
    // A lower progress does not bring the single-entry template back.
    GameBonusesManager::FillChestRandomBlock(bag, 2);
    EXPECT_EQ(bag.TemplateItems.size(), 5U) << "a bag holding a true keeps it early on";
}

TEST(GameBonusesManagerFill, FromProgressFourEveryFullPassOfFiveChestsHoldsThreePrizes)
{
    for (std::uint64_t seed = 1; seed <= 30; ++seed)
    {
        engine::Random random(seed);
        ChestRandomBlock bag;
        GameBonusesManager::FillChestRandomBlock(bag, 4);
        for (int pass = 0; pass < 4; ++pass)
        {
            int prizes = 0;
            // Five draws use up exactly one pass, so the order varies with the seed but the sum
            // does not. Independent draws with a chance of 3 in 5 would only average 3 and fail
            // for some seeds.
            for (int draw = 0; draw < 5; ++draw)
            {
                prizes += bag.Next(random) ? 1 : 0;
            }
            EXPECT_EQ(prizes, 3) << "seed " << seed << " pass " << pass;
        }
    }
}

TEST(GameBonus, AWinAddsSixHundredSecondsUpToEighteenHundredLeft)
{
    GameBonus fresh(BonusTypes::Market);
    EXPECT_EQ(fresh.TimeDown, 600);
    EXPECT_EQ(fresh.Duration, 600);
    EXPECT_EQ(fresh.UsedTime, 0U);

    // The constructor sets the time left to 1500 but keeps Duration at 600. 1500 + 600 would be
    // 2100, so the limit of 1800 lets 300 in, and Duration becomes 600 + 300 = 900.
    GameBonus bonus(BonusTypes::Market, 1500);
    bonus.AddDuration(GameBonus::BASE_DURATION);
    EXPECT_EQ(bonus.TimeDown, 1800);
    EXPECT_EQ(bonus.Duration, 900) << "it grows by the 300 s actually added";
    // At the limit nothing can be added, so Duration must not grow either.
    bonus.AddDuration(GameBonus::BASE_DURATION);
    EXPECT_EQ(bonus.TimeDown, 1800);
    EXPECT_EQ(bonus.Duration, 900);
    // 900 - 1800 = -900: the passed time turns negative when more time is left than Duration says,
    // so callers cannot count on zero or more.
    EXPECT_EQ(bonus.PassedTime(), -900);

    // 100 + 600 stays below the limit, so the full 600 is added to both numbers.
    GameBonus brief(BonusTypes::Market, 100);
    brief.AddDuration(600);
    EXPECT_EQ(brief.TimeDown, 700);
    EXPECT_EQ(brief.Duration, 1200);
    EXPECT_FALSE(brief.BonusOver());
    EXPECT_TRUE(GameBonus(BonusTypes::Market, 0).BonusOver());
}

// A player who passed no level yet, current, with no bags or bonuses stored.
class FreshPlayerTest : public profile_test::ProfileTest
{
protected:
    FreshPlayerTest()
    {
        Store().CreateProfile("p");
        Store().SetCurrentProfile("p", false);
        EXPECT_TRUE(Store().SaveAll());
    }

    // Frames of one real second each while the game is paused.
    void PausedSeconds(int seconds)
    {
        world->GetClock().TimeScale = 0.0F;
        for (int i = 0; i < seconds; ++i)
        {
            // The scale of 0 cancels the first argument as game time; the second is the real time,
            // which passes all the same. One step for each second keeps the count exact.
            world->Step(1.0F, 1.0F);
        }
    }
};

TEST_F(FreshPlayerTest, EveryEarlyChestHoldsAMoveOrWorkSpeedPrize)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    // The profile has no bags stored, so the manager has made and filled both by itself.
    ASSERT_TRUE(manager.ChestRandomBlock() && manager.PrizeRandomBlock());
    EXPECT_EQ(manager.ChestRandomBlock()->TemplateItems, std::vector<bool>{true});
    EXPECT_EQ(CountsOf(manager.PrizeRandomBlock()->TemplateItems), EARLY);
    // LevelNumber holds the progress level of the fill: 1 for a player who has passed nothing, 4
    // at the end of this test.
    EXPECT_EQ(manager.PrizeRandomBlock()->LevelNumber, 1);
    for (int level = 1; level <= 3; ++level)
    {
        manager.OnMapLoad();
        for (int chest = 0; chest < 6; ++chest)
        {
            // With a single true in the template each draw ends a pass, and the next one starts
            // with true again.
            ASSERT_TRUE(manager.ChestRandomBlock()->Next());
            const BonusTypes prize = manager.PrizeRandomBlock()->Next();
            // Build costs join the prizes at progress level 3.
            EXPECT_TRUE(prize == BonusTypes::CharacterMoveSpeed || prize == BonusTypes::CharacterWorkSpeed
                        || (level == 3 && prize == BonusTypes::BuildsCost));
        }
        // Passing the level raises the progress only for the next OnMapLoad, so the six chests of
        // level 3 are still drawn at progress 3.
        UserData::I().SaveLevelDump(level, 60.0F, true, 2, 10);
    }
    // Level 3 passed: progress level 4.
    manager.OnMapLoad();
    EXPECT_EQ(manager.ChestRandomBlock()->TemplateItems, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(manager.ChestRandomBlock()->LevelNumber, 4);
    EXPECT_EQ(CountsOf(manager.PrizeRandomBlock()->TemplateItems), AT4);
}

TEST_F(FreshPlayerTest, ABonusRunsOutAfterSixHundredSecondsOfRealTimeThroughAPause)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    manager.StartBonus(BonusTypes::EnemyCost);
    PausedSeconds(599);
    EXPECT_TRUE(manager.BonuseIsActive(BonusTypes::EnemyCost));
    // 600 - 599 = 1 second left, the last moment at which the bonus is still active.
    EXPECT_EQ(manager.bonuses->front().TimeDown, 1);
    PausedSeconds(1);
    // Has to be checked before the next question, because BonuseIsActive removes an expired entry
    // as it answers.
    EXPECT_EQ(manager.bonuses->size(), 1U) << "listed until a question drops it";
    EXPECT_FALSE(manager.BonuseIsActive(BonusTypes::EnemyCost));
    EXPECT_TRUE(manager.bonuses->empty());
}

TEST_F(FreshPlayerTest, ALongFrameCountsEverySecondItLasted)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    manager.StartBonus(BonusTypes::Market);
    // Whole seconds are taken off: 7.5 real seconds cost 7 and leave 593, however short the frame
    // is in game time.
    world->Step(1.0F / 60.0F, 7.5F);
    EXPECT_EQ(manager.bonuses->front().TimeDown, 593);
    world->Step(1.0F / 60.0F, 1.0F);
    EXPECT_EQ(manager.bonuses->front().TimeDown, 592);
}

TEST_F(FreshPlayerTest, WinningAgainExtendsARunningBonusAndRenewsAnExpiredOne)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    manager.StartBonus(BonusTypes::Market);
    manager.StartBonus(BonusTypes::TwoWorkers);
    manager.StartBonus(BonusTypes::Market);
    // The second win of Market adds 600 to both numbers and keeps its place in front of
    // TwoWorkers.
    EXPECT_EQ(*manager.bonuses,
              (GameBonusList{{BonusTypes::Market, 0, 1200, 1200}, {BonusTypes::TwoWorkers, 0, 600, 600}}));
    // An expired entry is not extended, which would give -4 + 600 = 596. It is dropped and a new
    // one goes to the end with the full 600, so TwoWorkers comes first.
    manager.bonuses->front().TimeDown = -4;
    manager.StartBonus(BonusTypes::Market);
    EXPECT_EQ(*manager.bonuses,
              (GameBonusList{{BonusTypes::TwoWorkers, 0, 600, 600}, {BonusTypes::Market, 0, 600, 600}}));
    EXPECT_EQ(UserData::I().GetGameBonuses()->size(), 0U) << "a win stores nothing by itself";
    EXPECT_EQ(manager.GetActiveBonuses().size(), 2U);
}

TEST_F(FreshPlayerTest, BonusesGoOnAcrossARestartFromTheSecondsTheyHadLeft)
{
    GameBonusesManager::I().StartBonus(BonusTypes::CharacterMoveSpeed);
    GameBonusesManager::I().StartBonus(BonusTypes::Market);
    PausedSeconds(100);
    // Market has 500 left after the 100 seconds, so the second win brings it to 1100 left and a
    // Duration of 1200, while move speed stays at 500 of 600.
    GameBonusesManager::I().StartBonus(BonusTypes::Market);
    Restart();  // quit: the bags and the list are written
    // Real time passing while the game is closed counts for nothing.
    world->Step(1.0F / 60.0F, 0.0F);
    GameBonusesManager& manager = GameBonusesManager::I();
    EXPECT_EQ(*manager.bonuses, (GameBonusList{{BonusTypes::CharacterMoveSpeed, 0, 500, 600},
                                               {BonusTypes::Market, 0, 1100, 1200}}));
    PausedSeconds(500);
    // This question also removes the expired move speed entry. That is why Market is at the front
    // two lines later, with 1100 - 500 = 600.
    EXPECT_FALSE(manager.BonuseIsActive(BonusTypes::CharacterMoveSpeed));
    EXPECT_TRUE(manager.BonuseIsActive(BonusTypes::Market));
    EXPECT_EQ(manager.bonuses->front().TimeDown, 600);
    Restart();
    EXPECT_EQ(*GameBonusesManager::I().bonuses, (GameBonusList{{BonusTypes::Market, 0, 600, 1200}}));
}

TEST_F(FreshPlayerTest, TheStoredKeysDecodeAsTheBonusesAndBagsWithTheirPassUnderWay)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    // Three levels passed mean progress 4, so the map load below switches the chest bag to its
    // five-entry template.
    PassLevels(3);
    manager.OnMapLoad();
    for (int draw = 0; draw < 3; ++draw)
    {
        (void)manager.ChestRandomBlock()->Next();
    }
    // A copy, since the restart replaces the manager. Three of the five entries are drawn, so two
    // are left, in an order that differs from run to run.
    const std::vector<bool> left = manager.ChestRandomBlock()->Items;
    manager.StartBonus(BonusTypes::LevelBonusDuration);
    Restart();

    const auto stored = ProfileOnDisk("p");
    ASSERT_TRUE(stored);
    const auto list = stored->GetValue<std::shared_ptr<GameBonusList>>("game_bonuses");
    ASSERT_TRUE(list && *list);
    EXPECT_EQ(**list, (GameBonusList{{BonusTypes::LevelBonusDuration, 0, 600, 600}}));
    const auto chest = stored->GetValue<std::shared_ptr<ChestRandomBlock>>("chest_random_block");
    ASSERT_TRUE(chest && *chest);
    // The stored bag is the whole template, the rest of the pass in its order, and the progress
    // level of the last fill.
    EXPECT_EQ(**chest, (ChestRandomBlock{{false, false, true, true, true}, left, 4}));
    const auto prize = stored->GetValue<std::shared_ptr<PrizeRandomBlock>>("prize_random_block");
    ASSERT_TRUE(prize && *prize);
    EXPECT_EQ(CountsOf((*prize)->TemplateItems), AT4);
    EXPECT_EQ((*prize)->LevelNumber, 4);

    // The next run goes on with the two chests left of the pass.
    EXPECT_EQ(GameBonusesManager::I().ChestRandomBlock()->Items, left);
    EXPECT_EQ(left.size(), 2U);
}

TEST_F(FreshPlayerTest, StoredEntriesOfUnknownTypesAreLeftOutAndLogged)
{
    UserData::I().SetGameBonuses(std::make_shared<GameBonusList>(
        GameBonusList{{static_cast<BonusTypes>(42), 0, 300, 600}, {BonusTypes::Market, 0, 300, 600}}));
    UserData::I().SetPrizeRandomBlock(std::make_shared<PrizeRandomBlock>(PrizeRandomBlock{
        {BonusTypes::Market, static_cast<BonusTypes>(-1)}, {static_cast<BonusTypes>(9)}, 2}));
    // The capture has to start before the manager is first reached, because the warnings come from
    // its load.
    engine::log::Capture log;
    GameBonusesManager& manager = GameBonusesManager::I();
    EXPECT_EQ(*manager.bonuses, (GameBonusList{{BonusTypes::Market, 0, 300, 600}}));
    // A stored bag is taken as it is: the load does not add the speed types that a fill would.
    EXPECT_EQ(manager.PrizeRandomBlock()->TemplateItems, std::vector<BonusTypes>{BonusTypes::Market});
    EXPECT_TRUE(manager.PrizeRandomBlock()->Items.empty());
    // One warning for each entry left out: type 42 in the list, -1 in the template and 9 in the
    // items.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 3);
}

}  // namespace
