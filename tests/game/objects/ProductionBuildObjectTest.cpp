// The production building and its drop point on the sample farm level.
#include "game/objects/ProductionBuildObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/HudBar.h"
#include "game/level/LevelTaskController.h"
#include "game/objects/CostBonus.h"
#include "game/objects/CredenceObject.h"
#include "game/objects/NormalResourceObject.h"
#include "game/objects/ResourcesDropPoint.h"
#include "tests/game/objects/ObjectLevelTest.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;
using game::level::Resource;
using game::objects::NormalResourceObject;
using game::objects::ProductionBuildObject;
using game::objects::ResourcesDropPoint;
using Types = Resource::Types;

// Serves both as the sample to read and as the number the level is built under. The bad-data test
// expects log text starting "Level 5:", so changing this value means changing that string too.
constexpr int LEVEL = 5;

class ProductionTest : public ObjectLevelTest
{
protected:
    // Hides the base overload so tests here pass only the level, and then marks the game as
    // started. The base version is called by its qualified name; an unqualified call with two
    // arguments would not compile here.
    void BuildLevel(const game::level::Level& level)
    {
        ObjectLevelTest::BuildLevel(level, LEVEL);
        GameManager::I().GameStarted = true;
    }

    // Returns the first drop point met in the id map, or nullptr if the level has none. With
    // several drop points the map's order would decide, so the tests rely on the farm's own being
    // found first.
    static ResourcesDropPoint* DropPoint()
    {
        for (const auto& [id, entry] : GameManager::I().ObjectsOnID)
        {
            if (auto* point = dynamic_cast<ResourcesDropPoint*>(entry.get()))
            {
                return point;
            }
        }
        return nullptr;
    }

    // Builds the farm from its site to level 1.
    ProductionBuildObject& BuiltFarm()
    {
        ProductionBuildObject* site = Find<ProductionBuildObject>("farm00");
        if (site == nullptr)
        {
            // Throws because the ASSERT macros return void and cannot be used in a function that
            // returns a reference.
            throw std::runtime_error("no farm site");
        }
        Work(*site);
        // The built farm is looked up afresh under its own name after these two steps, and the
        // site pointer is not used again once the work is done.
        Step(2);
        ProductionBuildObject* farm = Find<ProductionBuildObject>("farm01");
        if (farm == nullptr)
        {
            throw std::runtime_error("no farm of level 1");
        }
        return *farm;
    }
};

// Seconds of level time.
constexpr int Frames(float seconds)
{
    // Assumes 60 steps a second and drops any fraction of a frame, so 1.5 seconds gives 90. Waits
    // for a whole production cycle add 10 frames of slack on top.
    return static_cast<int>(seconds * 60.0F);
}

