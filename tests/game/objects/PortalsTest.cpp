// Portals and harbours on the two sample levels that have them: characters through a portal pair and
// across a river by boat, the pair's build, and the levels' data faults.
#include "engine/core/GameObject.h"
#include "game/foundation/NotificationCenter.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/PortObject.h"
#include "game/objects/PortalObject.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::BaseInObject;
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::NodePtr;
using game::level::Resource;
using game::objects::PortalObject;
using game::objects::PortObject;
using Types = game::level::Resource::Types;

constexpr int PORTAL_LEVEL = 9;
constexpr int RIVER_LEVEL = 10;
// The river of the harbour level runs between these x; the chasm of the portal level lies inside.
constexpr float RIVER_HALF_WIDTH = 60.0F;

// The level objects of that template name, west to east.
std::vector<game::level::LayerObject*> Records(game::level::Level& level, const std::string& name)
{
    std::vector<game::level::LayerObject*> found;
    auto& layer = std::get<game::level::ObjectLayer>(level.LayerContainer.Layers[0]);
    for (auto& [id, obj] : layer.LayerObjectContainer->Objects)
    {
        if (obj.Name == name)
        {
            found.push_back(&obj);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto* a, const auto* b) { return a->Position.X < b->Position.X; });
    return found;
}

// Takes the easternmost object of that template name out of the level file.
void RemoveEastern(game::level::Level& level, const std::string& name)
{
    const game::level::LayerObject* east = Records(level, name).back();
    auto& objects =
        std::get<game::level::ObjectLayer>(level.LayerContainer.Layers[0]).LayerObjectContainer->Objects;
    std::erase_if(objects, [east](const auto& entry) { return &entry.second == east; });
}

// Joins the path points at two places of the level file.
void AddJoint(game::level::Level& level, engine::Vec2 a, engine::Vec2 b)
{
    auto& graph = *std::get<game::level::PathLayer>(level.LayerContainer.Layers[1]).PathGraph;
    const auto at = [&graph](engine::Vec2 p)
    {
        const auto found = std::find_if(graph.Points.begin(), graph.Points.end(),
                                        [p](const auto& point) { return point.Position == p; });
        return found != graph.Points.end() ? found->ID : std::string();
    };
    graph.Joints.push_back({"ford", at(a), at(b)});
}

// Counts the portal notifications it receives.
class PortalWatcher final : public engine::Component, public game::foundation::NotificationObserver
{
public:
    PortalWatcher()
    {
        SetNotificationHandler("OnPortalActivated", [this](const game::foundation::Notification& n)
                               { Senders.push_back(n.sender.get()); });
    }

    std::vector<engine::Component*> Senders;
};

class RecordingAwards final : public game::level::IAwardHandler
{
public:
    int Builder = 0;

    void UpdateAward(std::string_view key, int increaseValue) override
    {
        if (key == "award_builder")
        {
            Builder += increaseValue;
        }
    }
};

// One step of a character's walk as seen frame by frame.
struct Sighting
{
    engine::Vec2 Position;
    bool Boat = false;
};

class PortalsTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    PortalsTest()
    {
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IAwardHandler>(&awards);
    }

    void Start(game::level::Level level, int number)
    {
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, number);
        GameManager::I().StartLevel();
        watcher = &world.CreateObject("watcher").AddComponent<PortalWatcher>();
        game::foundation::NotificationCenter::DefaultCenter().AddObserver(*watcher, "OnPortalActivated");
    }

    static std::vector<BaseInObject*> Named(const std::string& name)
    {
        std::vector<BaseInObject*> found;
        for (const auto& [node, object] : GameManager::I().Objects)
        {
            if (object.alive() && object->Name() == name)
            {
                found.push_back(object.live());
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const BaseInObject* a, const BaseInObject* b)
                  { return a->transform().Position().X < b->transform().Position().X; });
        return found;
    }

    // A worker standing in the level, away from every path.
    BaseCharacter& Worker()
    {
        engine::GameObject* made = game::level::InstantiateTemplate(world, "worker", nullptr);
        EXPECT_NE(made, nullptr);
        made->transform().SetPosition({0.0F, 300.0F});
        return *made->GetComponent<BaseCharacter>();
    }

    // Every worker is back in the camp.
    static bool AllHome()
    {
        const auto& c = GameResourceManager::I().Characters;
        return std::none_of(c.begin(), c.end(), [](const auto& w) { return w.alive(); });
    }

    static void Tap(BaseInObject& object) { GameManager::I().InputUserHandler().OnClickObject(object); }

    static int Stock(Types type)
    {
        return GameResourceManager::GetCountResource(type, GameResourceManager::I().Resources);
    }

    static int TaskDone(const std::string& key)
    {
        for (const auto& task : game::level::LevelTaskController::I().Tasks())
        {
            if (task.Key == key)
            {
                return task.Value;
            }
        }
        return -1;
    }

    // Steps until `done`, recording every worker out of the camp each frame; false on time-out.
    bool Watch(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            Step(1);
            for (const auto& c : GameResourceManager::I().Characters)
            {
                if (const BaseCharacter* live = c.live())
                {
                    walks[live].push_back({live->transform().Position(), live->BoatEquiped()});
                }
            }
        }
        return done();
    }

    // The frames in which a character moved farther than it can walk: the jumps of its walks.
    static std::vector<std::pair<Sighting, Sighting>> Jumps(const std::vector<Sighting>& walk)
    {
        std::vector<std::pair<Sighting, Sighting>> jumps;
        for (std::size_t i = 1; i < walk.size(); ++i)
        {
            if (engine::Vec2::Distance(walk[i - 1].Position, walk[i].Position) > 20.0F)
            {
                jumps.emplace_back(walk[i - 1], walk[i]);
            }
        }
        return jumps;
    }

    RecordingAwards awards;
    PortalWatcher* watcher = nullptr;
    std::map<const BaseCharacter*, std::vector<Sighting>> walks;
};

