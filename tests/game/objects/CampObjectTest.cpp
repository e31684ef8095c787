/*
 * Tests how a camp hands out its characters and how the head row and the hero's stock entry keep
 * up with them. The fixture builds level 1, and workers are then taken from the camp and put into
 * a stage by hand, so no case has to wait for anyone to walk. The checks follow directly on the
 * stage change, which means the camp has to react within SetStage. The table of cases covers the
 * choice between idle characters, new workers and the hero.
 */
#include "game/objects/CampObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/OverseerController.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

// Level01's camp houses two workers, and a third once its captive has come home, which happens
// within the build's first frames; Jason lives at his home.
class CampTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        Build(1);
        // A raw pointer is enough because no test here upgrades the camp, which would replace the
        // object.
        camp = GameManager::I().CampObject().As<game::objects::CampObject>().get();
        ASSERT_NE(camp, nullptr);
        ASSERT_TRUE(GameResourceManager::I().Jason.alive());
    }

    // A worker already out on the map in that stage, carrying a load or not.
    BaseCharacter& WorkerOut(Stages stage, bool loaded)
    {
        // Asks for one worker and no resources. An idle worker already out could be handed back
        // instead of a new one, so the cases put out at most one.
        const auto made = camp->TakeFreeCharacters(1, {}, false, false);
        EXPECT_EQ(made.size(), 1U);
        BaseCharacter& worker = *made.front();
        if (loaded)
        {
            // The load is set before the stage, because a returning worker counts as idle only
            // with an empty backpack.
            worker.Backpack = {Resource(Types::Wood, 2)};
        }
        worker.SetStage(stage);
        return worker;
    }

    game::objects::CampObject* camp = nullptr;
};

struct FreeCase
{
    std::string Name;
    // Workers already out: their stage and whether they carry a load.
    std::vector<std::pair<Stages, bool>> Out;
    int CountWorkers = 0;
    std::vector<Resource> Need;
    // True when the hero is already on his way for this order, so the camp must not give him
    // again.
    bool JaisonSent = false;
    bool ExpectJason = false;
    // Workers handed out, reused and new together; ExpectCreated counts only the new ones. Two
    // asked with one idle gives 2 and 1.
    int ExpectWorkers = 0;
    int ExpectCreated = 0;
};

class CampFreeCharactersTest : public CampTest, public ::testing::WithParamInterface<FreeCase>
{
};

TEST_P(CampFreeCharactersTest, GivesIdleCharactersFirstThenNewWorkersUpToCapacity)
{
    const FreeCase& c = GetParam();
    std::vector<BaseCharacter*> out;
    for (const auto& [stage, loaded] : c.Out)
    {
        out.push_back(&WorkerOut(stage, loaded));
    }
    // Counted after the workers of the case are out, so they do not pass for newly created ones.
    const std::size_t before = GameResourceManager::I().Characters.size();
    const auto result = camp->TakeFreeCharacters(c.CountWorkers, c.Need, c.JaisonSent, false);
    int workers = 0;
    bool jason = false;
    for (const auto& character : result)
    {
        jason = jason || character->Type == BaseCharacter::Types::Jaison;
        workers += character->Type == BaseCharacter::Types::Worker ? 1 : 0;
    }
    EXPECT_EQ(jason, c.ExpectJason);
    EXPECT_EQ(workers, c.ExpectWorkers);
    EXPECT_EQ(static_cast<int>(GameResourceManager::I().Characters.size() - before), c.ExpectCreated);
    // Handing out up to the capacity must not push the number of those left below zero.
    EXPECT_GE(camp->CountCharacters(), 0);
}

const std::vector<Resource> TWO_WORKERS = {Resource(Types::Worker, 2)};
const std::vector<Resource> JASON_AND_WORKER = {Resource(Types::Jaison, 1), Resource(Types::Worker, 1)};

// The capacity is 3: two housed and one rescued, so asking for four workers gives three. A
// returning worker is reused when empty, but with a load it is passed over and a new one is made.
// The hero uses up one of the asked count: with a count of 1 he goes alone, although an idle
// worker stands ready. If he was already sent, that place goes to a new worker.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CampFreeCharactersTest,
    ::testing::Values(
        FreeCase{"NoneOutTwoAsked", {}, 2, TWO_WORKERS, false, false, 2, 2},
        FreeCase{"CapacityLimitsNewWorkers", {}, 4, {Resource(Types::Worker, 4)}, false, false, 3, 3},
        FreeCase{
            "IdleWorkerTakenWhereItStands", {{Stages::FreeReady, false}}, 2, TWO_WORKERS, false, false, 2, 1},
        FreeCase{"EmptyReturnerIsIdle", {{Stages::Returning, false}}, 1, TWO_WORKERS, false, false, 1, 0},
        FreeCase{"LoadedReturnerIsBusy", {{Stages::Returning, true}}, 1, TWO_WORKERS, false, false, 1, 1},
        FreeCase{"HeroCountsAgainstTheWorkers",
                 {{Stages::FreeReady, false}},
                 1,
                 JASON_AND_WORKER,
                 false,
                 true,
                 0,
                 0},
        FreeCase{"HeroAlreadySent", {}, 1, JASON_AND_WORKER, true, false, 1, 1},
        FreeCase{"HeroOnlyOrder", {}, 0, {Resource(Types::Jaison, 1)}, false, true, 0, 0}),
    [](const ::testing::TestParamInfo<FreeCase>& param) { return param.param.Name; });

