/*
 * Checks when a level object becomes available, reachable and affordable, and how its overlay
 * shows that. The fixture lays a broken road from the camp; tests place objects on it, finish the
 * build, step past the delay of the first check and then change the stock, the obstacles or the
 * torches. Those changes go through the manager, after which objects are judged again and may
 * announce themselves to counters held by the fixture. Object settings are passed to MakeObject as
 * callbacks, so they hold before the first check.
 */
#include "engine/render/SpriteRenderer.h"
#include "game/level/BaseInObject.h"
#include "game/objects/NormalResourceObject.h"
#include "game/objects/TorchObject.h"
#include "tests/game/level/LevelWorldFixture.h"

#include <deque>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::BaseInObject;
using game::level::RouteCheck;
using game::objects::NormalResourceObject;
using List = std::vector<Resource>;

// A camp at the left end of a road of points; objects stand on the road or beside it.
class BaseInObjectHighlightTest : public LevelWorldTest
{
protected:
    // Camp, p1 and p2 form one piece of road, p3 and p4 another. The gap from p2 to p3 is left
    // open, so an object joined to both is the sole way across and blocks it while its node is
    // taken.
    BaseInObjectHighlightTest()
        : p1(Point(10.0F, 0.0F))
        , p2(Point(20.0F, 0.0F))
        , p3(Point(30.0F, 0.0F))
        , p4(Point(40.0F, 0.0F))
    {
        Join(p1, p2);
        Join(p3, p4);
        MakeCamp({0.0F, 0.0F}, {p1});
    }

    // Counts the object's announcements.
    int& Count(BaseInObject& object)
    {
        // The subscribed lambda keeps a reference to this counter after Count returns. A deque
        // leaves references to its elements valid when emplace_back adds more; a vector could move
        // them.
        int& count = counts.emplace_back(0);
        object.SubscribeOnBecameAvailable([&count](BaseInObject&) { ++count; }, this);
        return count;
    }

    // The first check runs one second of game time after the level is built.
    void FirstCheck()
    {
        // The delay runs from FinishBuild. The extra 0.05 s keeps rounding in the summed steps
        // from leaving the check one step short.
        FinishBuild();
        StepSeconds(1.05F);
    }

    static bool Highlighted(const BaseInObject& object)
    {
        // The overlay is tested with alive before it is dereferenced, so an object without one
        // simply counts as not highlighted.
        return object.PingHeld() && object.Overlay().alive() && object.Overlay()->gameObject().ActiveSelf();
    }

    // Removes an object as a used-up source does: frees its node, destroys it, raises its removal.
    void Remove(NormalResourceObject& object)
    {
        // The node is freed before OnDestroyed is raised, because that event leads to the
        // manager's route check, which would otherwise still find the node taken.
        object.Node->IsFree = true;
        world.Destroy(object.gameObject());
        object.OnDestroyed(object.Node);
    }

    NormalResourceObject& Obstacle(engine::Vec2 position, std::initializer_list<game::level::NodePtr> points)
    {
        auto& rock = MakeObject<NormalResourceObject>("rock01", position, points);
        // Hooked up by hand so that the OnDestroyed call in Remove reaches the manager; without
        // it, objects behind the rock would not be judged again.
        rock.SubscribeOnDestroyed([](const game::level::NodePtr& node) { Manager().OnObjectDestroyed(node); },
                                  &Manager());
        return rock;
    }

    game::level::NodePtr p1;
    game::level::NodePtr p2;
    game::level::NodePtr p3;
    game::level::NodePtr p4;
    std::deque<int> counts;
};

