// Obstacles, the trap that holds Medea, the captives and the source that grows back, on their
// sample levels.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/LevelTaskPingController.h"
#include "game/level/OverseerController.h"
#include "game/objects/ObstacleObject.h"
#include "game/objects/ReusableResourceObject.h"
#include "game/objects/SwampObject.h"
#include "game/objects/TrapObject.h"
#include "game/objects/WorkerTrapObject.h"
#include "tests/game/objects/ObjectLevelTest.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::Resource;
using Types = Resource::Types;

using ObstaclesAndTrapsTest = ObjectLevelTest;

TEST_F(ObstaclesAndTrapsTest, AClearedObstacleGivesItsRewardOpensTheWayAndScoresCostAndReward)
{
    BuildLevel(6);
    auto* log = Find<game::objects::ObstacleObject>("fallen_log01");
    ASSERT_NE(log, nullptr);
    // The log is destroyed when its work ends, so the Ref and the node are taken beforehand; the
    // raw pointer must not be used after Work.
    const engine::Ref<BaseInObject> ref = log;
    const game::level::NodePtr node = log->Node;
    ASSERT_FALSE(node->IsFree);
    const int before = GameManager::I().scores;
    // Filled by the callback in RunUse, which moves the load into it.
    std::vector<Resource> carried;
    Work(*log, &carried);
    EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Wood, 3)}));
    EXPECT_TRUE(node->IsFree);
    EXPECT_FALSE(ref.alive());
    // Two workers and three wood.
    EXPECT_EQ(GameManager::I().scores - before, 50);
}

TEST_F(ObstaclesAndTrapsTest, AFreedCaptiveSendsAFigureToTheCampAndLeavesTheWorkersAsTheyWere)
{
    BuildLevel(6);
    for (const std::string name : {"captive01", "sheep01"})
    {
        SCOPED_TRACE(name);
        auto* captive = Find<game::objects::CaptiveObject>(name);
        ASSERT_NE(captive, nullptr);
        const engine::Ref<BaseInObject> ref = captive;
        const game::level::NodePtr node = captive->Node;
        const std::size_t workers = GameResourceManager::I().Characters.size();
        // Both captives are freed on the same level, so the second pass starts from a count that
        // already includes the first one's sound. Comparing with a fresh sample expects one more
        // sound per captive.
        const int sounds = Played("trap01");
        // A marker for the callback: RunUse overwrites this vector whenever a load is handed over,
        // even an empty one. Finding the gold untouched afterwards shows that nothing was handed
        // over.
        std::vector<Resource> carried{Resource(Types::Gold, 1)};
        Work(*captive, &carried);
        EXPECT_FALSE(ref.alive());
        EXPECT_TRUE(node->IsFree);
        EXPECT_EQ(Played("trap01"), sounds + 1);
        EXPECT_EQ(GameResourceManager::I().Characters.size(), workers);
        // The character carries nothing away.
        EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Gold, 1)}));
    }
}

TEST_F(ObstaclesAndTrapsTest, AnOpenedTrapReleasesAHappyMedeaAndCanNeverBeOrderedAgain)
{
    BuildLevel(7);
    auto* trap = Find<game::objects::TrapObject>("trap01");
    ASSERT_NE(trap, nullptr);
    ASSERT_FALSE(GameResourceManager::I().Medea.alive());
    const int before = GameManager::I().scores;
    EXPECT_TRUE(trap->CanBeUsed());
    bool done = false;
    // Starts the routine directly, because Work would step through to the end and leave no moment
    // at which to pause between the opening of the trap and the release.
    static_cast<void>(world.Routines().Start(nullptr, RunUse(trap, &done, nullptr)));
    // The trap refuses further orders before Use has finished. That gap is the window in which the
    // pause below is set.
    ASSERT_TRUE(StepUntil([trap] { return !trap->CanBeUsed(); }, 60 * 10));
    // Paused, the release waits.
    GameManager::I().SetIsPause(true);
    Step(60);
    EXPECT_FALSE(GameResourceManager::I().Medea.alive());
    GameManager::I().SetIsPause(false);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 60));
    const engine::Ref<game::level::BaseCharacter> medea = GameResourceManager::I().Medea;
    ASSERT_TRUE(medea.alive());
    // The trap itself stays on the level after its work, so its members can still be read here,
    // unlike those of a cleared obstacle.
    EXPECT_EQ(medea->transform().Position(), trap->medeaPos);
    ASSERT_NE(medea->Animator(), nullptr);
    EXPECT_TRUE(medea->Animator()->GetBool("Happy"));
    EXPECT_EQ(Played("trap02"), 1);
    EXPECT_TRUE(trap->Node->IsFree);
    EXPECT_FALSE(trap->CanBeUsed());
    // Opening a trap scores nothing, in contrast to an obstacle, which scores its cost and reward.
    EXPECT_EQ(GameManager::I().scores, before);
    // The trap's spare work point is where she came out, and it stays taken.
    EXPECT_EQ(std::count(trap->OccupiedPoints.begin(), trap->OccupiedPoints.end(), true), 1);
}

