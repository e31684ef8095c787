// Gates opened by a key or by a pair of buttons, and bridges.
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/HudBar.h"
#include "game/level/Level.h"
#include "game/level/LevelTaskPingController.h"
#include "game/objects/BridgeObject.h"
#include "game/objects/ButtonGateObject.h"
#include "game/objects/ButtonObject.h"
#include "game/objects/GateObject.h"
#include "game/objects/KeyObject.h"
#include "tests/game/objects/SampleLevelObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::Resource;
using game::objects::BridgeObject;
using game::objects::ButtonGateObject;
using game::objects::ButtonObject;
using game::objects::GateObject;
using game::objects::KeyObject;
using Types = Resource::Types;

// The renderer is used without a null check, so pass only objects that carry a SpriteRenderer.
std::string SpriteOf(game::level::BaseInObject& object)
{
    return object.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name;
}

// Counts the removal events an object raises through its own list.
struct Removals
{
    int Count = 0;

    void Watch(game::level::BaseInObject& object)
    {
        // One counter can watch several objects, and their events add up: the button pair test
        // expects 2 from two buttons.
        object.SubscribeOnDestroyed([this](const game::level::NodePtr&) { ++Count; }, this);
    }
};

using GatesTest = SampleLevelObjects;

// Picking up and opening are separate phases. After 2.1 s the key object is gone and its work is
// done, but the gate is still shut because the key is in flight. Half a second later it has
// landed, and the gate opens, frees its node and raises one removal event.
TEST_F(GatesTest, APickedUpKeyFliesToItsGateWhichOpensAndFreesItsNode)
{
    KeyObject& key = Get<KeyObject>("key01");
    GateObject& gate = Get<GateObject>("gate01");
    ASSERT_TRUE(key.Gate.Is(&gate));
    // The key does not survive its pick-up, so its end is checked through a Ref and not through
    // the reference above.
    const engine::Ref<KeyObject> keyRef = &key;
    Removals removals;
    removals.Watch(gate);
    const int before = Score();
    const WorkRun& pickUp = Arrive(key);
    StepSeconds(2.1F);
    ASSERT_TRUE(pickUp.Done);
    EXPECT_TRUE(pickUp.Reward.has_value());
    EXPECT_FALSE(keyRef.alive());
    EXPECT_FALSE(gate.Opened());
    EXPECT_FALSE(gate.Node->IsFree);
    StepSeconds(0.5F);
    EXPECT_TRUE(gate.Opened());
    EXPECT_TRUE(gate.Node->IsFree);
    EXPECT_EQ(removals.Count, 1);
    EXPECT_EQ(SpriteOf(gate), "gate_open");
    // 10 per unit of cost and reward before the source's own completion, which adds none here.
    EXPECT_EQ(Score() - before, 10);
}

// The flying key is decoration on top of the opening: a template without a trail child costs a
// warning, not the opening. An unknown template name is reported as an error.
TEST_F(GatesTest, AFlyingKeyWithoutTrailOrWithoutTemplateStillOpensTheGate)
{
    GateObject& gate = Get<GateObject>("gate01");
    engine::log::Capture log;
    // A bar's template has no child at all.
    gate.DoOpen({-100.0F, -80.0F}, "firebar");
    StepSeconds(1.0F);
    EXPECT_TRUE(gate.Opened());
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "no trail"), 1);

    gate.DoOpen({0.0F, 0.0F}, "no_such_template");
    Step();
    EXPECT_EQ(log.Count(engine::log::Level::Error, "no flying key"), 1);
}

// A flight and where its middle lies against the straight line.
struct FlightCase
{
    engine::Vec2 From;
    engine::Vec2 To;
    // Unit direction in which the flight is expected to bulge; the test projects the key's offset
    // from the midpoint onto it.
    engine::Vec2 Bow;
};

void PrintTo(const FlightCase& c, std::ostream* os)
{
    *os << "(" << c.From.X << "," << c.From.Y << ")->(" << c.To.X << "," << c.To.Y << ")";
}

class FlightTest : public SampleLevelObjects, public ::testing::WithParamInterface<FlightCase>
{
protected:
    // Wraps the flight so that its end can be seen from outside. The Ref and both points are
    // passed by value and live in the coroutine frame, while `done` points to the caller's
    // variable and must outlive the routine.
    static engine::Routine
    Fly(engine::Ref<engine::GameObject> target, engine::Vec2 from, engine::Vec2 to, bool* done)
    {
        co_await GateObject::MoveToPoint(target, from, to, GateObject::KEY_SPEED);
        *done = true;
    }
};