TEST_F(BaseInObjectHighlightTest, InALevelWithoutTorchesAnObjectIsAvailableOneSecondAfterTheBuild)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 10.0F}, {p2});
    int& announced = Count(tree);
    // Two seconds without a finished build change nothing: the delay counts from FinishBuild, not
    // from the object's creation.
    StepSeconds(2.0F);
    EXPECT_FALSE(tree.Available);
    FinishBuild();
    StepSeconds(0.9F);
    EXPECT_FALSE(tree.FirstAvailableChecked());
    StepSeconds(0.15F);
    EXPECT_TRUE(tree.FirstAvailableChecked());
    EXPECT_TRUE(tree.Available);
    EXPECT_TRUE(tree.LastPathExist());
    EXPECT_TRUE(tree.LastResourceExist());
    EXPECT_TRUE(Highlighted(tree));
    EXPECT_EQ(tree.Overlay()->Name(), "Overlay - tree01");
    // The first check judges the cost before the route, so it announces once; every stock change
    // announces again.
    EXPECT_EQ(announced, 1);
    Manager().AddResources(List{{Types::Food, 1}}, false);
    Manager().AddResources(List{{Types::Food, 1}}, false);
    EXPECT_EQ(announced, 3);
}

TEST_F(BaseInObjectHighlightTest, AnObjectFarFromEveryLitTorchWaitsForATorchToLightIt)
{
    Manager().AnyTorchExist = true;
    auto& torch = MakeObject<game::objects::TorchObject>("torch01", {0.0F, 100.0F}, {});
    auto& controller =
        world.CreateObject("torch controller").AddComponent<game::objects::BuildObjectController>();
    controller.BaseBuildObject = &torch;
    Manager().TorchControllers.emplace_back(&controller);
    // Both objects hang on p2 and so share the same clear route; what differs is the distance to
    // the torch, about 102 for near and 520 for far.
    auto& near = MakeObject<BaseInObject>("near01", {20.0F, 0.0F}, {p2});
    auto& far = MakeObject<BaseInObject>("far01", {520.0F, 100.0F}, {p2});
    int& farAnnounced = Count(far);
    FirstCheck();
    EXPECT_TRUE(near.Available);
    EXPECT_TRUE(Highlighted(near));
    EXPECT_FALSE(far.Available);
    EXPECT_FALSE(Highlighted(far));
    EXPECT_EQ(farAnnounced, 0);
    // The far object stands 20 from this centre, inside the 30 given as reach.
    Manager().ActivateObjectsInPosition({500.0F, 100.0F}, 30.0F);
    EXPECT_TRUE(far.Available);
    EXPECT_TRUE(far.LastPathExist());
    // Its cost is judged again with the next change of the stock.
    EXPECT_FALSE(Highlighted(far));
    // An empty list still counts as a stock change and triggers the cost check.
    Manager().AddResources(List{}, false);
    EXPECT_TRUE(Highlighted(far));
    EXPECT_EQ(farAnnounced, 1);
}

TEST_F(BaseInObjectHighlightTest, AnObjectBehindAnObstacleBecomesOrderableWhenTheObstacleGoes)
{
    auto& rock = Obstacle({25.0F, 0.0F}, {p2, p3});
    auto& tree = MakeObject<BaseInObject>("tree01", {40.0F, 10.0F}, {p4});
    int& announced = Count(tree);
    FirstCheck();
    EXPECT_TRUE(Highlighted(rock));
    // Available says nothing about the route: the blocked tree is available, yet neither
    // highlighted nor announced.
    EXPECT_TRUE(tree.Available);
    EXPECT_FALSE(tree.LastPathExist());
    EXPECT_FALSE(Highlighted(tree));
    EXPECT_EQ(announced, 0);

    Remove(rock);
    // No step lies between the removal and this check, so the route must be judged within the
    // removal event itself.
    EXPECT_TRUE(tree.LastPathExist());
    EXPECT_TRUE(Highlighted(tree));
    EXPECT_EQ(announced, 1);

    // Once clear, a route never counts as blocked again.
    auto& boulder = Obstacle({35.0F, 0.0F}, {p3, p4});
    Manager().OnObjectDestroyed(boulder.Node);
    EXPECT_TRUE(Highlighted(tree));
}

