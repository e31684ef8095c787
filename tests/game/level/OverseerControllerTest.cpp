/*
 * Checks how the order controller accepts, cancels and serves orders for map objects. Taps go in
 * through OnClickObject, which either queues an order and takes its price from the stock, refuses
 * it, or cancels one that is waiting. Stepping the world then runs the dispatch loop, which asks a
 * scripted camp for characters and sends them out. The tests compare the queue, the stock, the
 * camp's recorded requests and the departure times, with requests and departures stamped by the
 * same level clock. A test must fill the camp's answers before the frames that use them, since an
 * empty script answers with no one.
 */
#include "tests/game/level/OrdersFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orders_test
{
namespace
{
using game::level::BaseInObject;
using Stages = BaseCharacter::Stages;

// Follows each order to its object's name, so it may be called only while all the queued objects
// exist.
std::vector<std::string> QueueNames()
{
    std::vector<std::string> names;
    for (const auto& order : game::level::OverseerController::I().Flags())
    {
        names.push_back(order.Object->gameObject().Name());
    }
    return names;
}

// A camp, a hub node every object is joined to, and Jason at his home.
class QueueTest : public OrdersTest
{
protected:
    // Everything hangs on the one hub node, so occupying it cuts the camp and Jason's home off
    // from every target. Declaration order matters here: the hub comes before the objects joined
    // to it, and the home before the characters placed there.
    QueueTest()
        : hub(Point(50.0F, 0.0F))
        , camp(MakeCamp({0.0F, 0.0F}, {hub}, 3))
        , jasonHome(MakeObject<BaseInObject>("jasonhome", {50.0F, 50.0F}, {hub}))
        , jason(MakeCharacter("jason", BaseCharacter::Types::Jaison, jasonHome))
        , medea(MakeCharacter("medea", BaseCharacter::Types::Medea, jasonHome))
    {
        Stock().Jason = &jason;
        Stock().Medea = &medea;
        // The Jaison entry of 1 marks him as idle; an order for him takes it down to 0.
        Stock().Resources = {{Types::Food, 5}, {Types::Jaison, 1}};
        Queue().OnPathBlockedEvent.Add([this](BaseInObject&) { ++blocked; });
        Queue().OnNotEnoughtResources.Add(
            [this](const std::vector<Resource>& cost, BaseInObject&)
            {
                ++notEnough;
                notEnoughCost = cost;
            });
    }

    BaseInObject& Target(const std::string& name, std::vector<Resource> cost, float x = 100.0F)
    {
        // Capturing by reference and moving out is sound because MakeObject runs the set-up once,
        // before it returns.
        return MakeObject<BaseInObject>(name, {x, 0.0F}, {hub},
                                        [&cost](BaseInObject& o) { o.RequiredResources = std::move(cost); });
    }

    [[nodiscard]] static int Count(Types type)
    {
        return game::level::GameResourceManager::GetCountResource(type, Stock().Resources);
    }

    game::level::NodePtr hub;
    ScriptedCamp& camp;
    BaseInObject& jasonHome;
    BaseCharacter& jason;
    BaseCharacter& medea;
    int blocked = 0;
    int notEnough = 0;
    std::vector<Resource> notEnoughCost;
};

struct AcceptanceCase
{
    std::string Name;
    std::vector<Resource> Cost;
    // Changes the world before the tap on the target.
    std::function<void(QueueTest&, BaseInObject&)> Arrange;
    // A case with all three flags false is a silent refusal: nothing is queued and neither event
    // fires.
    bool Placed = false;
    bool Blocked = false;
    bool NotEnough = false;
};

// The cases are lambdas outside the fixture and cannot reach its protected members, so these
// static helpers do it for them. The downcast holds because the object passed in is the running
// AcceptanceTest itself.
class AcceptanceTest : public QueueTest, public ::testing::WithParamInterface<AcceptanceCase>
{
public:
    // Gives the fixture's members to the cases.
    static game::level::NodePtr Hub(QueueTest& t) { return static_cast<AcceptanceTest&>(t).hub; }

    static BaseInObject& Other(QueueTest& t, const std::string& name)
    {
        return static_cast<AcceptanceTest&>(t).Target(name, {{Types::Food, 1}}, 200.0F);
    }
};

TEST_P(AcceptanceTest, EachStepRefusesInItsOrder)
{
    const AcceptanceCase& c = GetParam();
    BaseInObject& target = Target("target01", c.Cost);
    if (c.Arrange)
    {
        c.Arrange(*this, target);
    }
    // The starting values are read after Arrange, which may itself spend food, queue orders or set
    // the order count.
    const int foodBefore = Count(Types::Food);
    const int countsBefore = target.OrderCounts();
    const std::size_t queued = Queue().Flags().size();
    Queue().OnClickObject(target);
    const bool placed = Queue().Flags().size() == queued + 1;
    EXPECT_EQ(placed, c.Placed);
    EXPECT_EQ(blocked, c.Blocked ? 1 : 0);
    EXPECT_EQ(notEnough, c.NotEnough ? 1 : 0);
    EXPECT_EQ(target.OrderCounts(), countsBefore + (placed ? 1 : 0));
    if (placed)
    {
        // The price is taken at the tap, before any frame runs: an accepted WORK order brings Food
        // from 5 to 2.
        EXPECT_EQ(Count(Types::Food),
                  foodBefore - game::level::GameResourceManager::GetCountResource(Types::Food, c.Cost));
        EXPECT_TRUE(Queue().Flags().back().Object.Is(&target));
    }
    else
    {
        EXPECT_EQ(Count(Types::Food), foodBefore);
    }
    if (c.NotEnough)
    {
        // The event carries the whole cost, not just the part that is lacking.
        EXPECT_EQ(notEnoughCost, c.Cost);
    }
}

// The starting five Food cover this price, so the cases that leave the stock alone cannot be
// refused for want of it.
const std::vector<Resource> WORK{{Types::Worker, 1}, {Types::Food, 3}};

// Each case breaks one condition of an order that would otherwise pass, apart from those that set
// two against each other to fix which is tested first. NotEnoughStock asks for 9 Food out of 5 and
// is the one case that fires the shortage event.
INSTANTIATE_TEST_SUITE_P(
    Steps,
    AcceptanceTest,
    ::testing::Values(
        AcceptanceCase{"Accepted", WORK, {}, true, false, false},
        AcceptanceCase{"FullQueueIsSilent", WORK,
                       [](QueueTest& fixture, BaseInObject&)
                       {
                           // Four orders fill the queue and leave 1 Food, less than the 3 that
                           // WORK costs. That no shortage is reported shows the full queue being
                           // tested before the price.
                           for (int i = 0; i < 4; ++i)
                           {
                               game::level::OverseerController::I().OnClickObject(
                                   AcceptanceTest::Other(fixture, "other" + std::to_string(i)));
                           }
                       },
                       false, false, false},
        AcceptanceCase{"ClearedAway", WORK, [](QueueTest&, BaseInObject& o) { o.Node->IsFree = true; }, false,
                       false, false},
        AcceptanceCase{"Unavailable", WORK, [](QueueTest&, BaseInObject& o) { o.Available = false; }, false,
                       false, false},
        AcceptanceCase{"NotClickable", WORK, [](QueueTest&, BaseInObject& o) { o.Clickable = false; }, false,
                       false, false},
        AcceptanceCase{"NoFreeWorkPoint", WORK,
                       [](QueueTest&, BaseInObject& o)
                       { std::fill(o.OccupiedPoints.begin(), o.OccupiedPoints.end(), true); },
                       false, false, false},
        AcceptanceCase{"SeveralOrdersAtTheLimit", WORK,
                       [](QueueTest&, BaseInObject& o)
                       {
                           // One order is counted already and the limit is one, so another would
                           // exceed it.
                           o.MultiplyWorkers = true;
                           o.MaxMultiplyWorkers = 1;
                           o.SetOrderCounts(1);
                       },
                       false, false, false},
        AcceptanceCase{"NoPathFromTheCamp", WORK,
                       [](QueueTest& fixture, BaseInObject&)
                       { AcceptanceTest::Hub(fixture)->IsFree = false; },
                       false, true, false},
        // The way is tested before the price: an unreachable order that could not be paid
        // either shows its way.
        AcceptanceCase{"JasonBlockedEvenWhenUnpaid",
                       {{Types::Jaison, 1}, {Types::Gold, 99}},
                       [](QueueTest& fixture, BaseInObject&)
                       { AcceptanceTest::Hub(fixture)->IsFree = false; },
                       false,
                       true,
                       false},
        AcceptanceCase{"HeroWithoutHomeIsSilent",
                       {{Types::Jaison, 1}},
                       [](QueueTest&, BaseInObject&)
                       { game::level::GameResourceManager::I().Jason->Home = nullptr; },
                       false,
                       false,
                       false},
        AcceptanceCase{"NotEnoughStock", {{Types::Worker, 1}, {Types::Food, 9}}, {}, false, false, true}),
    [](const ::testing::TestParamInfo<AcceptanceCase>& param) { return param.param.Name; });

// The prices 1, 2 and 1 bring Food from 5 to 1. Cancelling b returns its 2, giving 3, not the 40
// it costs by then. No frame is stepped, so the orders stay in the queue throughout.
TEST_F(QueueTest, ASecondTapCancelsAndRefundsWhatWasPaidNotTheCostOfNow)
{
    BaseInObject& a = Target("a", {{Types::Food, 1}});
    BaseInObject& b = Target("b", {{Types::Food, 2}});
    BaseInObject& c = Target("c", {{Types::Food, 1}});
    Queue().OnClickObject(a);
    Queue().OnClickObject(b);
    Queue().OnClickObject(c);
    ASSERT_EQ(Count(Types::Food), 1);
    // A cost that changes after the payment is not what comes back.
    b.RequiredResources = {{Types::Food, 40}};
    Queue().OnClickObject(b);
    EXPECT_EQ(Count(Types::Food), 3);
    EXPECT_EQ(b.OrderCounts(), 0);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"a", "c"}));
    // Tapped again it is a new order at the new price, which the stock cannot pay.
    Queue().OnClickObject(b);
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(QueueTest, ACancelGivesBackTheMaterialsButPutsNoWorkerIntoTheStock)
{
    BaseInObject& tree = Target("tree", {{Types::Worker, 1}, {Types::Food, 1}});
    const int food = Count(Types::Food);
    Queue().OnClickObject(tree);
    ASSERT_EQ(Queue().Flags().size(), 1U);
    Queue().OnClickObject(tree);
    EXPECT_TRUE(Queue().Flags().empty());
    EXPECT_EQ(Count(Types::Food), food);
    // Workers are part of the cost but not of the stock, so a refund that copied the whole cost
    // back would leave a stray 1 here.
    EXPECT_EQ(Count(Types::Worker), 0) << "the camp counts its workers";
}

