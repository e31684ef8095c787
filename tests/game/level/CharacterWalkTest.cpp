// How close a walking character must come before a node or a work point counts as reached, the
// wait of a character that leaves work empty-handed, and the celebration at the end of a level,
// on sample level 1.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/Graph.h"
#include "game/objects/CampObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

class CharacterWalkTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        game::level::Level level = ReadSample(1);
        level.MaxUpgradeValues = {{"tent", 2}};
        Build(level, 1);
        camp = GameManager::I().CampObject().As<game::objects::CampObject>().live();
        ASSERT_NE(camp, nullptr);
        const auto made = camp->TakeFreeCharacters(1, {}, false, false);
        ASSERT_EQ(made.size(), 1U);
        worker = made.front().get();
    }

    static game::level::NodePtr NodeAt(engine::Vec2 position)
    {
        return std::make_shared<game::level::Node>(position);
    }

    game::objects::CampObject* camp = nullptr;
    BaseCharacter* worker = nullptr;
};

struct ReachCase
{
    std::string Name;
    float Distance;
    bool Reached;
};

class NodeReach : public CharacterWalkTest, public ::testing::WithParamInterface<ReachCase>
{
};

// The walk home starts at the first node; the second lies `Distance` to the right of the
// character, the third far beyond it.
TEST_P(NodeReach, ANodeCountsAsReachedOnlyInsideTenUnits)
{
    const ReachCase& c = GetParam();
    worker->transform().SetPosition({0.0F, 0.0F});
    const auto start = NodeAt({-50.0F, 0.0F});
    const auto near = NodeAt({c.Distance, 0.0F});
    const auto far = NodeAt({c.Distance, 200.0F});
    worker->MoveToHome(*camp, {start, near, far});
    // The first step runs at once: a reached node turns the character to the next one in the
    // same frame.
    EXPECT_EQ(worker->LastPassedNode == near, c.Reached);
    if (c.Reached)
    {
        Step();
        EXPECT_GT(worker->transform().Position().Y, 0.0F) << "heading for the far node";
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterWalk,
                         NodeReach,
                         ::testing::Values(ReachCase{"JustInside", 9.99F, true},
                                           ReachCase{"ExactlyTenIsNotReached", 10.0F, false},
                                           ReachCase{"Beyond", 30.0F, false}),
                         [](const ::testing::TestParamInfo<ReachCase>& param) { return param.param.Name; });

// A character that arrives at an object walks onto its nearest free work point; exactly one unit
// away counts as there.
TEST_F(CharacterWalkTest, AWorkPointExactlyOneUnitAwayIsReachedAtOnce)
{
    for (const float offset : {1.0F, 1.5F})
    {
        SCOPED_TRACE(offset);
        game::level::BaseInObject* tree = GameManager::I().GetObjectOnNamePart("tree").live();
        ASSERT_NE(tree, nullptr);
        const engine::Ref<engine::GameObject> point = tree->GetFirstWorkPoint();
        ASSERT_TRUE(point.alive());
        worker->transform().SetPosition(point->transform().Position() + engine::Vec2{offset, 0.0F});
        worker->MoveToObject(*tree, {tree->Node});
        EXPECT_EQ(worker->Stage() == Stages::Working, offset <= BaseCharacter::ERROR_CLOSE_WALK);
        worker->MoveToHome(*camp, {camp->Node});
        tree->FreePoint(point.live());
    }
}

// The camp's upgrade hands its builder nothing to carry: it waits 2 s where it stands before it
// walks home.
TEST_F(CharacterWalkTest, ABuilderLeavesEmptyHandedAndWaitsTwoSecondsBeforeWalkingHome)
{
    double freeAt = -1.0;
    double returningAt = -1.0;
    // Read when it sets off: the worker may be gone by the end of that frame (the upgraded camp
    // takes its crew in).
    bool emptyHanded = false;
    worker->OnStageChandeg.Add(
        [this, &freeAt, &returningAt, &emptyHanded](BaseCharacter& c)
        {
            if (c.Stage() == Stages::FreeReady && freeAt < 0.0)
            {
                freeAt = world.GetClock().Time();
            }
            if (c.Stage() == Stages::Returning && freeAt >= 0.0 && returningAt < 0.0)
            {
                returningAt = world.GetClock().Time();
                emptyHanded = c.Backpack.empty();
            }
        });
    worker->MoveToObject(*camp, {camp->Node});
    ASSERT_TRUE(StepUntil([&returningAt] { return returningAt >= 0.0; }, 60 * 20));
    EXPECT_TRUE(emptyHanded);
    EXPECT_NEAR(returningAt - freeAt, BaseCharacter::DURATION_WAIT, 2.0 / 60.0);
}

// At the end of a won level the characters out on the map celebrate where they are, and the camp
// sends out the rest of its workers, who speed up from standing and celebrate at its happy points.
TEST_F(CharacterWalkTest, AWonLevelMakesEveryCharacterHappyAndReleasesTheCampsOtherWorkers)
{
    worker->SetStage(Stages::InWay);
    GameResourceManager& stock = GameResourceManager::I();
    const std::size_t before = stock.Characters.size();
    GameManager::I().DoPassLevel(3);
    EXPECT_EQ(worker->Stage(), Stages::Ready);
    EXPECT_TRUE(worker->Animator()->GetBool("Happy"));
    ASSERT_TRUE(stock.Jason.alive());
    EXPECT_TRUE(stock.Jason->Animator()->GetBool("Happy"));
    ASSERT_EQ(static_cast<int>(stock.Characters.size()), camp->MaxCharacters());
    ASSERT_GT(stock.Characters.size(), before);
    BaseCharacter& released = *stock.Characters.back();
    EXPECT_EQ(released.Stage(), Stages::InWay);
    // Still on the first frame, half a unit the next, then one more unit: 30 units per second
    // faster every second.
    const engine::Vec2 start = released.transform().Position();
    Step();
    const float first = engine::Vec2::Distance(start, released.transform().Position());
    Step();
    const float second = engine::Vec2::Distance(start, released.transform().Position());
    EXPECT_NEAR(first, 0.5F, 0.01F);
    EXPECT_NEAR(second, 1.5F, 0.01F);
    ASSERT_TRUE(StepUntil([&released] { return released.Stage() == Stages::Ready; }, 60 * 10));
    EXPECT_TRUE(released.Animator()->GetBool("Happy"));
}

}  // namespace
}  // namespace level_test
