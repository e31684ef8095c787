// The front-end services as a level reaches them: through the world, over the current profile.
#include "engine/core/Log.h"
#include "game/foundation/UserData.h"
#include "game/frontend/AwardHandler.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/PlayerProgress.h"
#include "game/frontend/SlotUtils.h"
#include "game/level/NeighbourServices.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace
{

using game::foundation::GameBonusList;
using game::foundation::SlotPrizeType;
using game::foundation::UserData;
using game::frontend::AwardHandler;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::PlayerProgress;
using game::frontend::SlotUtils;
using BonusTypes = game::foundation::GameBonus::GameBonusTypes;

class LevelServicesTest : public profile_test::ProfileTest
{
protected:
    // A current player, and the services awake as a level's start-up has them.
    void Player()
    {
        Store().CreateProfile("p");
        Store().SetCurrentProfile("p", false);
        // Both are woken here because some tests go only through the free functions of game::level
        // and never call I() themselves.
        AwardHandler::Init();
        PlayerProgress::Init();
    }
};

TEST_F(LevelServicesTest, EachOwnerOffersItsServiceWhileItLives)
{
    engine::World& w = *world;
    PlayerProgress& progress = PlayerProgress::I();
    EXPECT_EQ(w.Service<game::level::ILevelProgress>(), &progress);
    // One object stands behind both interfaces, so destroying it has to withdraw both.
    EXPECT_EQ(w.Service<game::level::ISlotUtils>(), &progress);
    EXPECT_EQ(w.Service<game::level::IGameBonusesManager>(), &GameBonusesManager::I());
    EXPECT_EQ(w.Service<game::level::IAwardHandler>(), &AwardHandler::I());
    w.Destroy(progress.gameObject());
    EXPECT_EQ(w.Service<game::level::ILevelProgress>(), nullptr);
    EXPECT_EQ(w.Service<game::level::ISlotUtils>(), nullptr);
}

TEST_F(LevelServicesTest, AStandInProvidedFirstKeepsItsPlace)
{
    struct Awards final : game::level::IAwardHandler
    {
        void UpdateAward(std::string_view /*key*/, int /*increaseValue*/) override {}
    } awards;

    // Has to come before the handler is first reached, since the one who provides a service first
    // keeps the place.
    world->Provide<game::level::IAwardHandler>(&awards);
    AwardHandler& handler = AwardHandler::I();
    EXPECT_EQ(world->Service<game::level::IAwardHandler>(), &awards);
    // The handler may withdraw only its own offer. If it cleared the place without looking, the
    // service would be gone here.
    world->Destroy(handler.gameObject());
    EXPECT_EQ(world->Service<game::level::IAwardHandler>(), &awards);
}

TEST_F(LevelServicesTest, WithoutAProfileALevelPlaysInNormalModeWithoutAnError)
{
    engine::log::Capture log;
    PlayerProgress& progress = PlayerProgress::I();
    // Asked three times, as a level would frame after frame, so an error logged on any of the
    // calls would show in the count.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(progress.GameMode(), 0);
    }
    EXPECT_FALSE(progress.GetLevel3StarsStatus(1));
    // 1 is the neutral multiplier: a tool without points changes nothing.
    EXPECT_EQ(progress.GetSlotPrizeValue(SlotPrizeType::Boots), 1.0F);
    EXPECT_FALSE(GameBonusesManager::I().BonuseIsActive(BonusTypes::TwoWorkers));
    AwardHandler::I().UpdateAward("award_wood", 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
    // What a finish would store is refused, and said so.
    progress.SetGems(3);
    EXPECT_GT(log.Count(engine::log::Level::Error), 0);
}

TEST_F(LevelServicesTest, AFinishReachesTheProfileAndTheStarChest)
{
    Player();
    UserData::I().SetGameMode(1);
    UserData::I().SetEarnedStars(3);
    PlayerProgress& progress = PlayerProgress::I();
    EXPECT_EQ(progress.GameMode(), 1);
    progress.SetGems(12);
    progress.SaveLevel3StarsStatus(4, true);
    // The second argument is the level just passed, the first the stars won: 3 stored + 1 = 4.
    progress.AddStars(1, 4);
    EXPECT_EQ(UserData::I().GetGems(), 12);
    EXPECT_TRUE(progress.GetLevel3StarsStatus(4));
    EXPECT_FALSE(progress.GetLevel3StarsStatus(5));
    // The chest starts from the stored stars and never holds more than five.
    EXPECT_EQ(UserData::I().GetEarnedStars(), 4);
    // 4 + 3 would be 7 and is cut to 5, but the level number is stored all the same.
    progress.AddStars(3, 6);
    EXPECT_EQ(UserData::I().GetEarnedStars(), 5);
    EXPECT_EQ(UserData::I().GetBonusLastLevelPassed(), 6);
    // The lower end holds as well: 5 - 9 stops at 0.
    GameBonusesProgressManager::I().AddStars(-9, 6);
    EXPECT_EQ(UserData::I().GetEarnedStars(), 0);
    // Still the 3 the chest started with, since AddStars changes CountStars and leaves
    // LastCountStars to others.
    EXPECT_EQ(GameBonusesProgressManager::I().LastCountStars, 3) << "what the chest shows is left alone";
}

TEST_F(LevelServicesTest, TrophyCountersAndBonusQuestionsFollowThePlayer)
{
    Player();
    UserData::I().SetGameBonuses(std::make_shared<GameBonusList>(
        GameBonusList{{BonusTypes::TwoWorkers, 0, 0, 600}, {BonusTypes::Market, 0, 30, 600}}));
    GameBonusesManager& bonuses = GameBonusesManager::I();
    bonuses.Clear();
    EXPECT_FALSE(bonuses.BonuseIsActive(BonusTypes::TwoWorkers)) << "its time has run out";
    EXPECT_TRUE(bonuses.BonuseIsActive(BonusTypes::Market));
    // The expired TwoWorkers entry is gone by now, so the front of the list is Market.
    bonuses.bonuses->front().TimeDown = 0;
    EXPECT_FALSE(bonuses.BonuseIsActive(BonusTypes::Market));
    EXPECT_TRUE(bonuses.bonuses->empty());

    game::level::UpdateAward("award_wood", 3);
    // An increase of 0 has to leave the counter as it is. The values add up: 3 + 0 + 4 = 7.
    game::level::UpdateAward("award_wood", 0);
    game::level::UpdateAward("award_wood", 4);
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, 7);
}