TEST_F(QueueTest, ACancelTakesJasonsMarkFromHisStageNotFromTheRefund)
{
    BaseInObject& rock = Target("rock", {{Types::Jaison, 1}});
    Queue().OnClickObject(rock);
    ASSERT_EQ(Queue().Flags().size(), 1U);
    EXPECT_EQ(Count(Types::Jaison), 0);
    // Out on another errand: the refund must not mark him idle.
    jason.SetStage(Stages::InWay);
    // The cancel must leave the mark at 0, or a Jason who is still out could be ordered a second
    // time.
    Queue().OnClickObject(rock);
    EXPECT_TRUE(Queue().Flags().empty());
    EXPECT_EQ(Count(Types::Jaison), 0);
    jason.SetStage(Stages::Ready);
    Queue().OnClickObject(rock);
    // Two more taps with him at Ready end with the mark back at 1.
    Queue().OnClickObject(rock);
    EXPECT_EQ(Count(Types::Jaison), 1);
}

// The dispatch loop, at 60 frames a second.
class DispatchTest : public QueueTest
{
protected:
    BaseCharacter& Worker(const std::string& name)
    {
        return MakeCharacter(name, BaseCharacter::Types::Worker, camp);
    }

    // When each character set off, by the level clock.
    void Watch(BaseCharacter& character)
    {
        // Other stage changes are passed over, so each entry is one departure. It has to be
        // attached before the frames in which the character may leave.
        character.OnStageChandeg.Add(
            [this](BaseCharacter& c)
            {
                if (c.Stage() == Stages::InWay)
                {
                    departures.emplace_back(c.gameObject().Name(),
                                            static_cast<float>(world.GetClock().Time()));
                }
            },
            this);
    }