TEST_F(ProductionTest, ASiteNeverProducesAndABuiltFarmDropsItsItemForAWorkerToCarryHome)
{
    // Opened before the level is built, so that errors logged while loading also count in the
    // check for zero errors at the end.
    engine::log::Capture log;
    BuildLevel(ReadSample(LEVEL));
    ResourcesDropPoint* point = DropPoint();
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point->Node, nullptr);
    EXPECT_TRUE(point->Node->IsFree);
    EXPECT_FALSE(point->CanBeUsed());

    ProductionBuildObject* site = Find<ProductionBuildObject>("farm00");
    ASSERT_NE(site, nullptr);
    // A site ignores the block request: the flag still reads false afterwards. The 360 frames that
    // follow then show that it drops nothing even though it is not blocked.
    site->SetIsBlock(true);
    EXPECT_FALSE(site->IsBlock());
    Step(Frames(6.0F));
    EXPECT_TRUE(point->IsEmpty());

    ProductionBuildObject& farm = BuiltFarm();
    EXPECT_TRUE(farm.DropPoint.Is(point));
    EXPECT_EQ(point->TargetResources, farm.DropResources);
    // One cycle, then the flight of at most a second and its settling.
    ASSERT_TRUE(StepUntil([point] { return !point->IsEmpty(); }, Frames(farm.productionDuration) + 10));
    EXPECT_EQ(Played("item_appear"), 1);
    // Held as a Ref and not a raw pointer because the item is destroyed when the worker picks it
    // up, and the test still has to ask whether it is alive after that.
    const engine::Ref<game::objects::BaseResourceObject> item = point->resourceObject;
    ASSERT_TRUE(item.alive());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the name may carry a suffix. The 02 matches the two units of food collected below.
    EXPECT_EQ(item->Name().rfind("food02", 0), 0U);
    // The item comes to rest 0.1 below the drop point. The wait below compares positions exactly,
    // so the flight has to end on this very value and not merely close to it.
    const engine::Vec2 landing = point->transform().Position() - engine::Vec2{0.0F, 0.1F};
    ASSERT_TRUE(StepUntil([&item, landing] { return item->transform().Position() == landing; }, 120));
    EXPECT_FLOAT_EQ(item->transform().LocalScale.X, 1.0F);
    EXPECT_EQ(item->Node, point->resouceObjectNode);
    EXPECT_FALSE(item->Node->IsFree);
    // The resting item must be what the manager finds on that node, and the node must be taken,
    // not just the drop point's own reference set.
    EXPECT_TRUE(GameManager::I().GetObject(*item->Node).Is(item.get()));

    // Nothing more while the item lies there.
    Step(Frames(2.0F * farm.productionDuration));
    // Two full cycles pass and the count stays at 1, so an occupied drop point holds back the next
    // item instead of stacking or replacing it.
    EXPECT_EQ(Played("item_appear"), 1);
    EXPECT_TRUE(point->resourceObject.Is(item.get()));

    Step(Frames(1.5F));
    std::vector<Resource> carried;
    Work(*item.get(), &carried);
    EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Food, 2)}));
    EXPECT_FALSE(item.alive());
    EXPECT_TRUE(point->IsEmpty());

    // The next item lies on the same node.
    const game::level::NodePtr itemNode = point->resouceObjectNode;
    ASSERT_TRUE(StepUntil([point] { return !point->IsEmpty(); }, Frames(farm.productionDuration) + 10));
    EXPECT_EQ(point->resourceObject->Node, itemNode);
    EXPECT_EQ(Played("item_appear"), 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
}

TEST_F(ProductionTest, BlockingFreezesTheCycleAndUnblockingResumesIt)
{
    BuildLevel(ReadSample(LEVEL));
    ProductionBuildObject& farm = BuiltFarm();
    ResourcesDropPoint* point = DropPoint();
    ASSERT_NE(point, nullptr);
    Step(Frames(farm.productionDuration / 2.0F));
    // The shrine of food goes out.
    GameManager::I().OnCredenceStateChanged(game::level::CredenceType::Food, false);
    EXPECT_TRUE(farm.IsBlock());
    // Blocking makes the farm's own time step zero. The cycle therefore stands still and keeps its
    // progress, which the second half of this test depends on.
    EXPECT_FLOAT_EQ(farm.WorkerDeltaTime(), 0.0F);
    Step(Frames(3.0F * farm.productionDuration));
    EXPECT_TRUE(point->IsEmpty());
    ASSERT_TRUE(farm.IncomeWorkBar().alive());
    EXPECT_FALSE(farm.IncomeWorkBar()->gameObject().ActiveSelf());
    // Another resource's shrine leaves it alone.
    GameManager::I().OnCredenceStateChanged(game::level::CredenceType::Wood, true);
    EXPECT_TRUE(farm.IsBlock());

    GameManager::I().OnCredenceStateChanged(game::level::CredenceType::Food, true);
    EXPECT_FALSE(farm.IsBlock());
    // The half cycle that was left.
    Step(Frames(farm.productionDuration / 2.0F) - 10);
    EXPECT_TRUE(farm.IncomeWorkBar()->gameObject().ActiveSelf());
    // The wait covers the span from 10 frames before the remaining half cycle ends to 10 frames
    // after it. Had blocking reset the progress, a full cycle would be needed and the item would
    // come too late.
    EXPECT_TRUE(StepUntil([point] { return !point->IsEmpty(); }, 20));
}