TEST_F(BaseInObjectHighlightTest, ARouteClearsOnlyWhenEveryObjectOnOnePathIsGone)
{
    const game::level::NodePtr p5 = Point(50.0F, 0.0F);
    // The two obstacles stand in a row: camp, p1, p2, first, p3, p4, second, p5. Clearing the
    // first still leaves the second in the way.
    auto& first = Obstacle({25.0F, 0.0F}, {p2, p3});
    auto& second = Obstacle({45.0F, 0.0F}, {p4, p5});
    auto& tree = MakeObject<BaseInObject>("tree01", {50.0F, 10.0F}, {p5});
    FirstCheck();
    Remove(first);
    EXPECT_FALSE(tree.LastPathExist());
    Remove(second);
    EXPECT_TRUE(tree.LastPathExist());
}

TEST_F(BaseInObjectHighlightTest, ChecksShareOneCopyOfTheGraphUntilALinkOrAListedNodeIsAdded)
{
    Obstacle({25.0F, 0.0F}, {p2, p3});
    auto& far = MakeObject<BaseInObject>("far01", {40.0F, 10.0F}, {p4});
    const game::level::NodePtr start = Manager().CampObject()->Node;
    const auto first = Manager().RouteSnapshotFrom(start);
    EXPECT_EQ(Manager().RouteSnapshotFrom(start), first);
    EXPECT_FALSE(RouteCheck::Take(first, far.Node).AnyRouteClear());

    // A bridge past the rock: later checks see it, the copy already taken does not.
    Join(p2, p4);
    const auto bridged = Manager().RouteSnapshotFrom(start);
    EXPECT_NE(bridged, first);
    EXPECT_TRUE(RouteCheck::Take(bridged, far.Node).AnyRouteClear());
    EXPECT_FALSE(RouteCheck::Take(first, far.Node).AnyRouteClear());

    // An object listed on a road point without any new link blocks the later copies.
    MakeObject<BaseInObject>("stone01", {20.0F, 5.0F}, {},
                             [this](BaseInObject& stone)
                             {
                                 // Reuses the road's own node, so no link is added. Both ways to
                                 // p4, over the bridge and past the rock, go through p2, so taking
                                 // it blocks them both.
                                 stone.Node = p2;
                                 p2->IsFree = false;
                             });
    const auto listed = Manager().RouteSnapshotFrom(start);
    EXPECT_NE(listed, bridged);
    EXPECT_FALSE(RouteCheck::Take(listed, far.Node).AnyRouteClear());
    EXPECT_TRUE(RouteCheck::Take(bridged, far.Node).AnyRouteClear());
}

TEST_F(BaseInObjectHighlightTest, ACostNamingJasonIsJudgedFromJasonsHomeWhenHeExists)
{
    // Jason's home lies beyond the obstacle, beside the goal.
    auto& rock = Obstacle({25.0F, 0.0F}, {p2, p3});
    (void)rock;
    auto& home = MakeObject<BaseInObject>("JasonHome", {40.0F, -10.0F}, {p4});
    auto& thorns = MakeObject<BaseInObject>("thorns01", {30.0F, 10.0F}, {p3},
                                            [](BaseInObject& o) {
                                                o.RequiredResources = {{Types::Jaison, 1}};
                                            });
    auto& jason = world.CreateObject("jason").AddComponent<game::level::BaseCharacter>();
    jason.Type = game::level::BaseCharacter::Types::Jaison;
    // From the home on p4 the thorns on p3 are one clear link away, while from the camp the rock
    // lies between. The home and the stock's Jason are set before the first check, which needs
    // them to choose its start.
    jason.Home = &home;
    Stock().Jason = &jason;
    auto& lonely = MakeObject<BaseInObject>("thorns02", {40.0F, 10.0F}, {p4},
                                            [](BaseInObject& o) {
                                                o.RequiredResources = {{Types::Medea, 1}};
                                            });
    FirstCheck();
    EXPECT_TRUE(thorns.LastPathExist());
    EXPECT_TRUE(Highlighted(thorns));
    // No Medea: her cost is judged from the camp, behind the obstacle, and she cannot come anyway.
    EXPECT_FALSE(lonely.LastPathExist());
    EXPECT_FALSE(lonely.LastResourceExist());
}