TEST_F(ObstaclesAndTrapsTest, ATrapWithoutASpotOrAFreeWorkPointReleasesMedeaAtItself)
{
    BuildLevel(7);
    auto* trap = Find<game::objects::TrapObject>("trap01");
    ASSERT_NE(trap, nullptr);
    // With every work point taken, the search for a spare one finds nothing and the release has to
    // fall back to the trap's own position.
    std::fill(trap->OccupiedPoints.begin(), trap->OccupiedPoints.end(), true);
    // Installed after the build, so the count below covers the work alone and not warnings given
    // while the level was made.
    engine::log::Capture log;
    Work(*trap);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "no spot for Medea"), 1);
    const engine::Ref<game::level::BaseCharacter> medea = GameResourceManager::I().Medea;
    ASSERT_TRUE(medea.alive());
    EXPECT_EQ(medea->transform().Position(), trap->transform().Position());
}

TEST_F(ObstaclesAndTrapsTest, AMedeaAlreadyOnTheLevelKeepsHerWorkWhenATrapOpens)
{
    game::level::Level level = ReadSample(7);
    // A copy, not a reference: the record of JasonHome must stay as it is, and the emplace_back
    // below may move the elements of the vector it lives in.
    game::level::LayerObject home = Record(level, "JasonHome");
    home.Name = "MedeaHome";
    home.Position = {-320.0F, 90.0F};
    // The level is edited before it is built, so that Medea is already present when the trap
    // opens.
    Records(level).emplace_back("medea-home", home);
    BuildLevel(level, 7);
    const engine::Ref<game::level::BaseCharacter> medea = GameResourceManager::I().Medea;
    ASSERT_TRUE(medea.alive());
    auto* trap = Find<game::objects::TrapObject>("trap01");
    ASSERT_NE(trap, nullptr);
    Work(*trap);
    // Compares identity and not just presence: the trap must not replace the Medea who is already
    // there with a new one.
    EXPECT_TRUE(GameResourceManager::I().Medea.Is(medea.get()));
    ASSERT_NE(medea->Animator(), nullptr);
    // The release sets Happy on a Medea it brings out, as the test of the opened trap shows. Here
    // the flag has to stay unset, since she was not the one held.
    EXPECT_FALSE(medea->Animator()->GetBool("Happy"));
    EXPECT_FALSE(trap->CanBeUsed());
}

TEST_F(ObstaclesAndTrapsTest, AnObstacleClosesTheWayBehindItUntilItIsCleared)
{
    BuildLevel(6);
    auto* log = Find<game::objects::ObstacleObject>("fallen_log01");
    ASSERT_NE(log, nullptr);
    const BaseInObject* camp = GameManager::I().CampObject().live();
    ASSERT_NE(camp, nullptr);
    for (const std::string name : {"captive01", "sheep01"})
    {
        SCOPED_TRACE(name);
        const BaseInObject* behind = Find<BaseInObject>(name);
        ASSERT_NE(behind, nullptr);
        // PathExist respects occupied nodes and so finds no way yet, while GetPathWithoutBlock
        // ignores them and still returns the route. Together they show that the way is blocked,
        // not that the map lacks a connection.
        EXPECT_FALSE(game::level::OverseerController::PathExist(camp->Node, behind->Node));
        // The way the characters would take runs through the obstacle's node.
        const game::level::NodePath way =
            game::level::OverseerController::GetPathWithoutBlock(camp->Node, behind->Node);
        EXPECT_NE(std::find(way.begin(), way.end(), log->Node), way.end());
    }
    Work(*log);
    for (const std::string name : {"captive01", "sheep01"})
    {
        // After the work, the same query from the same camp node succeeds, so freeing the log's
        // node was enough to open the way to both captives.
        EXPECT_TRUE(game::level::OverseerController::PathExist(camp->Node, Find<BaseInObject>(name)->Node))
            << name;
    }
}