TEST_P(FlightTest, TheKeyBowsAwayFromTheStraightLineAndLandsExactly)
{
    const FlightCase& flight = GetParam();
    engine::GameObject& key = world.CreateObject("flying");
    key.transform().SetPosition(flight.From);
    bool done = false;
    static_cast<void>(world.Routines().Start(nullptr, Fly(&key, flight.From, flight.To, &done)));
    const engine::Vec2 middle = (flight.From + flight.To) / 2.0F;
    float furthest = 0.0F;
    // 200 units at 500 per second of game time: 0.4 s, 24 frame steps counting the first at the start.
    for (int frame = 0; frame < 22; ++frame)
    {
        Step();
        const engine::Vec2 off = key.transform().Position() - middle;
        // The dot product keeps the sideways part of the offset. Flying from (0,0) to (0,200) with
        // bow (-1,0), a key at (-45,100) is 45 units out. A bulge to the other side would count as
        // negative and leave the maximum too small.
        furthest = std::max(furthest, off.X * flight.Bow.X + off.Y * flight.Bow.Y);
    }
    // Start has already run the first frame step and the loop 22 more, which makes 23 of 24. The
    // flight is thus just short of its end, and the three steps below carry it over.
    EXPECT_FALSE(done);
    Step(3);
    EXPECT_TRUE(done);
    // The comparison is exact, so the last step has to place the key on the target itself and not
    // merely near it.
    EXPECT_EQ(key.transform().Position(), flight.To);
    EXPECT_GT(furthest, 40.0F);
}

// The side is not a fixed turn from the flight direction. Both horizontal flights bow towards
// positive Y, whichever way they go, while the vertical ones bow to opposite sides: negative X
// when Y grows, positive X when it falls.
INSTANTIATE_TEST_SUITE_P(Directions,
                         FlightTest,
                         ::testing::Values(FlightCase{{0, 0}, {200, 0}, {0, 1}},
                                           FlightCase{{200, 0}, {0, 0}, {0, 1}},
                                           FlightCase{{0, 0}, {0, 200}, {-1, 0}},
                                           FlightCase{{0, 200}, {0, 0}, {1, 0}}));

// Five steps bring the key to mid-flight. With the time scale at zero, 60 more steps must not move
// it, so the flight has to run on scaled game time and not on a count of frames.
TEST_F(GatesTest, APauseHoldsTheFlightInPlace)
{
    engine::GameObject& key = world.CreateObject("flying");
    static_cast<void>(
        world.Routines().Start(nullptr, GateObject::MoveToPoint(&key, {0, 0}, {200, 0}, 500.0F)));
    Step(5);
    const engine::Vec2 held = key.transform().Position();
    world.GetClock().TimeScale = 0.0F;
    Step(60);
    EXPECT_EQ(key.transform().Position(), held);
}

// When the second hero steps on the other button, counted from the first press.
struct PairCase
{
    // In seconds, compared with the first button's hold of 12: 2.0 and 11.5 fall inside it, 12.5
    // just after it.
    float SecondAfter;
    bool Opens;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << "second press after " << c.SecondAfter << " s";
}

class ButtonPairTest : public SampleLevelObjects, public ::testing::WithParamInterface<PairCase>
{
};