TEST_F(ProductionTest, AFoodShrineOfTheLevelBlocksTheFarmUntilLitAndAgainOnceItBurnsOut)
{
    game::level::Level level = ReadSample(LEVEL);
    // A food shrine beside the stones, on their path point.
    game::level::LayerObject shrine = Record(level, "stones01");
    shrine.Name = "credence_food01";
    shrine.Position = {-60.0F, -110.0F};
    // The shrine is an edited copy, so the stones' own record stays as it was. It has to be added
    // before the build, which creates the objects from these records.
    Records(level).emplace_back("food-shrine", shrine);
    BuildLevel(level);
    auto* credence = Find<game::objects::CredenceObject>("credence_food01");
    ASSERT_NE(credence, nullptr);
    EXPECT_EQ(credence->ShrineType(), game::level::CredenceType::Food);
    ProductionBuildObject& farm = BuiltFarm();
    ResourcesDropPoint* point = DropPoint();
    ASSERT_NE(point, nullptr);
    Step(2);
    EXPECT_TRUE(farm.IsBlock());
    Step(Frames(2.0F * farm.productionDuration));
    EXPECT_TRUE(point->IsEmpty());

    Work(*credence);
    EXPECT_TRUE(credence->IsFire());
    EXPECT_FALSE(farm.IsBlock());
    // The shrine must burn longer than one production cycle for this to pass, since burning out
    // blocks the farm again and would freeze the cycle before the drop.
    ASSERT_TRUE(StepUntil([point] { return !point->IsEmpty(); }, Frames(farm.productionDuration) + 10));

    ASSERT_TRUE(StepUntil([credence] { return !credence->IsFire(); }, Frames(credence->durationFire) + 10));
    EXPECT_TRUE(farm.IsBlock());
}