    [[nodiscard]] float Now() { return static_cast<float>(world.GetClock().Time()); }

    std::vector<std::pair<std::string, float>> departures;
};

// Four orders wait and only the last needs no worker. It is asked for first, out of turn, and the
// workers' orders keep their sequence.
TEST_F(DispatchTest, AJasonOnlyOrderBehindTheHeadIsServedFirstInTheSameCycle)
{
    Stock().Resources = {{Types::Food, 5}, {Types::Jaison, 1}};
    for (const char* name : {"w1", "w2", "w3"})
    {
        Queue().OnClickObject(Target(name, {{Types::Worker, 1}}));
    }
    Queue().OnClickObject(Target("j", {{Types::Jaison, 1}}));
    ASSERT_EQ(QueueNames(), (std::vector<std::string>{"w1", "w2", "w3", "j"}));
    // Jason comes for his order; the camp has no worker for the head.
    camp.Answers = {{&jason}, {}};
    Watch(jason);
    Step(2);
    ASSERT_GE(camp.Requests.size(), 1U);
    EXPECT_EQ(camp.Requests[0].Target, "j");
    // The count covers plain workers only, so an order for Jason alone asks for 0.
    EXPECT_EQ(camp.Requests[0].CountWorkers, 0);
    EXPECT_EQ(departures.size(), 1U);
    // Eleven frames in all, about 0.18 seconds: enough for the head's request a tenth after the
    // first, too short for a third after the next pause.
    StepSeconds(0.15F);
    ASSERT_EQ(camp.Requests.size(), 2U);
    EXPECT_EQ(camp.Requests[1].Target, "w1");
    EXPECT_EQ(camp.Requests[1].CountWorkers, 1);
    EXPECT_NEAR(camp.Requests[1].Time - camp.Requests[0].Time, 0.1F, STEP);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"w1", "w2", "w3"}));
    // An object counts as in order while it still waits in the queue; the next test checks that
    // this holds after its crew has left too.
    EXPECT_TRUE(Queue().ObjectInOrder(*Manager().GetObject(*Queue().Flags()[0].Object->Node)));
}