// A press starts a hold, and the gate opens when both buttons are held at once. Success leaves
// both buttons down and their nodes free for good; a hold that runs out alone resets its button
// completely.
TEST_P(ButtonPairTest, TheGateOpensOnlyWhenTheSecondPressMeetsTheFirstHold)
{
    ButtonObject& first = Get<ButtonObject>("button01", 0);
    ButtonObject& second = Get<ButtonObject>("button01", 1);
    ButtonGateObject& gate = Get<ButtonGateObject>("buttongate01");
    ASSERT_TRUE(first.Gate.Is(&gate) && second.Gate.Is(&gate));
    // One button of the pair is Jason's, the other Medea's; each holds for its work time.
    EXPECT_NE(first.RequiredResources, second.RequiredResources);
    EXPECT_FLOAT_EQ(first.DurationWork, 12.0F);
    Removals removals;
    removals.Watch(first);
    removals.Watch(second);

    // The returned reference is read after the second Arrive call, so the fixture must keep
    // earlier runs at a stable address.
    const WorkRun& a = Arrive(first);
    Step();
    EXPECT_TRUE(first.Activated);
    StepSeconds(GetParam().SecondAfter);
    const WorkRun& b = Arrive(second);
    Step();
    EXPECT_EQ(gate.Opened(), GetParam().Opens);
    if (GetParam().Opens)
    {
        EXPECT_TRUE(gate.Node->IsFree);
        // In the 2.0 s case about 2.6 s have passed by then, far less than the 12 s hold, so
        // opening the gate must end the first hold early and not let it run out.
        StepSeconds(0.6F);
        ASSERT_TRUE(a.Done && b.Done);
        // An empty list is a success that brings nothing. A failed hold leaves the optional
        // without a value, as the other branch checks.
        EXPECT_EQ(a.Reward, std::vector<Resource>{});
        EXPECT_TRUE(first.Activated && second.Activated);
        EXPECT_TRUE(first.Node->IsFree && second.Node->IsFree);
        EXPECT_EQ(removals.Count, 2);
        EXPECT_FALSE(first.CanBeUsed() || second.CanBeUsed());
        EXPECT_EQ(SpriteOf(first), "button_down");
        EXPECT_EQ(SpriteOf(gate), "buttongate_open");
    }
    else
    {
        // The first hold ran out alone: that button popped up and takes an order again.
        ASSERT_TRUE(a.Done);
        EXPECT_FALSE(a.Reward.has_value());
        EXPECT_FALSE(first.Activated);
        EXPECT_TRUE(first.CanBeUsed());
        // No worker may stay counted and the stage must still be there, or the button could not
        // take a new order.
        EXPECT_EQ(first.WaitingWorkers, 0);
        EXPECT_EQ(first.CountStages, 1);
        EXPECT_EQ(SpriteOf(first), "button_up");
        EXPECT_FALSE(gate.Node->IsFree);
        EXPECT_EQ(removals.Count, 0);
        // The late press is not refused: it has begun a hold of its own.
        EXPECT_TRUE(second.Activated);
    }
}

INSTANTIATE_TEST_SUITE_P(Timing,
                         ButtonPairTest,
                         ::testing::Values(PairCase{2.0F, true},
                                           PairCase{11.5F, true},
                                           PairCase{12.5F, false}));

TEST_F(GatesTest, AButtonHeldAloneShowsTheShareOfHoldTimeLeft)
{
    ButtonObject& button = Get<ButtonObject>("button01");
    static_cast<void>(Arrive(button));
    StepSeconds(6.0F);
    ASSERT_TRUE(button.WorkBar());
    EXPECT_TRUE(button.WorkBar()->gameObject().ActiveSelf());
    // Half of the 12 s hold is gone after 6 s. The tolerance of 0.02 equals 0.24 s, enough for a
    // few frames of delay.
    EXPECT_NEAR(button.WorkBar()->Value, 0.5F, 0.02F);
    StepSeconds(6.5F);
    EXPECT_FALSE(button.WorkBar()->gameObject().ActiveSelf());
}

TEST_F(GatesTest, ABridgeIsRepairedOnceByItsWholeCrew)
{
    BridgeObject& bridge = Get<BridgeObject>("bridge01");
    ASSERT_EQ(bridge.CountCharacters(), 2);
    Removals removals;
    removals.Watch(bridge);
    const int before = Score();
    const WorkRun& a = Arrive(bridge);
    StepSeconds(1.0F);
    // The first worker is held at the bridge until the crew of two is complete, so after one
    // second it is still counted as waiting.
    EXPECT_EQ(bridge.WaitingWorkers, 1);
    const WorkRun& b = Arrive(bridge);
    StepSeconds(5.2F);
    ASSERT_TRUE(a.Done && b.Done);
    // One of the two carries the (empty) reward.
    EXPECT_NE(a.Reward.has_value(), b.Reward.has_value());
    EXPECT_TRUE(bridge.IsActive());
    EXPECT_FALSE(bridge.CanBeUsed());
    EXPECT_TRUE(bridge.Node->IsFree);
    EXPECT_EQ(removals.Count, 1);
    EXPECT_EQ(SpriteOf(bridge), "bridge_whole");
    // Wood 3 and two workers.
    EXPECT_EQ(Score() - before, 50);
}

