#include "game/frontend/GameBonusesManager.h"

#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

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
        for (const auto& [name, seconds] : {std::pair{"b", 900}, std::pair{"a", 300}})
        {
            Store().CreateProfile(name);
            Store().SetCurrentProfile(name, false);
            UserData::I().SetGameBonuses(std::make_shared<GameBonusList>(
                GameBonusList{{BonusTypes::Market, 0, seconds, 600}, {BonusTypes::EnemyCost, 0, 0, 600}}));
            UserData::I().SetPrizeRandomBlock(
                std::make_shared<PrizeRandomBlock>(PrizeRandomBlock{{BonusTypes::TwoWorkers}, {}, seconds}));
            UserData::I().SetChestRandomBlock(
                std::make_shared<ChestRandomBlock>(ChestRandomBlock{{true}, {true}, seconds}));
            UserData::I().SetEarnedStars(seconds / 300);
            UserData::I().SetBonusLastLevelPassed(seconds / 100);
        }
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
    EXPECT_EQ(manager.ChestRandomBlock(), UserData::I().GetChestRandomBlock()) << "shared with the profile";
}

TEST_F(GameBonusesManagerTest, ASwitchLeavesEachPlayersBonusesInItsOwnProfile)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    GameBonusesProgressManager& chest = GameBonusesProgressManager::I();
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
    EXPECT_EQ(chest.CountStars, 3);
    EXPECT_EQ(chest.LastCountStars, 3);
    EXPECT_EQ(chest.LastPassedLevel, 9);
    const auto b = ProfileOnDisk("b");
    EXPECT_EQ((*b->GetValue<std::shared_ptr<GameBonusList>>("game_bonuses"))->at(0).TimeDown, 900);
}

TEST_F(GameBonusesManagerTest, AManagerFollowsTheSwitchesOnlyWhileItLives)
{
    GameBonusesManager& manager = GameBonusesManager::I();
    GameBonusesProgressManager& chest = GameBonusesProgressManager::I();
    world->Destroy(chest.gameObject());
    Store().SetCurrentProfile("b", false);
    EXPECT_EQ(manager.bonuses->at(0).TimeDown, 900);
    EXPECT_EQ(chest.CountStars, 1) << "a destroyed counter keeps what it had";
    EXPECT_EQ(PlayerProfileManager::ProfileEntered().Count(), 1U);
}

TEST_F(GameBonusesManagerTest, QuitStoresTheBonusesOfTheCurrentPlayer)
{
    GameBonusesManager::I().bonuses->at(0).TimeDown = 42;
    Restart();
    EXPECT_EQ(UserData::I().GetGameBonuses()->at(0).TimeDown, 42);
    EXPECT_EQ(UserData::I().GetGameBonuses()->size(), 1U);
}

TEST_F(GameBonusesManagerTest, WithoutACurrentPlayerNothingIsLoadedOrStored)
{
    Store().DeleteProfile("a");
    GameBonusesManager& manager = GameBonusesManager::I();
    EXPECT_TRUE(manager.bonuses->empty());
    EXPECT_EQ(manager.PrizeRandomBlock(), nullptr);
    GameBonusesProgressManager::I().Load();
    EXPECT_EQ(GameBonusesProgressManager::I().CountStars, 0);
    Restart();
    EXPECT_FALSE(FileExists("Profiles/a.profile"));
}

}  // namespace