// The pictures the row over the camp shows, left to right; heads hidden beyond the capacity are
// left out. Read from the drawn row, not from the camp's own bookkeeping.
std::vector<std::string> HeadPictures(engine::World& world)
{
    std::vector<std::pair<float, std::string>> shown;
    // Without a row the result is an empty list, which fails the comparison in the test.
    if (engine::GameObject* row = world.FindObject("WorkerHeadContainer"))
    {
        for (engine::Transform* child : row->transform().Children())
        {
            auto* renderer = child->Owner().GetComponent<engine::SpriteRenderer>();
            if (child->Owner().ActiveInHierarchy() && renderer != nullptr)
            {
                // The x position comes first in the pair, so sorting the pairs gives the order
                // from left to right.
                shown.emplace_back(child->LocalPosition.X, renderer->CurrentSprite().Name);
            }
        }
    }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> pictures;
    for (const auto& [x, name] : shown)
    {
        pictures.push_back(name);
    }
    return pictures;
}

constexpr const char* IDLE = "Gui/worker_head_available";
constexpr const char* OUT = "Gui/worker_head_unavailable";

TEST_F(CampTest, CapacityCountsRescuedAndBonusWorkersAndTheHeadRowFollows)
{
    GameResourceManager& stock = GameResourceManager::I();
    stock.UnblockedCharacters = 1;
    stock.AdditionalCharacters = 1;
    // Two housed, one rescued and one bonus worker make four.
    EXPECT_EQ(camp->MaxCharacters(), 4);
    EXPECT_EQ(camp->CountCharacters(), 4);
    const auto made = camp->TakeFreeCharacters(2, TWO_WORKERS, false, false);
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(camp->BusyCharacters(), 2);
    // Two of four are out: idle heads stand on the left, the others on the right.
    EXPECT_EQ(HeadPictures(world), (std::vector<std::string>{IDLE, IDLE, OUT, OUT}));
    stock.AdditionalCharacters = 0;
    // Writing the field does not redraw the row, so the update is called by hand. The capacity is
    // now 3 with two out, which leaves one idle head.
    camp->UpdateWorkerIcons();
    EXPECT_EQ(HeadPictures(world), (std::vector<std::string>{IDLE, OUT, OUT}));
    // A worker coming home frees its place at once.
    made.front()->SetStage(Stages::Free);
    // No update is called this time; the stage change itself must redraw the row.
    EXPECT_EQ(HeadPictures(world), (std::vector<std::string>{IDLE, IDLE, OUT}));
}

TEST_F(CampTest, JasonsStockEntryFollowsHisStage)
{
    BaseCharacter& jason = *GameResourceManager::I().Jason;
    const auto count = []
    { return GameResourceManager::GetCountResource(Types::Jaison, GameResourceManager::I().Resources); };
    EXPECT_EQ(count(), 1);
    // The stages run in order on the same Jason, so each row also tests the change from the one
    // before. Only FreeReady and Free put him in stock; unlike an empty-handed worker, he is not
    // available while Returning.
    for (const auto& [stage, expected] : std::vector<std::pair<Stages, int>>{{Stages::InWay, 0},
                                                                             {Stages::Working, 0},
                                                                             {Stages::FreeReady, 1},
                                                                             {Stages::Returning, 0},
                                                                             {Stages::Free, 1}})
    {
        jason.SetStage(stage);
        EXPECT_EQ(count(), expected) << static_cast<int>(stage);
    }
    // A second Jason is never made.
    camp->SpawnJason(*camp);
    EXPECT_EQ(count(), 1);
}

TEST_F(CampTest, AWorkerComingHomeIsRemovedAndAHeroIsKept)
{
    BaseCharacter& worker = WorkerOut(Stages::InWay, false);
    // The worker is destroyed by the next call, so its end can only be read through a Ref; the
    // plain reference must not be used after it.
    const engine::Ref<BaseCharacter> ref = &worker;
    worker.SetStage(Stages::Free);
    EXPECT_FALSE(ref.alive());
    // The list is empty although Jason is alive, so he is not kept among these characters.
    EXPECT_TRUE(GameResourceManager::I().Characters.empty());
    GameResourceManager::I().Jason->SetStage(Stages::Free);
    EXPECT_TRUE(GameResourceManager::I().Jason.alive());
}

TEST_F(CampTest, HappyPointsAreHandedOutInTurn)
{
    const auto first = camp->GetHappyPoint();
    ASSERT_TRUE(first.alive());
    const auto second = camp->GetHappyPoint();
    const auto third = camp->GetHappyPoint();
    EXPECT_FALSE(second.Is(first.get()));
    EXPECT_FALSE(third.Is(second.get()));
    // The fourth call gives the first point again: this camp has three points and the turn wraps
    // around.
    EXPECT_TRUE(camp->GetHappyPoint().Is(first.get()));
}

}  // namespace
}  // namespace level_test