TEST_F(ObstaclesAndTrapsTest, AWorkedSwampIsPepperedWalkableAndTakesNoMoreOrders)
{
    BuildLevel(7);
    auto* swamp = Find<game::objects::SwampObject>("swamp01");
    ASSERT_NE(swamp, nullptr);
    EXPECT_TRUE(swamp->CanBeUsed());
    const int before = GameManager::I().scores;
    std::vector<Resource> carried;
    Work(*swamp, &carried);
    EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Food, 2)}));
    // The swamp is not destroyed by its work, so it can still be read through the pointer. Its
    // node is free to walk on although the object remains.
    EXPECT_TRUE(swamp->isPeppered);
    EXPECT_FALSE(swamp->CanBeUsed());
    EXPECT_TRUE(swamp->Node->IsFree);
    // One worker and two food, whatever IsObstacle says.
    EXPECT_EQ(GameManager::I().scores - before, 30);
}

TEST_F(ObstaclesAndTrapsTest, ARenewableSourceGoesThroughItsStatesEachFoundLiveOnItsNode)
{
    BuildLevel(7);
    GameManager& manager = GameManager::I();
    // Runs the whole cycle twice, because the mirroring has to be carried over to the object that
    // replaces the first state. The second pass needs another pine in state 1, as the first one
    // has been used up.
    for (const bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped ? "mirrored" : "plain");
        game::objects::ReusableResourceObject* first = nullptr;
        for (const auto& [node, entry] : manager.Objects)
        {
            auto* pine = dynamic_cast<game::objects::ReusableResourceObject*>(entry.get());
            if (entry.alive() && pine != nullptr && pine->state == 1 && pine->LayerObject.Flip == flipped)
            {
                // The loop goes on after a match, so the last suitable pine is taken; which one it
                // is makes no difference to the checks.
                first = pine;
            }
        }
        ASSERT_NE(first, nullptr);
        const game::level::NodePtr node = first->Node;
        // Copied before the work, because the first state is replaced by another object and cannot
        // be asked afterwards.
        const std::string id = first->LayerObject.Name;
        std::vector<Resource> carried;
        Work(*first, &carried);
        EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Wood, 2)}));
        // The next state stands on the node, registered, with the record and its mirroring.
        const engine::Ref<BaseInObject> second = manager.GetObject(*node);
        ASSERT_TRUE(second.alive());
        auto* pine = dynamic_cast<game::objects::ReusableResourceObject*>(second.get());
        ASSERT_NE(pine, nullptr);
        // The replacement is a new object on the same node, one state further: 1 becomes 2, and
        // the node stays occupied in between the two works.
        EXPECT_EQ(pine->state, 2);
        EXPECT_EQ(pine->Node, node);
        EXPECT_FALSE(node->IsFree);
        EXPECT_EQ(pine->LayerObject.Name, id);
        EXPECT_FLOAT_EQ(pine->transform().LocalScale.X, flipped ? -1.0F : 1.0F);
        // The new state must also be found under its own action key, act_cut_pine02, and not just
        // by its node.
        EXPECT_FALSE(manager.GetObjectsOnActionKey("act_cut_pine02").empty());
        Step(90);
        // Checked after ninety steps, so that the new state has had time to become available
        // before it is worked again.
        EXPECT_TRUE(pine->Available);
        // An order short of wood makes the live state pulse.
        game::level::LevelTaskPingController::I().OnNotEnoughtResources({Resource(Types::Wood, 99)}, *pine);
        EXPECT_TRUE(pine->NoResourcePingRunning());
        Step(120);
        // The last state leaves the node free and nothing on it.
        Work(*pine);
        EXPECT_FALSE(second.alive());
        EXPECT_TRUE(node->IsFree);
        EXPECT_FALSE(manager.GetObject(*node).alive());
    }
}

