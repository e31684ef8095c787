// Obstacles, the trap that holds Medea, the captives and the source that grows back, on their
// sample levels.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BaseCharacter.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/objects/ObstacleObject.h"
#include "game/objects/ReusableResourceObject.h"
#include "game/objects/SwampObject.h"
#include "game/objects/TrapObject.h"
#include "game/objects/WorkerTrapObject.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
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

class ObstaclesAndTrapsTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    ObstaclesAndTrapsTest() { world.Provide<engine::AudioDevice>(&audio); }

    void BuildLevel(int number)
    {
        const game::level::Level level = ReadSample(number);
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, number);
    }

    template <typename T>
    static T* Find(const std::string& name)
    {
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            if (entry.alive() && entry->Name().rfind(name, 0) == 0)
            {
                if (auto* found = dynamic_cast<T*>(entry.get()))
                {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // The last character of a complete crew works the object to its end.
    void Work(BaseInObject& object, std::vector<Resource>* carried = nullptr)
    {
        bool done = false;
        static_cast<void>(world.Routines().Start(nullptr, RunUse(&object, &done, carried)));
        ASSERT_TRUE(StepUntil([&done] { return done; }, 60 * 20));
    }

    static engine::Routine RunUse(BaseInObject* object, bool* done, std::vector<Resource>* carried)
    {
        object->WaitingWorkers = object->CountCharacters() - 1;
        object->CountStages = 1;
        BaseInObject::ResourcesCallback keep = [carried](std::vector<Resource> load)
        {
            if (carried != nullptr)
            {
                *carried = std::move(load);
            }
        };
        co_await object->Use(std::move(keep));
        *done = true;
    }

    [[nodiscard]] int Played(const std::string& clip) const
    {
        const auto& played = audio.Played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&clip](const auto& r) { return r.Clip == clip; }));
    }
};

TEST_F(ObstaclesAndTrapsTest, AClearedObstacleGivesItsRewardOpensTheWayAndScoresCostAndReward)
{
    BuildLevel(6);
    auto* log = Find<game::objects::ObstacleObject>("fallen_log01");
    ASSERT_NE(log, nullptr);
    const engine::Ref<BaseInObject> ref = log;
    const game::level::NodePtr node = log->Node;
    ASSERT_FALSE(node->IsFree);
    const int before = GameManager::I().scores;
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
        const int sounds = Played("trap01");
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
    static_cast<void>(world.Routines().Start(nullptr, RunUse(trap, &done, nullptr)));
    ASSERT_TRUE(StepUntil([trap] { return !trap->CanBeUsed(); }, 60 * 10));
    // Paused, the release waits.
    GameManager::I().SetIsPause(true);
    Step(60);
    EXPECT_FALSE(GameResourceManager::I().Medea.alive());
    GameManager::I().SetIsPause(false);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 60));
    const engine::Ref<game::level::BaseCharacter> medea = GameResourceManager::I().Medea;
    ASSERT_TRUE(medea.alive());
    EXPECT_EQ(medea->transform().Position(), trap->medeaPos);
    EXPECT_EQ(Played("trap02"), 1);
    EXPECT_TRUE(trap->Node->IsFree);
    EXPECT_FALSE(trap->CanBeUsed());
    EXPECT_EQ(GameManager::I().scores, before);
    // The trap's spare work point is where she came out, and it stays taken.
    EXPECT_EQ(std::count(trap->OccupiedPoints.begin(), trap->OccupiedPoints.end(), true), 1);
}

TEST_F(ObstaclesAndTrapsTest, ATrapWithoutASpotOrAFreeWorkPointReleasesMedeaAtItself)
{
    BuildLevel(7);
    auto* trap = Find<game::objects::TrapObject>("trap01");
    ASSERT_NE(trap, nullptr);
    std::fill(trap->OccupiedPoints.begin(), trap->OccupiedPoints.end(), true);
    engine::log::Capture log;
    Work(*trap);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "no spot for Medea"), 1);
    const engine::Ref<game::level::BaseCharacter> medea = GameResourceManager::I().Medea;
    ASSERT_TRUE(medea.alive());
    EXPECT_EQ(medea->transform().Position(), trap->transform().Position());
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
    for (const bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped ? "mirrored" : "plain");
        game::objects::ReusableResourceObject* first = nullptr;
        for (const auto& [node, entry] : manager.Objects)
        {
            auto* pine = dynamic_cast<game::objects::ReusableResourceObject*>(entry.get());
            if (entry.alive() && pine != nullptr && pine->state == 1 && pine->LayerObject.Flip == flipped)
            {
                first = pine;
            }
        }
        ASSERT_NE(first, nullptr);
        const game::level::NodePtr node = first->Node;
        const std::string id = first->LayerObject.Name;
        std::vector<Resource> carried;
        Work(*first, &carried);
        EXPECT_EQ(carried, (std::vector<Resource>{Resource(Types::Wood, 2)}));
        // The next state stands on the node, registered, with the record and its mirroring.
        const engine::Ref<BaseInObject> second = manager.GetObject(*node);
        ASSERT_TRUE(second.alive());
        auto* pine = dynamic_cast<game::objects::ReusableResourceObject*>(second.get());
        ASSERT_NE(pine, nullptr);
        EXPECT_EQ(pine->state, 2);
        EXPECT_EQ(pine->Node, node);
        EXPECT_FALSE(node->IsFree);
        EXPECT_EQ(pine->LayerObject.Name, id);
        EXPECT_FLOAT_EQ(pine->transform().LocalScale.X, flipped ? -1.0F : 1.0F);
        EXPECT_FALSE(manager.GetObjectsOnActionKey("act_cut_pine02").empty());
        Step(90);
        EXPECT_TRUE(pine->Available);
        // The last state leaves the node free and nothing on it.
        Work(*pine);
        EXPECT_FALSE(second.alive());
        EXPECT_TRUE(node->IsFree);
        EXPECT_FALSE(manager.GetObject(*node).alive());
    }
}

}  // namespace
}  // namespace level_test