TEST_F(PortalsTest, BuildingOnePortalOpensThePairOnceAndAWorkerGoesThroughAndBackWithItsLoad)
{
    Start(ReadSample(PORTAL_LEVEL), PORTAL_LEVEL);
    std::vector<BaseInObject*> portals = Named("blueportal00");
    ASSERT_EQ(portals.size(), 2U);
    const int score = GameManager::I().scores;
    const std::size_t heardBefore = audio.Played().size();
    Tap(*portals[0]);
    ASSERT_TRUE(Watch([] { return Named("blueportal01").size() == 2; }, 60 * 30));

    ASSERT_EQ(watcher->Senders.size(), 1U);
    EXPECT_EQ(TaskDone("act_build_blueportal01"), 1);
    EXPECT_EQ(awards.Builder, 1);
    EXPECT_EQ(GameManager::I().scores, score);
    const auto opened =
        std::count_if(audio.Played().begin() + static_cast<std::ptrdiff_t>(heardBefore), audio.Played().end(),
                      [](const auto& p) { return p.Clip == "portal_opened"; });
    EXPECT_EQ(opened, 1);
    // Past 3 s of level time both new portals come alive with their effect.
    Step(12);
    const std::vector<BaseInObject*> built = Named("blueportal01");
    for (const BaseInObject* portal : built)
    {
        EXPECT_TRUE(portal->Node->IsFree) << portal->transform().Position().X;
    }
    const auto objects = world.Objects();
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                            [](const engine::GameObject* o) { return o->Name() == "blueportal_activate"; }),
              2);

    // The gold lies beyond the chasm: a worker walks into the west portal, out of the east one,
    // and back the same way with the gold.
    walks.clear();
    BaseInObject* gold = Named("gold01").front();
    Tap(*gold);
    ASSERT_TRUE(Watch([] { return Stock(Types::Gold) == 1; }, 60 * 60));
    bool through = false;
    bool back = false;
    for (const auto& [character, walk] : walks)
    {
        for (const auto& [from, to] : Jumps(walk))
        {
            const float westX = built[0]->transform().Position().X;
            const float eastX = built[1]->transform().Position().X;
            // Reached within 10 units of one portal, out of the other a step on.
            through |= std::abs(from.Position.X - westX) < 15.0F && std::abs(to.Position.X - eastX) < 5.0F;
            back |= std::abs(from.Position.X - eastX) < 15.0F && std::abs(to.Position.X - westX) < 5.0F;
        }
    }
    EXPECT_TRUE(through);
    EXPECT_TRUE(back);
    EXPECT_EQ(watcher->Senders.size(), 1U);
}