TEST_F(DispatchTest, ThreeWorkersLeaveFifthsApartAndTheOrderLeavesATenthAfterTheLast)
{
    BaseInObject& rock = Target("rock", {{Types::Worker, 3}});
    Queue().OnClickObject(rock);
    std::vector<BaseCharacter*> crew{&Worker("a"), &Worker("b"), &Worker("c")};
    for (BaseCharacter* worker : crew)
    {
        Watch(*worker);
    }
    camp.Answers = {{crew[0], crew[1], crew[2]}};
    // Starts at a time the clock cannot show, so an event that never fires fails the check below.
    float added = -1.0F;
    Queue().OnObjectAddedInOrder.Add([this, &added](BaseInObject&) { added = Now(); });
    StepSeconds(1.5F);
    ASSERT_EQ(camp.Requests.size(), 1U);
    EXPECT_EQ(camp.Requests[0].CountWorkers, 3);
    ASSERT_EQ(departures.size(), 3U);
    const float t = camp.Requests[0].Time;
    // Half a frame of tolerance means the first worker leaves in the very frame of the request.
    // The later checks allow one and a half, since pauses end on whole frames.
    EXPECT_NEAR(departures[0].second - t, 0.0F, STEP / 2);
    EXPECT_NEAR(departures[1].second - t, 0.2F, STEP * 1.5F);
    EXPECT_NEAR(departures[2].second - t, 0.4F, STEP * 1.5F);
    // Three pauses of 0.2 and one of 0.1 make 0.7, so the event comes 0.3 after the last worker
    // sets off at 0.4.
    EXPECT_NEAR(added - t, 0.7F, STEP * 1.5F);
    EXPECT_TRUE(Queue().Flags().empty());
    EXPECT_TRUE(Queue().ObjectInOrder(rock));
    EXPECT_EQ(rock.SendedCharacters.size(), 3U);
}

TEST_F(DispatchTest, ASingleCharacterLeavesAtOnceAndAnEmptyAnswerStillWaitsATenth)
{
    BaseInObject& rock = Target("rock", {{Types::Worker, 1}});
    Queue().OnClickObject(rock);
    BaseCharacter& worker = Worker("a");
    Watch(worker);
    float added = -1.0F;
    Queue().OnObjectAddedInOrder.Add([this, &added](BaseInObject&) { added = Now(); });
    // First no one, then the worker.
    camp.Answers = {{}, {&worker}};
    StepSeconds(0.5F);
    ASSERT_GE(camp.Requests.size(), 2U);
    // The empty answer costs its tenth of a second and one more frame before the order is asked
    // for again.
    EXPECT_NEAR(camp.Requests[1].Time - camp.Requests[0].Time, 0.1F + STEP, STEP * 1.5F);
    ASSERT_EQ(departures.size(), 1U);
    EXPECT_NEAR(departures[0].second, camp.Requests[1].Time, STEP / 2);
    // A lone character is not followed by the 0.2 pause of a larger crew, only by the closing
    // tenth.
    EXPECT_NEAR(added - departures[0].second, 0.1F, STEP * 1.5F);
}

