#include "game/bot/OrderChooser.h"

#include "game/level/LevelTaskController.h"
#include "game/objects/BaseResourceObject.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/CredenceObject.h"
#include "game/objects/ProductionBuildObject.h"
#include "game/objects/SwitchObject.h"
#include "tests/game/level/OrdersFixture.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orders_test
{
namespace
{
using game::bot::OrderChooser;
using game::level::BaseInObject;
using Outcome = OrderChooser::Outcome;

// The camp's way runs p0 - p1, then through the rock to p2 and the far tree: p1 and p2 are not
// joined, so the rock blocks the only way on. The near tree and the berry bush hang off p0.
class ChooserTest : public OrdersTest
{
protected:
    ChooserTest()
        : p0(Point(100.0F, 0.0F))
        , p1(Point(200.0F, 0.0F))
        , p2(Point(400.0F, 0.0F))
        , camp(MakeCamp({0.0F, 0.0F}, {p0}, 2))
    {
        Join(p0, p1);
    }

    game::objects::BaseResourceObject&
    Source(const std::string& name, engine::Vec2 at, const game::level::NodePtr& point, Resource reward)
    {
        return MakeObject<game::objects::BaseResourceObject>(
            name, at, {point},
            [&reward, &name](game::objects::BaseResourceObject& o)
            {
                o.KeyAction = "act_take_" + name;
                o.RequiredResources = {{Types::Worker, 1}};
                o.Resources = {reward};
            });
    }

    BaseInObject& Rock()
    {
        return MakeObject<BaseInObject>("rock01", {300.0F, 0.0F}, {p1, p2},
                                        [](BaseInObject& o)
                                        {
                                            o.KeyAction = "act_clear_rock01";
                                            o.RequiredResources = {{Types::Food, 1}, {Types::Worker, 1}};
                                        });
    }

    // A building of level 1 whose upgrade costs 4 wood.
    game::objects::BuildObject& Shed()
    {
        auto& shed = MakeObject<game::objects::BuildObject>(
            "shed01", {0.0F, 100.0F}, {p0},
            [](game::objects::BuildObject& b)
            {
                b.KeyAction = "act_build_shed01";
                b.RequiredResources = {{Types::Wood, 4}, {Types::Worker, 1}};
            });
        shed.SetCanUpgrade(true);
        return shed;
    }

    static void Tasks(std::vector<game::level::Task> tasks)
    {
        game::level::Level level;
        if (!tasks.empty())
        {
            level.Task1 = tasks[0];
        }
        if (tasks.size() > 1)
        {
            level.Task2 = tasks[1];
        }
        game::level::LevelTaskController::I().DoInit(level);
    }

    [[nodiscard]] OrderChooser::Decision Next() const { return chooser.Next(); }

    [[nodiscard]] static std::string NameOf(const OrderChooser::Decision& d)
    {
        return d.Object.alive() ? d.Object->gameObject().Name() : std::string();
    }

    game::level::NodePtr p0;
    game::level::NodePtr p1;
    game::level::NodePtr p2;
    ScriptedCamp& camp;
    OrderChooser chooser;
};

TEST_F(ChooserTest, OrdersTheSourceOfWhatATakeTaskLacksNearestFirst)
{
    Source("berry01", {100.0F, 50.0F}, p0, {Types::Food, 2});
    Source("tree02", {200.0F, 60.0F}, p1, {Types::Wood, 2});
    Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    Tasks({{"act_take_wood", 4}});

    const auto first = Next();
    EXPECT_EQ(first.Kind, Outcome::Order);
    EXPECT_EQ(NameOf(first), "tree01");
}

TEST_F(ChooserTest, WaitsWhileWhatIsUnderWayCoversATakeTask)
{
    auto& tree = Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    Source("tree02", {200.0F, 60.0F}, p1, {Types::Wood, 2});
    Stock().Resources = {{Types::Wood, 1}};
    Tasks({{"act_take_wood", 3}});
    Queue().OnClickObject(tree);

    // 1 in stock and 2 on the way make the 3 the task wants: the second tree is left alone.
    const auto next = Next();
    EXPECT_EQ(next.Kind, Outcome::Wait) << next.Reason;
}

TEST_F(ChooserTest, LeavesAnObjectWhoseCrewIsStillAtWork)
{
    auto& rock = Rock();
    Stock().Resources = {{Types::Food, 5}};
    Tasks({{"act_clear_rock01", 1}});
    // The first of its crew has ended its work: the queue no longer counts it, but the last is
    // still at it.
    auto& worker = MakeCharacter("worker", BaseCharacter::Types::Worker, camp);
    rock.SendedCharacters = {&worker};

    const auto next = Next();
    EXPECT_EQ(next.Kind, Outcome::Wait) << next.Reason;
}

TEST_F(ChooserTest, OrdersTheObjectOfAnActionTask)
{
    Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    Rock();
    Stock().Resources = {{Types::Food, 1}};
    Tasks({{"act_clear_rock01", 1}});

    EXPECT_EQ(NameOf(Next()), "rock01");
}

TEST_F(ChooserTest, OrdersASourceOfTheResourceACostLacks)
{
    Rock();
    Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    auto& berry = Source("berry01", {100.0F, 50.0F}, p0, {Types::Food, 2});
    Tasks({{"act_clear_rock01", 1}});

    EXPECT_EQ(NameOf(Next()), "berry01");
    // Once the food is on its way the rock waits for it rather than ordering more.
    Queue().OnClickObject(berry);
    EXPECT_EQ(Next().Kind, Outcome::Wait);
}

TEST_F(ChooserTest, ClearsTheObstacleOnTheWayToWhatATaskNeeds)
{
    Rock();
    Source("tree09", {500.0F, 0.0F}, p2, {Types::Wood, 2});
    Tasks({{"act_take_wood", 2}});
    Stock().Resources = {{Types::Food, 1}};
    EXPECT_EQ(NameOf(Next()), "rock01");

    // Without the rock's food the chain goes one step further: food for the rock on the way.
    Stock().Resources.clear();
    Source("berry01", {100.0F, 50.0F}, p0, {Types::Food, 2});
    EXPECT_EQ(NameOf(Next()), "berry01");
}

TEST_F(ChooserTest, SaysWhyWhenNothingCanAdvanceATask)
{
    Source("tree09", {500.0F, 0.0F}, p2, {Types::Wood, 2});
    Rock();
    Tasks({{"act_take_wood", 2}});

    const auto d = Next();
    EXPECT_EQ(d.Kind, Outcome::Impossible);
    EXPECT_NE(d.Reason.find("rock01"), std::string::npos) << d.Reason;
    EXPECT_NE(d.Reason.find("Food"), std::string::npos) << d.Reason;
}

TEST_F(ChooserTest, KeepsWhatATakeTaskCollectsFromOtherCosts)
{
    Shed();
    auto& tree = Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    Stock().Resources = {{Types::Wood, 4}};
    Tasks({{"act_take_wood", 6}, {"act_build_shed02", 1}});

    EXPECT_EQ(NameOf(Next()), "tree01");
    Queue().OnClickObject(tree);
    // 4 in stock and 2 on the way make the 6; paying 4 for the shed now would leave the wood task
    // short for good.
    const auto next = Next();
    EXPECT_EQ(next.Kind, Outcome::Wait) << next.Reason;
}

TEST_F(ChooserTest, SpendsWhatATakeTaskCollectsWhenNothingMoreCanBeHad)
{
    Shed();
    Stock().Resources = {{Types::Wood, 4}};
    Tasks({{"act_take_wood", 6}, {"act_build_shed02", 1}});

    EXPECT_EQ(NameOf(Next()), "shed01");
}

TEST_F(ChooserTest, OrdersWhatTheLevelJoinsToAClosedGateOnTheWay)
{
    // The gate stands where the rock would, and takes no order until its key has been fetched.
    auto& gate = MakeObject<BaseInObject>("gate01", {300.0F, 0.0F}, {p1, p2},
                                          [](BaseInObject& o) { o.Clickable = false; });
    auto& key = MakeObject<BaseInObject>("key01", {100.0F, 80.0F}, {p0},
                                         [](BaseInObject& o)
                                         {
                                             o.RequiredResources = {{Types::Worker, 1}};
                                             o.LayerObject.JoinObjectsIDs = {"gate-id"};
                                         });
    Manager().ObjectsOnID = {{"gate-id", &gate}, {"key-id", &key}};
    Source("tree09", {500.0F, 0.0F}, p2, {Types::Wood, 2});
    Tasks({{"act_take_wood", 2}});

    EXPECT_EQ(NameOf(Next()), "key01");
}

TEST_F(ChooserTest, OpensABridgeOnTheWayByItsSwitchAndRepairsItOnlyWithoutOne)
{
    // The bridge stands where the rock would; its repair is affordable, its switch is cheaper.
    auto& bridge = MakeObject<game::objects::BridgeObject>(
        "bridge01", {300.0F, 0.0F}, {p1, p2},
        [](game::objects::BridgeObject& b) {
            b.RequiredResources = {{Types::Wood, 3}, {Types::Worker, 1}};
        });
    Manager().ObjectsOnID = {{"bridge-id", &bridge}};
    auto& lever = MakeObject<game::objects::SwitchObject>("switch01", {100.0F, -80.0F}, {p0},
                                                          [](game::objects::SwitchObject& o)
                                                          {
                                                              o.RequiredResources = {{Types::Worker, 1}};
                                                              o.LayerObject.JoinObjectsIDs = {"bridge-id"};
                                                              o.BridgeID = "bridge-id";
                                                          });
    lever.Bridge = &bridge;
    Manager().ObjectsOnID.emplace("switch-id", &lever);
    Stock().Resources = {{Types::Wood, 5}};
    Source("stones09", {500.0F, 0.0F}, p2, {Types::Stone, 2});
    Tasks({{"act_take_stone", 2}});

    EXPECT_EQ(NameOf(Next()), "switch01");
    // A thrown switch whose bridge stayed closed leaves the repair.
    lever.Clickable = false;
    EXPECT_EQ(NameOf(Next()), "bridge01");
}

TEST_F(ChooserTest, OrdersAPairJoinedToOneObjectTogether)
{
    const auto button = [this](const std::string& name, float y) -> BaseInObject&
    {
        return MakeObject<BaseInObject>(name, {100.0F, y}, {p0},
                                        [](BaseInObject& o)
                                        {
                                            o.KeyAction = "act_press_button01";
                                            o.RequiredResources = {{Types::Worker, 1}};
                                            o.LayerObject.JoinObjectsIDs = {"buttongate-id"};
                                        });
    };
    button("button01", 60.0F);
    button("button02", -60.0F);
    Tasks({{"act_press_button01", 1}});

    const auto first = Next();
    ASSERT_EQ(first.Kind, Outcome::Order);
    Queue().OnClickObject(*first.Object);
    // One press counts for the task, but the pair only works together.
    const auto second = Next();
    ASSERT_EQ(second.Kind, Outcome::Order) << second.Reason;
    EXPECT_NE(NameOf(second), NameOf(first));
}

TEST_F(ChooserTest, CountsACampUpgradeForTheLevelItLeaves)
{
    camp.KeyAction = "act_build_tent01";
    camp.RequiredResources = {{Types::Worker, 1}};
    camp.SetCanUpgrade(true);
    Tasks({{"act_build_tent01", 1}});

    EXPECT_EQ(NameOf(Next()), "tent01");
}

TEST_F(ChooserTest, NeverTapsAFullQueueNorAnOrderStillWaitingInIt)
{
    std::vector<BaseInObject*> trees;
    for (int i = 0; i < 6; ++i)
    {
        trees.push_back(&Source("tree0" + std::to_string(i), {100.0F, 20.0F * static_cast<float>(i)}, p0,
                                {Types::Wood, 1}));
    }
    Tasks({{"act_take_wood", 10}});
    for (int i = 0; i < 3; ++i)
    {
        const auto d = Next();
        ASSERT_EQ(d.Kind, Outcome::Order);
        // A second tap on a waiting order would cancel it: what is chosen is never in the queue.
        EXPECT_FALSE(Queue().ObjectInOrder(*d.Object));
        Queue().OnClickObject(*d.Object);
    }
    ASSERT_EQ(Queue().Flags().size(), 3U);
    Queue().OnClickObject(*Next().Object);
    ASSERT_EQ(Queue().Flags().size(), 4U);

    const auto full = Next();
    EXPECT_EQ(full.Kind, Outcome::Wait);
    EXPECT_EQ(full.Reason, "the queue is full");
}

TEST_F(ChooserTest, LeavesARefusedObjectUntilForgiven)
{
    auto& near = Source("tree01", {100.0F, -50.0F}, p0, {Types::Wood, 2});
    Source("tree02", {200.0F, 60.0F}, p1, {Types::Wood, 2});
    Tasks({{"act_take_wood", 2}});

    chooser.Refused(near);
    EXPECT_EQ(NameOf(Next()), "tree02");
    chooser.Forgive();
    EXPECT_EQ(NameOf(Next()), "tree01");
}

// A later kind's rule: an object that counts for a task only after another one has been ordered.
class NeedsTheBerryFirst final : public game::bot::ObjectRule
{
public:
    [[nodiscard]] bool Handles(const BaseInObject& obj) const override
    {
        return obj.gameObject().Name() == "gate01";
    }

    [[nodiscard]] std::vector<game::bot::ObjectRef>
    Prerequisites(const BaseInObject& /*obj*/, const OrderChooser& /*chooser*/) const override
    {
        return {game::level::GameManager::I().GetObjectOnNamePart("berry01")};
    }
};

TEST_F(ChooserTest, ALaterKindsRuleOrdersItsPrerequisiteFirst)
{
    MakeObject<BaseInObject>("gate01", {100.0F, 80.0F}, {p0},
                             [](BaseInObject& o)
                             {
                                 o.KeyAction = "act_open_gate01";
                                 o.RequiredResources = {{Types::Worker, 1}};
                             });
    Source("berry01", {100.0F, 50.0F}, p0, {Types::Food, 2});
    Tasks({{"act_open_gate01", 1}});
    EXPECT_EQ(NameOf(Next()), "gate01");

    chooser.AddRule(std::make_unique<NeedsTheBerryFirst>());
    EXPECT_EQ(NameOf(Next()), "berry01");
}

// A farm whose food shrine went out takes no order; tapping it again and again would get nowhere.
TEST_F(ChooserTest, RelightsTheShrineThatBlocksAFarmBeforeRaisingIt)
{
    // The shrine looks its action up in the packaged table, which these tests do not load.
    const clearway::test::AllowErrors noTable{"actions table"};
    auto& shrine =
        MakeObject<game::objects::CredenceObject>("credence_food01", {100.0F, -80.0F}, {p0},
                                                  [](game::objects::CredenceObject& c)
                                                  {
                                                      c.CredenceType =
                                                          game::objects::CredenceObject::Type::Food;
                                                      c.RequiredResources = {{Types::Worker, 1}};
                                                  });
    shrine.KeyAction = "act_light_credence_food01";
    auto& farm =
        MakeObject<game::objects::ProductionBuildObject>("farm01", {100.0F, 80.0F}, {p0},
                                                         [](game::objects::ProductionBuildObject& f)
                                                         {
                                                             f.KeyAction = "act_build_farm02";
                                                             f.Upgrade = 1;
                                                             f.RequiredResources = {{Types::Worker, 1}};
                                                             f.DropResources = {{Types::Food, 1}};
                                                         });
    farm.SetCanUpgrade(true);
    Tasks({{"act_build_farm03", 1}});
    EXPECT_EQ(NameOf(Next()), "farm01");

    farm.SetIsBlock(true);
    ASSERT_TRUE(farm.IsBlock());
    EXPECT_EQ(NameOf(Next()), "credence_food01");

    // While the shrine burns again the farm is raised as before.
    shrine.isFire = true;
    farm.SetIsBlock(false);
    EXPECT_EQ(NameOf(Next()), "farm01");
}

}  // namespace
}  // namespace orders_test
