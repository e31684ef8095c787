#include "game/frontend/AwardHandler.h"

#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "tests/game/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <limits>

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
        UserData::I().SaveAward({"award_wood", 40});
        EXPECT_TRUE(Store().SaveAll());
    }
};

TEST_F(AwardHandlerTest, CountersLiveInTheCacheUntilSaved)
{
    AwardHandler::I().GetAward("award_wood").Value += 5;
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood"), Award("award_wood", 45));
    EXPECT_EQ(UserData::I().GetAward("award_wood").Value, 40) << "not written on every addition";
    AwardHandler::I().SaveAwards();
    EXPECT_EQ(ProfileOnDisk("a")->GetValue<std::string>("award_wood"), R"({"Key":"award_wood","Value":45})");
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, 45) << "the cache keeps its entries";
}

TEST_F(AwardHandlerTest, EverySceneChangeWritesTheCache)
{
    world->RegisterScene(TransitionManager::ID_SCENE_LOADER, "Loader",
                         [](engine::World&, int, const std::string&) {});
    AwardHandler::I().GetAward("award_wood").Value += 2;
    TransitionManager::I().LoadMenu();
    EXPECT_EQ(ProfileOnDisk("a")->GetValue<std::string>("award_wood"), R"({"Key":"award_wood","Value":42})");
}

TEST_F(AwardHandlerTest, QuitWritesTheCache)
{
    AwardHandler::I().GetAward("award_victory").Value = 3;
    Restart();
    EXPECT_EQ(UserData::I().GetAward("award_victory").Value, 3);
}

TEST_F(AwardHandlerTest, StoredCountersAtTheLimitSaturateInsteadOfWrapping)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    UserData::I().SaveAward({"award_wood", MAX});
    AwardHandler::I().ClearCache();
    AwardHandler::I().UpdateAward("award_wood", 1);
    AwardHandler::I().UpdateAward("award_wood", MAX);
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, MAX);
    AwardHandler::I().UpdateAward("award_wood", -1);
    EXPECT_EQ(AwardHandler::I().GetAward("award_wood").Value, MAX - 1);

    UserData::I().SetEarnedStars(MAX);
    GameBonusesProgressManager::I().Load();
    GameBonusesProgressManager::I().AddStars(3, 4);
    EXPECT_EQ(GameBonusesProgressManager::I().CountStars, GameBonusesProgressManager::MAX_STARS);
    EXPECT_EQ(UserData::I().GetEarnedStars(), GameBonusesProgressManager::MAX_STARS);
}

}  // namespace
