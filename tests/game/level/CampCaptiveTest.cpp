// The captive worker of sample level 1 on its way to the camp: it joins the camp for good, also
// when the camp is replaced by its next level while the captive walks.
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/BuildObject.h"
#include "game/objects/CampObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::GameManager;
using game::level::GameResourceManager;
using Stages = BaseCharacter::Stages;

class CampCaptiveTest : public LevelFixture
{
protected:
    // Builds level 1 and lets its captive set off; the captive is on its way afterwards.
    engine::Ref<BaseCharacter> FreedCaptive()
    {
        Build(ReadSample(1), 1, 2);
        GameResourceManager& stock = GameResourceManager::I();
        EXPECT_EQ(stock.BlockedCharacters.size(), 1U);
        const engine::Ref<BaseCharacter> captive =
            stock.BlockedCharacters.empty() ? engine::Ref<BaseCharacter>() : stock.BlockedCharacters.front();
        EXPECT_TRUE(StepUntil([&stock] { return stock.BlockedCharacters.empty(); }, 60));
        EXPECT_EQ(stock.FreedCharacters.size(), 1U);
        return captive;
    }

    static engine::Ref<game::objects::CampObject> Camp()
    {
        return GameManager::I().CampObject().As<game::objects::CampObject>();
    }
};

TEST_F(CampCaptiveTest, ARescuedCaptiveArrivingAtTheCampRaisesItsCapacity)
{
    const engine::Ref<BaseCharacter> captive = FreedCaptive();
    ASSERT_TRUE(captive.alive());
    const int capacity = Camp()->MaxCharacters();
    ASSERT_TRUE(StepUntil([&captive] { return !captive.alive(); }, 60 * 10));
    GameResourceManager& stock = GameResourceManager::I();
    EXPECT_EQ(stock.UnblockedCharacters, 1);
    EXPECT_TRUE(stock.FreedCharacters.empty());
    EXPECT_EQ(Camp()->MaxCharacters(), capacity + 1);
}

TEST_F(CampCaptiveTest, ACaptiveStillWalkingWhenTheCampIsReplacedIsTakenInByTheNewCamp)
{
    const engine::Ref<BaseCharacter> captive = FreedCaptive();
    ASSERT_TRUE(captive.alive());
    ASSERT_EQ(captive->Stage(), Stages::Returning);
    const engine::Ref<game::objects::CampObject> first = Camp();
    game::objects::BuildObjectController* controller = first->BuildObjectController.live();
    ASSERT_NE(controller, nullptr);
    // The end of an upgrade, as the last of its crew raises it.
    controller->BaseBuildObject_OnSuccessUpgrade(2);
    Step();
    ASSERT_FALSE(first.alive());
    ASSERT_TRUE(Camp().alive());
    EXPECT_EQ(Camp()->Upgrade, 2);
    ASSERT_TRUE(StepUntil([&captive] { return !captive.alive(); }, 60 * 10)) << "it reaches the camp";
    EXPECT_EQ(GameResourceManager::I().UnblockedCharacters, 1);
    EXPECT_EQ(Camp()->MaxCharacters(), Camp()->countCharacters + 1);
}

}  // namespace
}  // namespace level_test