TEST_F(DispatchTest, ACrewShortOfOneStaysQueuedAndIsAskedOnlyForTheMissingWorker)
{
    BaseInObject& rock = Target("rock", {{Types::Worker, 2}});
    Queue().OnClickObject(rock);
    BaseCharacter& first = Worker("a");
    BaseCharacter& second = Worker("b");
    camp.Answers = {{&first}};
    // The script runs out after the first worker, so the loop goes on asking and getting no one
    // until the second is supplied.
    StepSeconds(0.3F);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"rock"}));
    EXPECT_EQ(rock.SendedCharacters.size(), 1U);
    camp.Answers = {{&second}};
    StepSeconds(0.3F);
    ASSERT_GE(camp.Requests.size(), 2U);
    EXPECT_EQ(camp.Requests[0].CountWorkers, 2);
    // The last request is the one that brought the second worker, because a complete crew ends the
    // asking. How many empty ones came before it does not matter.
    EXPECT_EQ(camp.Requests.back().CountWorkers, 1);
    EXPECT_TRUE(Queue().Flags().empty());
    EXPECT_EQ(rock.SendedCharacters.size(), 2U);
}

// An order whose object goes before its crew has left gives back what it paid; once part of the
// crew is on its way the payment stays spent.
struct DropCase
{
    // FoodAfter follows from 5 in stock and 2 paid: 5 when the payment comes back, 3 when it stays
    // spent.
    std::string Name;
    // Workers the camp gives on the first request, of the two the order needs.
    int FirstCrew = 0;
    bool Destroy = false;
    int FoodAfter = 0;
};

class DroppedOrderTest : public DispatchTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(DroppedOrderTest, RefundsOnlyWhenNoneOfTheCrewLeft)
{
    const DropCase& c = GetParam();
    BaseInObject& gone = Target("gone", {{Types::Worker, 2}, {Types::Food, 2}});
    Queue().OnClickObject(gone);
    ASSERT_EQ(Count(Types::Food), 3);
    if (c.FirstCrew > 0)
    {
        // One worker of the two needed leaves, which keeps the order queued with its crew
        // incomplete.
        camp.Answers = {{&Worker("a")}};
        StepSeconds(0.3F);
        ASSERT_EQ(gone.SendedCharacters.size(), 1U);
    }
    if (c.Destroy)
    {
        // The reference to the object may not outlive this call, so the later checks read just the
        // queue, the camp and the stock.
        world.Destroy(gone.gameObject());
    }
    else
    {
        gone.Node->IsFree = true;
    }
    const std::size_t asked = camp.Requests.size();
    // A request already under way ends its pause first.
    StepSeconds(0.2F);
    EXPECT_TRUE(Queue().Flags().empty());
    // The dropped order must not reach the camp again. When no one has left yet, no frame has run
    // before the drop, so both counts are 0.
    EXPECT_EQ(camp.Requests.size(), asked);
    EXPECT_EQ(Count(Types::Food), c.FoodAfter);
}

INSTANTIATE_TEST_SUITE_P(Drops,
                         DroppedOrderTest,
                         ::testing::Values(DropCase{"ClearedBeforeAnyoneLeft", 0, false, 5},
                                           DropCase{"DestroyedBeforeAnyoneLeft", 0, true, 5},
                                           DropCase{"ClearedWhileHalfTheCrewIsOut", 1, false, 3},
                                           DropCase{"DestroyedWhileHalfTheCrewIsOut", 1, true, 3}),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return param.param.Name; });

TEST_F(DispatchTest, ATapOnTheOrderBeingServedDoesNothing)
{
    BaseInObject& rock = Target("rock", {{Types::Worker, 2}, {Types::Food, 1}});
    Queue().OnClickObject(rock);
    BaseCharacter& a = Worker("a");
    BaseCharacter& b = Worker("b");
    camp.Answers = {{&a, &b}};
    // Two frames, about 0.03 seconds, end well inside the 0.2 pause between the two workers, so
    // the order is caught half served.
    Step(2);
    ASSERT_TRUE(Queue().IsHandling(rock));
    Queue().OnClickObject(rock);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"rock"}));
    // The price of 1 stays paid; a cancel would have brought Food back to 5 and emptied the queue.
    EXPECT_EQ(Count(Types::Food), 4);
}

}  // namespace
}  // namespace orders_test