// Multiplier is 1 plus 0.05 for each level the points have reached. 53 points are past 36 but
// short of 54, so level 3 and 1.15; 500 stays at level 5 and 1.25.
struct ToolCase
{
    int Points = 0;
    float Multiplier = 1.0F;
};

void PrintTo(const ToolCase& c, std::ostream* out)
{
    *out << c.Points << " points";
}

class ToolLevels : public LevelServicesTest, public testing::WithParamInterface<ToolCase>
{
};

TEST_P(ToolLevels, GiveFivePercentALevelUpToTheFifth)
{
    Player();
    UserData::I().SetSlotPrizeValue(SlotPrizeType::Axe, GetParam().Points);
    // Compared with a tolerance, since steps of 0.05 have no exact float value.
    EXPECT_FLOAT_EQ(game::level::GetSlotPrizeValue(SlotPrizeType::Axe), GetParam().Multiplier);
    // Points belong to one tool: those of the axe must not raise the boots.
    EXPECT_FLOAT_EQ(game::level::GetSlotPrizeValue(SlotPrizeType::Boots), 1.0F);
}

// Levels start at 9, 21, 36, 54 and 75 points.
INSTANTIATE_TEST_SUITE_P(LevelServices,
                         ToolLevels,
                         testing::Values(ToolCase{0, 1.0F},
                                         ToolCase{8, 1.0F},
                                         ToolCase{9, 1.05F},
                                         ToolCase{20, 1.05F},
                                         ToolCase{21, 1.1F},
                                         ToolCase{53, 1.15F},
                                         ToolCase{54, 1.2F},
                                         ToolCase{75, 1.25F},
                                         ToolCase{500, 1.25F}),
                         [](const testing::TestParamInfo<ToolCase>& testCase)
                         { return "Points" + std::to_string(testCase.param.Points); });

}  // namespace

namespace
{

TEST_F(LevelServicesTest, OpeningTheChestUsesItsStarsUpAtOnce)
{
    Player();
    GameBonusesProgressManager& chest = GameBonusesProgressManager::I();
    chest.AddStars(5, 7);
    // Set by hand because AddStars does not touch it. Otherwise the later check for 0 would pass
    // without ClearOnUse doing anything.
    chest.LastCountStars = 5;
    chest.ClearOnUse();
    EXPECT_EQ(chest.CountStars, 0);
    EXPECT_EQ(chest.LastCountStars, 0);
    // Read from disk with no save or restart before it, so ClearOnUse has to write by itself. A
    // quit right after opening cannot give the stars back.
    const auto stored = ProfileOnDisk("p");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetValue<std::int32_t>("earned_stars"), 0);
    // The level 7 stored by AddStars is reset too, to the value that stands for no level.
    EXPECT_EQ(stored->GetValue<std::int32_t>("last_level_passed"), GameBonusesProgressManager::NO_LEVEL);
}

}  // namespace

namespace
{

// Whichever of them the run made first, the services' quit-time saves reach the profile.
TEST_F(LevelServicesTest, QuitSavesTrophiesBonusesAndBagsWhicheverWasMadeFirst)
{
    // In the second round the services are awake before the profile store is first used, which
    // turns round the order in which they are made.
    for (const bool storeFirst : {true, false})
    {
        SCOPED_TRACE(storeFirst ? "store first" : "services first");
        if (storeFirst)
        {
            Store().CreateProfile("p");
        }
        AwardHandler::Init();
        GameBonusesManager::Init();
        if (!storeFirst)
        {
            Store().CreateProfile("p");
        }
        // Comes after the services in both rounds, so they learn of the player from the switch and
        // not from their start-up.
        Store().SetCurrentProfile("p", false);
        ASSERT_TRUE(Store().SaveAll());
        AwardHandler::I().UpdateAward("award_trader", 2);
        GameBonusesManager::I().StartBonus(BonusTypes::BuildsCost);
        // Fills the bags for the current progress, so there is something to store under both bag
        // keys.
        GameBonusesManager::I().OnMapLoad();
        Restart();

        const auto stored = ProfileOnDisk("p");
        ASSERT_TRUE(stored);
        // A trophy is stored as JSON text under its own key, and this compares it character by
        // character.
        EXPECT_EQ(stored->GetValue<std::string>("award_trader"), R"({"Key":"award_trader","Value":2})");
        const auto list = stored->GetValue<std::shared_ptr<GameBonusList>>("game_bonuses");
        ASSERT_TRUE(list && *list);
        EXPECT_EQ((*list)->size(), 1U);
        // For the bags it is enough that the keys exist, because their contents are random.
        EXPECT_NE(stored->GetValue(std::string_view("chest_random_block")), nullptr);
        EXPECT_NE(stored->GetValue(std::string_view("prize_random_block")), nullptr);
        Store().DeleteProfile("p");
        // Ends the run so that the next round makes the store and the services anew; with the old
        // ones still alive its order of creation would mean nothing.
        Restart();
    }
}

}  // namespace