// The task hint pins over a repaired bridge and a pressed button pair go with their work.
TEST_F(GatesTest, ThePinsOfARepairedBridgeAndAnOpeningButtonPairGo)
{
    auto& pins = game::level::LevelTaskPingController::I();
    pins.pinPrefab = "pin";
    pins.InitPins("task_repair_bridge01");
    pins.InitPins("task_press_button01");
    BridgeObject& bridge = Get<BridgeObject>("bridge01");
    ButtonObject& first = Get<ButtonObject>("button01", 0);
    ButtonObject& second = Get<ButtonObject>("button01", 1);
    // One pin for the bridge and two for the buttons, since both buttons of the pair share the
    // name button01.
    ASSERT_EQ(pins.usedPins.size(), 3U);

    static_cast<void>(Arrive(bridge));
    static_cast<void>(Arrive(bridge));
    static_cast<void>(Arrive(first));
    Step();
    static_cast<void>(Arrive(second));
    StepSeconds(6.0F);
    ASSERT_TRUE(bridge.IsActive());
    ASSERT_TRUE(first.Activated && second.Activated);
    EXPECT_TRUE(pins.usedPins.empty());
}

// Opening by switch does not cancel a running repair. The bridge is active at once and raises a
// removal event, and the two workers still finish, which raises a second one. A subscriber to this
// bridge must therefore cope with being told twice.
TEST_F(GatesTest, ABridgeOpenedBySwitchDuringItsRepairStillCompletesTheRepair)
{
    BridgeObject& bridge = Get<BridgeObject>("bridge01");
    Removals removals;
    removals.Watch(bridge);
    const WorkRun& a = Arrive(bridge);
    const WorkRun& b = Arrive(bridge);
    StepSeconds(2.0F);
    bridge.Open();
    EXPECT_TRUE(bridge.IsActive());
    EXPECT_EQ(removals.Count, 1);
    // Read after Open, so the 50 points counted below come from the repair alone.
    const int before = Score();
    StepSeconds(3.5F);
    ASSERT_TRUE(a.Done && b.Done);
    EXPECT_EQ(removals.Count, 2);
    EXPECT_EQ(Score() - before, 50);
}

// A level whose key or button is joined to nothing it can open.
class GateLinksTest : public LevelFixture
{
protected:
    // Returns a reference into the level passed in, so callers can edit its links before building.
    // The counter drops only on a name match, because && stops at a mismatch: with nth 1 the first
    // match lowers it to 0 and the second is returned.
    static game::level::LayerObject& Named(game::level::Level& level, const std::string& name, int nth = 0)
    {
        // Expects the first layer to be an object layer; std::get throws for another kind.
        auto& layer = std::get<game::level::ObjectLayer>(level.LayerContainer.Layers.front());
        for (auto& [id, object] : layer.LayerObjectContainer->Objects)
        {
            if (object.Name == name && nth-- == 0)
            {
                return object;
            }
        }
        throw std::logic_error("the sample level has no " + name);
    }
};

TEST_F(GateLinksTest, AKeyOrButtonWithoutItsKindOfGateStopsTheLevelBuildNamingIt)
{
    game::level::Level unjoined = ReadSample(4);
    Named(unjoined, "key01").JoinObjectsIDs.clear();
    // The inner catch inspects the message, then rethrows, because EXPECT_THROW must still see the
    // exception leave the block.
    EXPECT_THROW(
        {
            try
            {
                Build(unjoined, 4);
            }
            catch (const game::level::LevelError& error)
            {
                EXPECT_NE(std::string(error.what()).find("key01"), std::string::npos) << error.what();
                throw;
            }
        },
        game::level::LevelError);
}

TEST_F(GateLinksTest, AButtonJoinedToAPlainGateStopsTheLevelBuild)
{
    game::level::Level wrong = ReadSample(4);
    const std::vector<std::string> gateIds = Named(wrong, "key01").JoinObjectsIDs;
    // The second button gets the key's gate, a plain GateObject, while the first keeps its proper
    // link. One wrongly joined button is enough to stop the build.
    Named(wrong, "button01", 1).JoinObjectsIDs = gateIds;
    EXPECT_THROW(Build(wrong, 4), game::level::LevelError);
}

}  // namespace
}  // namespace level_test