TEST_F(PortalsTest, AWorkerCrossesTheRiverByBoatBothWaysAndNeverWalksOnWater)
{
    Start(ReadSample(RIVER_LEVEL), RIVER_LEVEL);
    std::vector<BaseInObject*> ports = Named("port00");
    ASSERT_EQ(ports.size(), 2U);
    // The far harbour cannot be reached until the near one is built.
    Tap(*ports[0]);
    ASSERT_TRUE(Watch([] { return Named("port01").size() == 1; }, 60 * 30));
    EXPECT_EQ(GameManager::I().scores, 50);
    Step(12);
    Tap(*Named("port00").front());
    ASSERT_TRUE(Watch([] { return Named("port01").size() == 2; }, 60 * 60));
    // The crew that built the far harbour sails home before the gold is ordered from the camp.
    ASSERT_TRUE(Watch(AllHome, 60 * 60));
    // No one walks on the water, not even the crews that built the harbours.
    for (const auto& [character, walk] : walks)
    {
        for (const Sighting& s : walk)
        {
            EXPECT_TRUE(std::abs(s.Position.X) >= RIVER_HALF_WIDTH - 10.0F || s.Boat) << s.Position.X;
        }
    }
    walks.clear();
    Tap(*Named("gold01").front());
    ASSERT_TRUE(Watch([] { return Stock(Types::Gold) == 1; }, 60 * 60));

    bool sailedEast = false;
    bool sailedWest = false;
    for (const auto& [character, walk] : walks)
    {
        for (std::size_t i = 1; i < walk.size(); ++i)
        {
            const Sighting& s = walk[i];
            if (std::abs(s.Position.X) < RIVER_HALF_WIDTH - 10.0F)
            {
                EXPECT_TRUE(s.Boat) << "on the water without a boat at x " << s.Position.X;
            }
            if (s.Position.X > RIVER_HALF_WIDTH)
            {
                EXPECT_FALSE(s.Boat) << "in a boat on land at x " << s.Position.X;
            }
            const float dx = s.Position.X - walk[i - 1].Position.X;
            sailedEast |= s.Boat && dx > 0.0F;
            sailedWest |= s.Boat && dx < 0.0F;
        }
        EXPECT_FALSE(walk.back().Boat);
    }
    EXPECT_TRUE(sailedEast);
    EXPECT_TRUE(sailedWest);
}

TEST_F(PortalsTest, HarbourAnswersItsNearestLandingPointAndBoatsOnlyForRiverNodes)
{
    Start(ReadSample(RIVER_LEVEL), RIVER_LEVEL);
    auto* port = dynamic_cast<PortObject*>(Named("port00").front());
    ASSERT_NE(port, nullptr);
    const game::level::NodePath out = port->OutPoints();
    ASSERT_EQ(out.size(), 2U);
    // Its two work points lie one above and one below the harbour: a point level with the harbour
    // is as near to both, and the first landing point wins.
    const engine::Vec2 level{port->transform().Position().X + 200.0F, port->transform().Position().Y};
    EXPECT_EQ(port->GetNearOutPoint(level), out[0]);
    EXPECT_EQ(port->GetNearOutPoint(level + engine::Vec2{0.0F, 40.0F}), out[1]);

    BaseCharacter& worker = Worker();
    const NodePtr land = port->LayerObject.PointIDs.empty()
                             ? nullptr
                             : GameManager::I().GetPointNode(port->LayerObject.PointIDs[0]);
    ASSERT_NE(land, nullptr);
    ASSERT_FALSE(GameManager::I().OnRiver(*land));
    ASSERT_TRUE(GameManager::I().OnRiver(*out[0]));

    port->EquipBoat(worker, out[0]->Position, land);
    EXPECT_EQ(worker.transform().Position(), out[0]->Position);
    EXPECT_FALSE(worker.BoatEquiped());
    port->EquipBoat(worker, out[0]->Position, out[0]);
    EXPECT_TRUE(worker.BoatEquiped());
    port->UnequipBoat(worker, land->Position, land);
    EXPECT_FALSE(worker.BoatEquiped());
    EXPECT_LT(engine::Vec2::Distance(worker.transform().Position(), port->transform().Position()), 40.0F);
}

TEST_F(PortalsTest, OrderingBothPortalsOfAPairBuildsThemOnceAndLosesNoPayment)
{
    game::level::Level level = ReadSample(PORTAL_LEVEL);
    // A ford over the chasm, so that both portals can be ordered at once; wood for both orders.
    AddJoint(level, {-200.0F, 0.0F}, {130.0F, 0.0F});
    level.StartWood = 6;
    Start(level, PORTAL_LEVEL);
    std::vector<BaseInObject*> portals = Named("blueportal00");
    ASSERT_EQ(portals.size(), 2U);
    Tap(*portals[0]);
    Tap(*portals[1]);
    EXPECT_EQ(Stock(Types::Wood), 0);
    ASSERT_TRUE(Watch([] { return Named("blueportal01").size() == 2; }, 60 * 30));
    // Every crew home again and the queue empty.
    ASSERT_TRUE(
        Watch([] { return game::level::OverseerController::I().Flags().empty() && AllHome(); }, 60 * 60));
    EXPECT_EQ(watcher->Senders.size(), 1U);
    EXPECT_EQ(TaskDone("act_build_blueportal01"), 1);
    EXPECT_EQ(awards.Builder, 1);
    EXPECT_EQ(Named("blueportal01").size(), 2U);
    EXPECT_EQ(Stock(Types::Wood), 3);
}

