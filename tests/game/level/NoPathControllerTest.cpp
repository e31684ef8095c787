/*
 * Checks the dots drawn along a way that cannot be walked: where they stand, which of them turn
 * red and when they vanish. The fixture sets up the order controller with its dot animator on a
 * child object. The tests then either hand it a finished way through BuildBlockedPath or give
 * OnPathBlocked two end nodes and the ordered object. Results are read back from the controller's
 * nopePaths list, so a test that follows dots past their end copies the list first.
 */
#include "game/level/NoPathController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/level/OverseerController.h"
#include "game/objects/PortalObject.h"
#include "tests/game/level/LevelWorldFixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace level_world_test
{
namespace
{

using game::level::BaseInObject;
using game::level::NodePath;
using game::level::NoPathController;
using game::level::OverseerController;

// Serves as both the controller's dot spacing and the step of the expected positions. The bounds
// written out in the tests assume 10, so a new value means working them out again.
constexpr float GAP = 10.0F;
const engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
const engine::Color RED{1.0F, 0.15F, 0.15F, 1.0F};

// One dot as the test sees it.
struct Dot
{
    float X = 0.0F;
    bool Red = false;
};

// The order controller with its dot animator on its first child, a dot template and dots at
// least 10 units apart.
class BlockedPathTest : public LevelWorldTest
{
protected:
    BlockedPathTest()
    {
        // The template has to carry an Image, because Dots() reads each dot's tint from that
        // component.
        WriteTemplate("nopepath", R"({"name": "nopepath", "components": [{"type": "Image"}]})");
        engine::GameObject& holder = world.CreateObject("OverseerController");
        OverseerController& queue = holder.AddComponent<OverseerController>();
        // The animator's object is the controller's only child and exists before the first step,
        // so it is Child(0), where the controller is expected to find it.
        world.CreateObject("NoPath", &holder.transform()).AddComponent<NoPathController>();
        queue.nopePathPrefab = "nopepath";
        queue.offsetNopePaths = GAP;
        queue.OnPathBlockedEvent.Add([this](BaseInObject&) { ++blocked; });
        FinishBuild();
        Step();
    }

    static OverseerController& Queue() { return OverseerController::I(); }

    [[nodiscard]] static std::vector<Dot> Dots()
    {
        std::vector<Dot> dots;
        for (const auto& dot : *Queue().nopePaths)
        {
            const auto* image = dot->GetComponent<engine::Image>();
            if (image == nullptr)
            {
                // ASSERT macros cannot be used in a function that returns a value, so the failure
                // is recorded and the dot skipped before its tint is read.
                ADD_FAILURE() << "a dot without its image";
                continue;
            }
            const engine::Color tint = image->Tint;
            // Red is a plain yes or no, so without this check a dot of some third tint would pass
            // as white.
            EXPECT_TRUE(tint == WHITE || tint == RED);
            dots.push_back({dot->transform().Position().X, tint == RED});
        }
        return dots;
    }

    // A bare map object on an occupied node of its own, joined to `points`.
    BaseInObject&
    Obstacle(const std::string& name, float x, std::initializer_list<game::level::NodePtr> points)
    {
        return MakeObject<BaseInObject>(name, {x, 0.0F}, points);
    }

    int blocked = 0;
};

TEST_F(BlockedPathTest, TheControllerFindsItsDotAnimatorOnItsFirstChild)
{
    EXPECT_TRUE(
        Queue().noPathController.Is(Queue().transform().Child(0)->Owner().GetComponent<NoPathController>()));
}

struct WayCase
{
    std::string Name;
    // X positions of the way's nodes, the ordered object last.
    std::vector<float> Nodes;
    bool FromCamp = false;
    std::vector<float> DotXs;
};

// GoogleTest finds this overload by its parameter type and prints the case's name instead of its
// raw bytes.
void PrintTo(const WayCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WayShapeTest : public BlockedPathTest, public ::testing::WithParamInterface<WayCase>
{
};

// Both ends are included: Range(60, 100) gives 60, 70, 80, 90 and 100. Whole tens this small are
// exact in a float, so the repeated addition gathers no error and positions can be compared with
// ==.
std::vector<float> Range(float from, float to)
{
    std::vector<float> xs;
    for (float x = from; x <= to; x += GAP)
    {
        xs.push_back(x);
    }
    return xs;
}

TEST_P(WayShapeTest, DotsRunFromTheStartToTheNodeBeforeTheObject)
{
    const WayCase& c = GetParam();
    NodePath way;
    for (std::size_t i = 0; i < c.Nodes.size(); ++i)
    {
        if (i == 0 && c.FromCamp)
        {
            way.push_back(MakeCamp({c.Nodes[0], 0.0F}, {}).Node);
        }
        else
        {
            way.push_back(Point(c.Nodes[i], 0.0F));
        }
    }
    // The way is handed over ready made, so its nodes need no joins in the graph.
    Queue().BuildBlockedPath(way);
    std::vector<float> xs;
    for (const Dot& dot : Dots())
    {
        EXPECT_FALSE(dot.Red);
        xs.push_back(dot.X);
    }
    EXPECT_EQ(xs, c.DotXs);
}

// With two nodes the start is also the last node before the object, so no dots are due. With
// three, dots stand at 10 to 100 and the start itself stays bare. From the camp the first dot
// moves out to 60, but when the next node is already at 30 the dots begin one gap past it, at 40.
INSTANTIATE_TEST_SUITE_P(
    Ways,
    WayShapeTest,
    ::testing::Values(
        WayCase{"TwoNodes", {0.0F, 100.0F}, false, {}},
        WayCase{"ThreeNodes", {0.0F, 100.0F, 200.0F}, false, Range(10.0F, 100.0F)},
        WayCase{"FromTheCamp", {0.0F, 100.0F, 200.0F}, true, Range(60.0F, 100.0F)},
        WayCase{"FromTheCampNearTheNextNode", {0.0F, 30.0F, 130.0F, 230.0F}, true, Range(40.0F, 130.0F)}),
    [](const ::testing::TestParamInfo<WayCase>& testCase) { return testCase.param.Name; });

TEST_F(BlockedPathTest, DotsTurnRedPastTheFirstObstacleWhichPulses)
{
    const auto a = Point(100.0F, 0.0F);
    const auto c = Point(300.0F, 0.0F);
    auto& camp = MakeCamp({0.0F, 0.0F}, {a});
    BaseInObject& rock = Obstacle("rock01", 200.0F, {a, c});
    BaseInObject& target = Obstacle("target", 400.0F, {c});
    // Camp, rock and target all stand on occupied nodes, yet only the rock counts as an obstacle:
    // the two ends of the way must not pulse.
    Queue().OnPathBlocked(camp.Node, target.Node, target);

    EXPECT_EQ(blocked, 1);
    std::vector<float> white;
    std::vector<float> red;
    for (const Dot& dot : Dots())
    {
        (dot.Red ? red : white).push_back(dot.X);
    }
    // The dot on the rock itself, at 200, is still white; red starts one gap later, at 210, and
    // ends at 300, the node before the target.
    EXPECT_EQ(white, Range(60.0F, 200.0F));
    EXPECT_EQ(red, Range(210.0F, 300.0F));
    Step(5);
    const auto tintOf = [](const BaseInObject& o)
    {
        const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
        return sprite != nullptr ? sprite->Tint : engine::Color{};
    };
    // White has a green of 1, so a lower value shows that the pulse has begun to tint the rock.
    EXPECT_LT(tintOf(rock).G, 1.0F);
    EXPECT_EQ(tintOf(camp).G, 1.0F);
    EXPECT_EQ(tintOf(target).G, 1.0F);
}

TEST_F(BlockedPathTest, NoDotsBetweenAPairOfPortals)
{
    auto& in = MakeObject<game::objects::PortalObject>("portal01", {100.0F, 0.0F}, {});
    auto& out = MakeObject<game::objects::PortalObject>("portal01", {500.0F, 0.0F}, {});
    for (game::objects::PortalObject* portal : {&in, &out})
    {
        auto& controller = world.CreateObject("BuildObjectController, portal")
                               .AddComponent<game::objects::BuildObjectController>();
        controller.BaseBuildObject = portal;
        portal->BuildObjectController = &controller;
        // Both portals are registered with the manager, each through a controller of its own,
        // before the way is built across them.
        Manager().PortalControllers.emplace_back(&controller);
    }
    Queue().BuildBlockedPath(
        {Point(0.0F, 0.0F), in.Node, out.Node, Point(600.0F, 0.0F), Point(700.0F, 0.0F)});
    std::vector<float> xs;
    for (const Dot& dot : Dots())
    {
        xs.push_back(dot.X);
    }
    std::vector<float> expected = Range(10.0F, 100.0F);
    // The first dot beyond the jump stands on the far portal.
    for (const float x : Range(500.0F, 600.0F))
    {
        expected.push_back(x);
    }
    EXPECT_EQ(xs, expected);
}

// A way camp - a - rock - c - target that only the rock blocks.
class BlockedTapTest : public BlockedPathTest
{
protected:
    // Members are initialised in the order of their declaration, so the nodes must stay declared
    // ahead of the objects that are joined to them.
    BlockedTapTest()
        : a(Point(100.0F, 0.0F))
        , c(Point(300.0F, 0.0F))
        , camp(MakeCamp({0.0F, 0.0F}, {a}))
        , rock(Obstacle("rock01", 200.0F, {a, c}))
        , target(Obstacle("target", 400.0F, {c}))
    {
    }

    void Tap() { Queue().OnPathBlocked(camp.Node, target.Node, target); }

    // An empty list also counts as gone, so a test should first make sure that there were dots.
    [[nodiscard]] static bool AllGone(const NoPathController::DotList& dots)
    {
        return std::none_of(dots.begin(), dots.end(), [](const auto& dot) { return dot.alive(); });
    }

    game::level::NodePtr a;
    game::level::NodePtr c;
    game::objects::CampObject& camp;
    BaseInObject& rock;
    BaseInObject& target;
};

TEST_F(BlockedTapTest, DotsGrowShrinkAndGoAfterThreeSeconds)
{
    Tap();
    // A copy, because the controller's own list is empty once the dots are gone, and their end
    // could not be checked through it.
    const NoPathController::DotList dots = *Queue().nopePaths;
    ASSERT_FALSE(dots.empty());
    StepSeconds(0.2F);
    EXPECT_NEAR(dots.front()->transform().LocalScale.X, 1.0F, 0.02F);
    // At 2.9 seconds the dots have shrunk to nothing but still exist; the next 0.15 carries the
    // time to 3.05, past their end.
    StepSeconds(2.7F);
    EXPECT_LE(dots.front()->transform().LocalScale.X, 0.0F);
    EXPECT_FALSE(AllGone(dots));
    StepSeconds(0.15F);
    EXPECT_TRUE(AllGone(dots));
    EXPECT_TRUE(Queue().nopePaths->empty());
}

TEST_F(BlockedTapTest, ASecondTapReplacesTheDotsWhichGetAFullThreeSeconds)
{
    Tap();
    const NoPathController::DotList first = *Queue().nopePaths;
    StepSeconds(2.0F);
    Tap();
    EXPECT_TRUE(AllGone(first));
    const NoPathController::DotList second = *Queue().nopePaths;
    ASSERT_EQ(second.size(), first.size());
    // This is 4.9 seconds after the first tap, so a timer left over from that tap would already
    // have removed the new dots.
    StepSeconds(2.9F);
    EXPECT_FALSE(AllGone(second));
    StepSeconds(0.15F);
    EXPECT_TRUE(AllGone(second));
    EXPECT_EQ(blocked, 2);
}

TEST_F(BlockedTapTest, AWayBlockedForGoodDrawsNothingButStillClearsAndTells)
{
    Tap();
    ASSERT_FALSE(Queue().nopePaths->empty());
    const NoPathController::DotList old = *Queue().nopePaths;
    // Joined to nothing, the island has no way to it even if every obstacle were cleared.
    BaseInObject& island = Obstacle("island", 900.0F, {});
    Queue().OnPathBlocked(camp.Node, island.Node, island);
    EXPECT_TRUE(AllGone(old));
    EXPECT_TRUE(Queue().nopePaths->empty());
    EXPECT_EQ(blocked, 2);
}

TEST_F(BlockedTapTest, APausedLevelKeepsTheDots)
{
    Tap();
    const NoPathController::DotList dots = *Queue().nopePaths;
    world.GetClock().TimeScale = 0.0F;
    // Five seconds of steps exceed the three-second life, so dots that remain show that their time
    // stands still with the level clock.
    StepSeconds(5.0F);
    EXPECT_FALSE(AllGone(dots));
}

}  // namespace
}  // namespace level_world_test