// Broken level data around the kinds of this file: the level is refused with the located error,
// or it starts and the object still completes without its missing partner.
struct BadDataCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters
    // and digits, as GoogleTest requires.
    std::string Name;
    int Level;
    // Edits the level after it is read and before it is built. Each test reads its own copy, so no
    // case affects another.
    std::function<void(game::level::Level&)> Break;
    // A fragment of the refusal, or else of the warning the level starts with.
    std::string Refusal;
    // Looked for in the log when Refusal is empty; a case with a refusal never reaches that check.
    std::string Warning;
    // The object then worked to its end.
    std::string Object;
};

// GoogleTest finds this function through the namespace of the type and uses it to print the
// parameter. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const BadDataCase& c, std::ostream* os)
{
    *os << c.Name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class ObstaclesAndTrapsBadDataTest : public ObjectLevelTest, public ::testing::WithParamInterface<BadDataCase>
{
};

TEST_P(ObstaclesAndTrapsBadDataTest, TheLevelIsRefusedOrItsObjectsStillComplete)
{
    const BadDataCase& c = GetParam();
    game::level::Level level = ReadSample(c.Level);
    c.Break(level);
    // Installed before the build, because the warnings about a missing partner are expected while
    // the level starts.
    engine::log::Capture log;
    if (!c.Refusal.empty())
    {
        // The template lookup reports a missing template on its own as well.
        const clearway::test::AllowErrors lookup({"not found"});
        ExpectRefused(level, c.Level, c.Refusal);
        // A refused level has no objects to work, so the case ends here.
        return;
    }
    BuildLevel(level, c.Level);
    EXPECT_TRUE(log.Contains(c.Warning)) << c.Warning;
    // Some of these objects vanish with their work and others stay, so the Ref is asked again
    // before the object is touched.
    const engine::Ref<BaseInObject> object = Find<BaseInObject>(c.Object);
    ASSERT_TRUE(object.alive());
    const game::level::NodePtr node = object->Node;
    Work(*object.get());
    EXPECT_TRUE(node->IsFree);
    // Either end is accepted: a freed captive is gone, while an opened trap remains and must
    // refuse further orders.
    EXPECT_TRUE(!object.alive() || !object->CanBeUsed());
}

void Rename(game::level::Level& level, const std::string& from, const std::string& to)
{
    // Changes the first record of that name. The name selects the template, so trap09 makes the
    // build look for Objects/trap09.
    Record(level, from).Name = to;
}

void RemoveCamp(game::level::Level& level)
{
    // Removes all records named tent01, which is the camp on both levels used here, 6 and 7.
    std::erase_if(Records(level), [](const auto& entry) { return entry.second.Name == "tent01"; });
}

// The refusal is searched for inside the message, so a fragment is enough: the unknown point case
// names the point without the text before it. Cases without a refusal name the object to be worked
// instead, and the last one starts a renewable source in its second state, with no first state
// before it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ObstaclesAndTrapsBadDataTest,
    ::testing::Values(BadDataCase{"UnknownTrapTemplate", 7,
                                  [](game::level::Level& l) { Rename(l, "trap01", "trap09"); },
                                  "Level 7: no object template \"Objects/trap09\"", "", ""},
                      BadDataCase{"UnknownCaptiveTemplate", 6,
                                  [](game::level::Level& l) { Rename(l, "captive01", "captive09"); },
                                  "Level 6: no object template \"Objects/captive09\"", "", ""},
                      BadDataCase{"UnknownRenewableTemplate", 7,
                                  [](game::level::Level& l) { Rename(l, "pine01", "pine09"); },
                                  "Level 7: no object template \"Objects/pine09\"", "", ""},
                      BadDataCase{"TrapOnAnUnknownPoint", 7,
                                  [](game::level::Level& l) { Record(l, "trap01").PointIDs = {"nowhere"}; },
                                  "names the unknown path point \"nowhere\"", "", ""},
                      BadDataCase{"TrapWithoutCamp", 7, RemoveCamp, "", "no camp", "trap01"},
                      BadDataCase{"CaptiveWithoutCamp", 6, RemoveCamp, "", "no camp", "captive01"},
                      BadDataCase{"SheepWithoutCamp", 6, RemoveCamp, "", "no camp", "sheep01"},
                      BadDataCase{"LastStateOfARenewableFirst", 7,
                                  [](game::level::Level& l) { Rename(l, "pine01", "pine02"); }, "", "",
                                  "pine02"}),
    [](const ::testing::TestParamInfo<BadDataCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace level_test