TEST_F(BaseInObjectHighlightTest, TheHighlightFollowsTheStockAndTheQueue)
{
    auto& tree =
        MakeObject<NormalResourceObject>("tree01", {20.0F, 10.0F}, {p2},
                                         [](NormalResourceObject& o) {
                                             o.RequiredResources = {{Types::Wood, 3}, {Types::Worker, 1}};
                                         });
    FirstCheck();
    EXPECT_FALSE(tree.LastResourceExist());
    EXPECT_FALSE(Highlighted(tree));
    Manager().AddResources(List{{Types::Wood, 3}}, false);
    EXPECT_TRUE(Highlighted(tree));
    Manager().InputUserHandler().AddMeInOrder(tree);
    EXPECT_FALSE(Highlighted(tree));
    // A queued object is not re-judged.
    Manager().TakeResources(List{{Types::Wood, 3}}, &tree);
    // The stock has just lost the 3 wood the tree needs, so true here is the kept result of the
    // earlier check.
    EXPECT_TRUE(tree.LastResourceExist());
    EXPECT_FALSE(Highlighted(tree));
}

TEST_F(BaseInObjectHighlightTest, AnObjectThatCannotBeClickedIsNeverHighlighted)
{
    auto& gate = MakeObject<BaseInObject>("gate01", {20.0F, 10.0F}, {p2},
                                          [](BaseInObject& o) { o.Clickable = false; });
    auto& marker =
        MakeObject<BaseInObject>("home01", {20.0F, -10.0F}, {p2}, [](BaseInObject& o) { o.CanPing = false; });
    int& announced = Count(gate);
    FirstCheck();
    EXPECT_FALSE(Highlighted(gate));
    EXPECT_EQ(announced, 0);
    // With CanPing off the object has no overlay at all, so its handle is empty and must not be
    // dereferenced.
    EXPECT_TRUE(marker.Overlay().empty());
    EXPECT_FALSE(marker.PingHeld());
}

TEST_F(BaseInObjectHighlightTest, TheHighlightPulsesByTheFixedStepWhilePaused)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 10.0F}, {p2});
    FirstCheck();
    ASSERT_TRUE(Highlighted(tree));
    // Scaled time stands still from here, so any change of the overlay must come from the fixed
    // step.
    world.GetClock().TimeScale = 0.0F;
    const float before = tree.Overlay()->Tint.A;
    Step(10);
    // The highlight is only about 0.05 s old, so its alpha is still rising, and ten steps add ten
    // times 0.5 x FixedDeltaTime without reaching the turn.
    EXPECT_NEAR(tree.Overlay()->Tint.A - before, 10 * 0.5F * world.GetClock().FixedDeltaTime, 1e-5F);
    // It turns at 0.5 and comes back down to 0.
    Step(200);
    const float step = 0.5F * world.GetClock().FixedDeltaTime;
    // The pulse turns after crossing a limit, so alpha may overshoot by one step's change at
    // either end; 1e-5 covers float rounding.
    EXPECT_GE(tree.Overlay()->Tint.A, -step - 1e-5F);
    EXPECT_LE(tree.Overlay()->Tint.A, 0.5F + step + 1e-5F);
    EXPECT_EQ(tree.Overlay()->Tint.R, 1.0F);
}

