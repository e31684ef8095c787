/*
 * Checks how a worker or hero computes speed, walks, carries loads, works and animates in a built
 * level. The fixture builds level 1 and takes one worker from the camp. Tests then set that
 * worker's state by hand, or send it on an errand and step the world until the stock shows the
 * result. Manager and stock are shared through their I() accessors.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/CampObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::Resource;
using Stages = BaseCharacter::Stages;
using Types = Resource::Types;

// Grants the move speed bonus alone, so no other game bonus can lie behind the measured speed.
class AllBonuses final : public game::level::IGameBonusesManager
{
public:
    bool BonuseIsActive(game::level::GameBonusTypes type) override
    {
        return type == game::level::GameBonusTypes::CharacterMoveSpeed;
    }
};

// Answers 1.25 for boots and a neutral 1 for other slots, so only the boots' prize can raise the
// speed.
class TopBoots final : public game::level::ISlotUtils
{
public:
    float GetSlotPrizeValue(game::level::SlotPrizeType prizeType) override
    {
        return prizeType == game::level::SlotPrizeType::Boots ? 1.25F : 1.0F;
    }
};

class BaseCharacterTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        // Build comes first because the camp that hands out the worker belongs to the built level.
        // If the size check below fails, googletest skips the test body, so no test runs with a
        // null worker.
        Build(1);
        const auto made = GameManager::I().CampObject().As<game::objects::CampObject>()->TakeFreeCharacters(
            1, {}, false, false);
        ASSERT_EQ(made.size(), 1U);
        worker = made.front().get();
    }

    BaseCharacter* worker = nullptr;
};

TEST_F(BaseCharacterTest, SpeedTakesTheLevelBonusTheGameBonusAndTheBoots)
{
    AllBonuses bonuses;
    TopBoots boots;
    world.Provide<game::level::IGameBonusesManager>(&bonuses);
    world.Provide<game::level::ISlotUtils>(&boots);
    worker->speed = 5.0F;
    GameManager::I().Bonuses.SpeedBonusActive = true;
    // The three boosts together make 2.75 times the base speed: 5 x 2.75 = 13.75.
    EXPECT_FLOAT_EQ(worker->Speed(), 13.75F);
    // One movement step covers speed x frame time and lands on a nearer goal.
    worker->transform().SetPosition({0.0F, 0.0F});
    worker->MoveStep({100.0F, 0.0F});
    EXPECT_NEAR(worker->transform().Position().X, 13.75F / 60.0F, 1e-4F);
    // The worker stands near 0.229 and the goal is 0.129 behind it, less than one step of 0.229,
    // so it must stop exactly on the goal instead of passing it.
    worker->MoveStep({0.1F, 0.0F});
    EXPECT_EQ(worker->transform().Position(), (engine::Vec2{0.1F, 0.0F}));
}

TEST_F(BaseCharacterTest, TheLoadIconShowsTheFirstRecordsTypeAndCountLimitedToThree)
{
    // Covers both ends of the range: 5 is cut to 3, 0 is raised to 1, and 2 passes unchanged.
    const std::vector<std::pair<Resource, std::string>> cases = {{Resource(Types::Wood, 5), "wood03"},
                                                                 {Resource(Types::Food, 0), "food01"},
                                                                 {Resource(Types::Stone, 2), "stone02"}};
    for (const auto& [record, sprite] : cases)
    {
        worker->OnGetResources({record});
        EXPECT_EQ(worker->ResourceIconSprite(), sprite);
    }
}

TEST_F(BaseCharacterTest, TheResourceBonusAddsOnePerRecordAtDelivery)
{
    GameManager::I().Bonuses.ResourceBonusActive = true;
    worker->Backpack = {Resource(Types::Wood, 3), Resource(Types::Food, 2)};
    worker->MoveToHome(*GameManager::I().CampObject(), {});
    const auto& stock = GameResourceManager::I().Resources;
    // The wait watches wood only, yet food is compared right after it, so both records have to
    // reach the stock in the same step.
    ASSERT_TRUE(
        StepUntil([&stock] { return GameResourceManager::GetCountResource(Types::Wood, stock) > 0; }, 600));
    EXPECT_EQ(GameResourceManager::GetCountResource(Types::Wood, stock), 4);
    // Level01 starts with 2 food.
    EXPECT_EQ(GameResourceManager::GetCountResource(Types::Food, stock), 2 + 3);
}

TEST_F(BaseCharacterTest, AWorkerAttackingAlsoMinesAndAHeroOnlyAttacks)
{
    auto* tree = GameManager::I().GetObject("999753ea-56fc-468d-b53e-81ce74592c37").get();
    // The flags expected for Working follow from the target's action, so target and action are set
    // before SetStage.
    tree->ActionStage = BaseCharacter::ActionStages::Attack;
    worker->Target = tree;
    worker->SetStage(Stages::Working);
    const engine::Animator* animator = worker->Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Attack"));
    EXPECT_TRUE(animator->GetBool("Mine"));
    EXPECT_FALSE(animator->GetBool("Run"));
    BaseCharacter& jason = *GameResourceManager::I().Jason;
    jason.Target = tree;
    jason.SetStage(Stages::Working);
    EXPECT_TRUE(jason.Animator()->GetBool("Attack"));
    EXPECT_FALSE(jason.Animator()->GetBool("Mine"));
    jason.SetStage(Stages::InWay);
    EXPECT_TRUE(jason.Animator()->GetBool("Run"));
    EXPECT_FALSE(jason.Animator()->GetBool("Attack"));
}

TEST_F(BaseCharacterTest, FacingFollowsTheFramesMotion)
{
    worker->SetStage(Stages::InWay);
    worker->transform().SetPosition({0.0F, 0.0F});
    // This step settles the position to compare with, so that the jump below counts as one frame's
    // motion.
    Step();
    worker->transform().SetPosition(worker->transform().Position() + engine::Vec2{0.2F, 0.9F});
    Step();
    // The motion (0.2, 0.9) is mostly vertical, so the facing snaps to (0, 1) instead of staying
    // diagonal.
    EXPECT_FLOAT_EQ(worker->DirX(), 0.0F);
    EXPECT_FLOAT_EQ(worker->DirY(), 1.0F);
    EXPECT_FLOAT_EQ(worker->transform().LocalScale.X, 1.0F);
    EXPECT_FLOAT_EQ(worker->Animator()->GetFloat("SpeedY"), 1.0F);
}

TEST_F(BaseCharacterTest, BeHappySetsHappyAndReady)
{
    worker->SetStage(Stages::InWay);
    worker->BeHappy();
    EXPECT_EQ(worker->Stage(), Stages::Ready);
    EXPECT_TRUE(worker->Animator()->GetBool("Happy"));
}

TEST_F(BaseCharacterTest, ArrivingWhereEveryWorkPointIsTakenSharesTheNearestAndStillWorks)
{
    auto* tree = GameManager::I().GetObject("999753ea-56fc-468d-b53e-81ce74592c37").get();
    for (std::size_t i = 0; i < tree->OccupiedPoints.size(); ++i)
    {
        tree->OccupiedPoints[i] = true;
    }
    ASSERT_FALSE(tree->FreePointExist());
    worker->transform().SetPosition(tree->transform().Position() + engine::Vec2{-60.0F, -20.0F});
    worker->MoveToObject(*tree, {tree->Node});
    const auto& stock = GameResourceManager::I().Resources;
    // Wood in the stock shows that the whole errand ended, not merely that the worker arrived. The
    // comparison is exact, so a single larger delivery would time out.
    EXPECT_TRUE(StepUntil([&stock] { return GameResourceManager::GetCountResource(Types::Wood, stock) == 2; },
                          60 * 20));
}

}  // namespace
}  // namespace level_test