// Each case fills either Refusal or Error and leaves the other empty; the test takes its path by
// whether Refusal is empty.
struct BadLevelCase
{
    std::string Name;
    // Changes the farm's record of the sample level.
    std::function<void(game::level::LayerObject&, const game::level::Level&)> Break;
    // A refusal of the level (its message), or else the located error of an inert building.
    std::string Refusal;
    std::string Error;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as the struct.
void PrintTo(const BadLevelCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ProductionBadDataTest : public ProductionTest, public ::testing::WithParamInterface<BadLevelCase>
{
};

TEST_P(ProductionBadDataTest, TheLevelIsRefusedOrTheBuildingStaysInertWithALocatedError)
{
    const BadLevelCase& c = GetParam();
    game::level::Level level = ReadSample(LEVEL);
    // The record is changed in place inside the level, so this has to run before the level is
    // built or refused.
    c.Break(Record(level, "farm00"), level);
    engine::log::Capture log;
    if (!c.Refusal.empty())
    {
        ExpectRefused(level, LEVEL, c.Refusal);
        return;
    }
    BuildLevel(level);
    ProductionBuildObject* site = Find<ProductionBuildObject>("farm00");
    ASSERT_NE(site, nullptr);
    // The faulty site can still be worked and turns into farm01. Only then is the located error
    // expected, under the built farm's name.
    Work(*site);
    Step(Frames(6.0F));
    EXPECT_TRUE(log.Contains(c.Error)) << c.Error;
    EXPECT_TRUE(log.Contains("Level 5: production building \"farm01"));
    ProductionBuildObject* farm = Find<ProductionBuildObject>("farm01");
    ASSERT_NE(farm, nullptr);
    EXPECT_TRUE(farm->Inert());
    // Either outcome is accepted, because a case may leave the level without a drop point or with
    // one that the farm never reaches.
    EXPECT_TRUE(DropPoint() == nullptr || DropPoint()->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ProductionBadDataTest,
    ::testing::Values(BadLevelCase{"NoJoinedDropPoint",
                                   [](game::level::LayerObject& farm, const game::level::Level&)
                                   { farm.JoinObjectsIDs.clear(); },
                                   "joined drop placement", ""},
                      BadLevelCase{"JoinedToSomethingElse",
                                   [](game::level::LayerObject& farm, const game::level::Level&)
                                   { farm.JoinObjectsIDs = {"no-such-object"}; },
                                   "", "its joined id \"no-such-object\" is no drop point"}),
    [](const ::testing::TestParamInfo<BadLevelCase>& param) { return param.param.Name; });

// The faults a production template can carry, checked before it produces.
struct FaultCase
{
    std::string Name;
    std::vector<Resource> Drops;
    std::string Fault;
};

// Builds on the plain level fixture, so no level is loaded: the farm is a bare component whose
// upgrade and drops the test sets by hand.
class ProductionFaultTest : public LevelFixture, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(ProductionFaultTest, NamesTheFault)
{
    const FaultCase& c = GetParam();
    // The template lookup reports a missing item template on its own as well.
    const clearway::test::AllowErrors lookup({"not found"});
    engine::GameObject& holder = world.CreateObject("farm01");
    auto& farm = holder.AddComponent<ProductionBuildObject>();
    farm.Upgrade = 1;
    farm.DropResources = c.Drops;
    const auto fault = farm.ProductionFault();
    if (c.Fault.empty())
    {
        // The streamed message is evaluated only when the expectation fails, which means a fault
        // is present, so the dereference never touches an empty optional.
        EXPECT_FALSE(fault) << *fault;
        return;
    }
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find(c.Fault), std::string::npos) << *fault;
}

// The item template name is the resource type plus the amount in two digits. Food 2 finds its
// template, while Food 9 asks for food09, which does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ProductionFaultTest,
    ::testing::Values(
        FaultCase{"Sound", {Resource(Types::Food, 2)}, ""},
        FaultCase{"NoDrop", {}, "it drops nothing"},
        FaultCase{"NoMaterial", {Resource(Types::Gem, 1)}, "Unknow production drop resource type"},
        FaultCase{
            "CharactersAreNoMaterial", {Resource(Types::Worker, 1)}, "Unknow production drop resource type"},
        FaultCase{"NoItemTemplate", {Resource(Types::Food, 9)}, "no item template \"Objects/food09\""}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.Name; });

struct BonusCase
{
    std::string Name;
    std::vector<Resource> Cost;
    std::vector<Resource> Expected;
};

class CheaperBuildingsTest : public ::testing::TestWithParam<BonusCase>
{
};

// A quarter of the summed units is rounded half to even and taken from the front of the list,
// leaving at least one unit of an entry. Worker 2 and Gold 10 make 12, so 3 come off: one Worker,
// then two Gold, giving 1 and 8.
TEST_P(CheaperBuildingsTest, AQuarterOfTheUnitsComesOffInListOrder)
{
    std::vector<Resource> cost = GetParam().Cost;
    game::objects::ReduceCostByQuarter(cost);
    EXPECT_EQ(cost, GetParam().Expected);
}

// The rounding cases pin ties: a total of 2 gives 0.5 and takes nothing, 6 gives 1.5 and takes 2,
// 10 gives 2.5 and takes 2, and 14 gives 3.5 and takes 4. Ordinary half-up rounding would break
// the totals of 2 and 10.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CheaperBuildingsTest,
    ::testing::Values(
        BonusCase{"WoodAndStone",
                  {Resource(Types::Wood, 10), Resource(Types::Stone, 6)},
                  {Resource(Types::Wood, 6), Resource(Types::Stone, 6)}},
        BonusCase{"CharactersCountToo",
                  {Resource(Types::Worker, 2), Resource(Types::Gold, 10)},
                  {Resource(Types::Worker, 1), Resource(Types::Gold, 8)}},
        BonusCase{"TotalOfTwoStays",
                  {Resource(Types::Worker, 1), Resource(Types::Wood, 1)},
                  {Resource(Types::Worker, 1), Resource(Types::Wood, 1)}},
        BonusCase{"HalfRoundsToEvenTwo",
                  {Resource(Types::Wood, 3), Resource(Types::Stone, 3)},
                  {Resource(Types::Wood, 1), Resource(Types::Stone, 3)}},
        BonusCase{"HalfRoundsToEvenZero", {Resource(Types::Wood, 2)}, {Resource(Types::Wood, 2)}},
        BonusCase{"TwoAndAHalfRoundsToTwo", {Resource(Types::Wood, 10)}, {Resource(Types::Wood, 8)}},
        BonusCase{"ThreeAndAHalfRoundsToFour", {Resource(Types::Wood, 14)}, {Resource(Types::Wood, 10)}}),
    [](const ::testing::TestParamInfo<BonusCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace level_test