TEST_F(BaseInObjectHighlightTest, TheNoResourceFlashReturnsToTheHighlightOnlyWhenTheObjectCanBeOrdered)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 10.0F}, {p2});
    auto& poor = MakeObject<BaseInObject>("rock01", {20.0F, -10.0F}, {p2},
                                          [](BaseInObject& o) {
                                              o.RequiredResources = {{Types::Gold, 5}};
                                          });
    FirstCheck();
    tree.PingNoResource();
    poor.PingNoResource();
    EXPECT_TRUE(tree.NoResourcePingRunning());
    EXPECT_FALSE(tree.PingHeld());
    EXPECT_TRUE(poor.Overlay()->gameObject().ActiveSelf());
    // Three flashes up past 1 and down past 0 at 10 a second of the fixed step.
    Step(30);
    // Each way takes 0.1 s at that rate, so three flashes last a little over 3 x 0.2 = 0.6 s: 30
    // steps must be too few and 80 enough.
    EXPECT_TRUE(tree.NoResourcePingRunning());
    Step(50);
    EXPECT_FALSE(tree.NoResourcePingRunning());
    EXPECT_TRUE(Highlighted(tree));
    EXPECT_FALSE(poor.NoResourcePingRunning());
    EXPECT_FALSE(poor.PingHeld());
    // The missing 5 gold keeps this object from being ordered, so the overlay that the flash
    // turned on goes off again.
    EXPECT_FALSE(poor.Overlay()->gameObject().ActiveSelf());
}

TEST_F(BaseInObjectHighlightTest, AnObjectWithoutAnOverlayEndsItsFlashAtOnce)
{
    // Built straight through the world instead of MakeObject, which leaves the object without an
    // overlay.
    engine::GameObject& object = world.BeginBuild("ghost01");
    auto& ghost = object.AddComponent<BaseInObject>();
    world.EndBuild(object);
    EXPECT_TRUE(ghost.Overlay().empty());
    ghost.PingNoResource();
    EXPECT_FALSE(ghost.NoResourcePingRunning());
}

TEST_F(BaseInObjectHighlightTest, TheRedNoPathPulseTogglesAndEndsWhite)
{
    auto& rock = MakeObject<BaseInObject>("rock01", {20.0F, 10.0F}, {p2});
    auto* sprite = rock.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    rock.StartNoPathPulsate(2, 3.5F);
    Step(10);
    // Green and blue drop by the same amount while red stays at 1, which tints the sprite red.
    EXPECT_LT(sprite->Tint.G, 1.0F);
    EXPECT_EQ(sprite->Tint.G, sprite->Tint.B);
    EXPECT_EQ(sprite->Tint.R, 1.0F);
    // A second call only ends the pulse.
    rock.StartNoPathPulsate(2, 3.5F);
    // White has to be back at once, before a further step; the ten steps below then show that the
    // pulse did not start anew.
    EXPECT_EQ(sprite->Tint, (engine::Color{1.0F, 1.0F, 1.0F, 1.0F}));
    Step(10);
    EXPECT_EQ(sprite->Tint, (engine::Color{1.0F, 1.0F, 1.0F, 1.0F}));
    rock.StartNoPathPulsate(2, 3.5F);
    Step(5);
    EXPECT_LT(sprite->Tint.G, 1.0F);
    Manager().StopNoPathPulsationAll();
    EXPECT_EQ(sprite->Tint, (engine::Color{1.0F, 1.0F, 1.0F, 1.0F}));
}

TEST_F(BaseInObjectHighlightTest, AnObjectMadeWhileTheLevelRunsIsHighlightedASecondLater)
{
    FirstCheck();
    // By now the level's own first check is long over, so the new object depends on a delay of its
    // own.
    StepSeconds(3.0F);
    auto& next = MakeObject<BaseInObject>("tent02", {20.0F, 10.0F}, {p2});
    StepSeconds(0.9F);
    EXPECT_FALSE(Highlighted(next));
    StepSeconds(0.15F);
    EXPECT_TRUE(Highlighted(next));
}

TEST_F(BaseInObjectHighlightTest, TheLevelStopsCallingAnObjectOnceItIsDestroyed)
{
    auto& tree = MakeObject<BaseInObject>("tree01", {20.0F, 10.0F}, {p2});
    FirstCheck();
    const std::size_t listeners = Manager().OnResourcesChanged.Count();
    world.Destroy(tree.gameObject());
    // The subscription ends within Destroy, not at a later step, so the stock change below cannot
    // call into the destroyed tree.
    EXPECT_EQ(Manager().OnResourcesChanged.Count(), listeners - 1);
    Manager().AddResources(List{{Types::Food, 1}}, false);
    Step();
}

}  // namespace
}  // namespace level_world_test