TEST_F(PortalsTest, PortalsBuiltBeforeTheLevelOpenQuietlyAndOnlyAWalkOnToTheTwinJumps)
{
    game::level::Level level = ReadSample(PORTAL_LEVEL);
    for (game::level::LayerObject* portal : Records(level, "blueportal00"))
    {
        portal->Name = "blueportal01";
    }
    Start(level, PORTAL_LEVEL);
    const std::vector<BaseInObject*> portals = Named("blueportal01");
    ASSERT_EQ(portals.size(), 2U);
    for (const BaseInObject* portal : portals)
    {
        EXPECT_TRUE(portal->Node->IsFree);
    }
    const auto objects = world.Objects();
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                            [](const engine::GameObject* o) { return o->Name() == "blueportal_activate"; }),
              0);
    EXPECT_TRUE(watcher->Senders.empty());
    const NodePtr west = portals[0]->Node;
    const NodePtr east = portals[1]->Node;
    const NodePtr beyond = GameManager::I().GetPointNode(Records(level, "blueportal01")[1]->PointIDs[0]);
    ASSERT_NE(beyond, nullptr);

    // A walk that starts on a portal and goes on to its twin is there before its first step.
    BaseCharacter& worker = Worker();
    worker.transform().SetPosition(west->Position);
    worker.MoveToHome(*portals[1], {west, east, beyond});
    EXPECT_LT(engine::Vec2::Distance(worker.transform().Position(), east->Position), 5.0F);

    // A walk whose goal is the portal stops at it.
    BaseCharacter& other = Worker();
    other.transform().SetPosition(beyond->Position + engine::Vec2{0.0F, 30.0F});
    other.Home = portals[1];
    other.MoveToHome(*portals[1], {beyond, east});
    for (int i = 0; i < 60; ++i)
    {
        Step(1);
        EXPECT_GT(other.transform().Position().X, 0.0F) << "frame " << i;
    }
    EXPECT_LT(engine::Vec2::Distance(other.transform().Position(), east->Position), 40.0F);
}

// A level whose data breaks a portal or a harbour: the build names the object, and the level still
// runs.
struct BrokenCase
{
    std::string Name;
    int Level;
    std::function<void(game::level::Level&)> Break;
    std::string Message;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PortalsDataTest : public PortalsTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(PortalsDataTest, TheBuildNamesTheObject)
{
    const BrokenCase& c = GetParam();
    game::level::Level level = ReadSample(c.Level);
    c.Break(level);
    {
        clearway::test::ExpectErrors expected{c.Message};
        Start(level, c.Level);
    }
    EXPECT_TRUE(GameManager::I().inited);
}

INSTANTIATE_TEST_SUITE_P(
    Faults,
    PortalsDataTest,
    ::testing::Values(BrokenCase{"PortalWithoutTwin", PORTAL_LEVEL,
                                 [](game::level::Level& level) { RemoveEastern(level, "blueportal00"); },
                                 "has no twin of its kind"},
                      BrokenCase{"HarbourWithoutLandingPoints", RIVER_LEVEL,
                                 [](game::level::Level& level)
                                 { Records(level, "port00")[0]->SpecialPointsID.clear(); },
                                 "has no landing points"},
                      BrokenCase{"HarbourWithMoreLandingPointsThanWorkPoints", RIVER_LEVEL,
                                 [](game::level::Level& level)
                                 {
                                     auto& special = Records(level, "port00")[0]->SpecialPointsID;
                                     special.push_back(special.front());
                                 },
                                 "3 landing points but 2 work points"}),
    [](const auto& test) { return test.param.Name; });

TEST_F(PortalsTest, APortalWithoutTwinLeavesTheCharacterWhereItIs)
{
    game::level::Level level = ReadSample(PORTAL_LEVEL);
    RemoveEastern(level, "blueportal00");
    {
        clearway::test::ExpectErrors expected{"has no twin of its kind"};
        Start(level, PORTAL_LEVEL);
    }
    auto* portal = dynamic_cast<PortalObject*>(Named("blueportal00").front());
    ASSERT_NE(portal, nullptr);
    BaseCharacter& worker = Worker();
    const engine::Vec2 before = worker.transform().Position();
    clearway::test::ExpectErrors expected{"has no twin"};
    portal->Transfer(worker);
    portal->Transfer(worker);
    EXPECT_EQ(worker.transform().Position(), before);
}

}  // namespace
}  // namespace level_test
