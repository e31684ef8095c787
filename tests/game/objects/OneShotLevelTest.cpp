// The one-shot objects and enemies on the sample level that holds every one of their kinds.
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/CampObject.h"
#include "game/objects/EnemyObject.h"
#include "game/objects/OneShotObject.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseCharacter;
using game::level::BaseInObject;
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::OverseerController;
using game::level::Resource;
using game::objects::EnemyObject;
using game::objects::OneShotObject;

constexpr int LEVEL = 3;

// Stands in for the player's saved progress: it dictates the game mode and records the stars
// awarded, while the other calls do nothing or answer false.
class Progress final : public game::level::ILevelProgress
{
public:
    int Mode = GameManager::MODE_NORMAL;
    // One entry per call of AddStars, so its size also tells how often the level was rewarded.
    std::vector<int> Stars;

    int GameMode() override { return Mode; }

    void SetGems(int /*gems*/) override {}

    bool GetLevel3StarsStatus(int /*levelNumber*/) override { return false; }

    void SaveLevel3StarsStatus(int /*levelNumber*/, bool /*value*/) override {}

    void AddStars(int stars, int /*levelNumber*/) override { Stars.push_back(stars); }
};

// RecordingAudio is the first base, so its audio device is constructed before the world and
// destroyed after it. The world is given a pointer to that device, so the order of the bases
// matters.
class OneShotLevelTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    OneShotLevelTest() { world.Provide<engine::AudioDevice>(&audio); }

    void BuildLevel()
    {
        const game::level::Level level = ReadSample(LEVEL);
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, LEVEL);
    }

    // The live object made from that template.
    template <typename T = BaseInObject>
    static T& Find(const std::string& name)
    {
        // The name must match in full and the type must fit; an object with the right name but
        // another type is passed over.
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            if (entry.alive() && entry->Name() == name)
            {
                if (auto* found = dynamic_cast<T*>(entry.get()))
                {
                    return *found;
                }
            }
        }
        ADD_FAILURE() << "no " << name;
        // A reference cannot stand for "not found", so the test is ended by an exception after the
        // failure has been recorded.
        throw std::runtime_error(name);
    }

    // Runs one character's work at the object, as a character would, to its end.
    void Work(BaseInObject& object)
    {
        bool done = false;
        static_cast<void>(world.Routines().Start(nullptr, RunUse(&object, &done)));
        // ASSERT_TRUE can be used only in a function that returns void, so Work has to keep that
        // return type.
        ASSERT_TRUE(StepUntil([&done] { return done; }, 60 * 20));
    }

    static engine::Routine RunUse(BaseInObject* object, bool* done)
    {
        // The rest of the crew has arrived and finished already.
        object->WaitingWorkers = object->CountCharacters() - 1;
        // Together with the line above, this makes the single character the last of its crew. For
        // a crew of three, two are waiting, and its finish completes the object.
        object->CountStages = 1;
        co_await object->Use([](std::vector<Resource>) {});
        *done = true;
    }

    [[nodiscard]] std::vector<std::string> Sounds() const
    {
        // Clip names in the order in which they were played, so that comparing the list checks
        // order and number as well.
        std::vector<std::string> names;
        for (const auto& record : audio.Played())
        {
            names.push_back(record.Clip);
        }
        return names;
    }
};

TEST_F(OneShotLevelTest, TheLevelHoldsEveryKindAndBuildsWithoutAnError)
{
    engine::log::Capture log;
    BuildLevel();
    std::set<std::string> kinds;
    for (const auto& [node, entry] : GameManager::I().Objects)
    {
        if (dynamic_cast<OneShotObject*>(entry.get()) != nullptr
            || dynamic_cast<EnemyObject*>(entry.get()) != nullptr)
        {
            // The dereference gives typeid the dynamic type, and the set folds repeated kinds into
            // one. Two objects of the same class therefore count once.
            kinds.insert(typeid(*entry.get()).name());
        }
    }
    // Nineteen one-shot kinds and the enemy.
    EXPECT_EQ(kinds.size(), 20U);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
}

TEST_F(OneShotLevelTest, AHouseLetsOneWorkerWalkToTheCampWhereItVanishes)
{
    BuildLevel();
    const auto fakes = [this]
    {
        std::vector<engine::Ref<BaseCharacter>> found;
        for (BaseCharacter* character : world.FindAllOfType<BaseCharacter>())
        {
            if (character->IsFake)
            {
                found.emplace_back(character);
            }
        }
        // Refs rather than pointers, because the caller keeps them while stepping on until the
        // character is destroyed.
        return found;
    };
    ASSERT_TRUE(fakes().empty());
    Work(Find<OneShotObject>("house01"));
    const auto released = fakes();
    ASSERT_EQ(released.size(), 1U);
    // The released worker is already on its way back when the work ends; no order sends it.
    EXPECT_EQ(released.front()->Stage(), BaseCharacter::Stages::Returning);
    EXPECT_TRUE(StepUntil([&released] { return !released.front().alive(); }, 60 * 20));
}

struct CallCase
{
    std::string Name;
    std::string Key;
    std::string Sound;
};

void PrintTo(const CallCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FriksCallTest : public OneShotLevelTest, public ::testing::WithParamInterface<CallCase>
{
};

TEST_P(FriksCallTest, TheCallSoundsByItsKey)
{
    BuildLevel();
    auto& home = Find<OneShotObject>("friks_home01");
    // The key is replaced after the build, so one and the same object serves both cases and the
    // sound must follow the key that is set when it is worked.
    home.KeyAction = GetParam().Key;
    Work(home);
    // Compares the full list of sounds, so any other clip played since the level was built would
    // fail the test too.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{GetParam().Sound}));
}

INSTANTIATE_TEST_SUITE_P(Keys,
                         FriksCallTest,
                         ::testing::Values(CallCase{"OpensAPortal", "act_call_dragon_home01",
                                                    "portal_opened"},
                                           CallCase{"SpringsATrap", "act_call_dragon_home02", "trap02"}),
                         [](const ::testing::TestParamInfo<CallCase>& testCase)
                         { return testCase.param.Name; });

TEST_F(OneShotLevelTest, ObjectsBehindTheCyclopsAndTheFireGateCanBeReachedOnceTheyAreDone)
{
    BuildLevel();
    const auto camp = GameManager::I().CampObject();
    auto& dragon = Find("dragon_home01");
    auto& mine = Find("mine_entrance01");
    // The two barriers lie one behind the other. The cyclops closes the way to the dragon home,
    // and the mine is still out of reach once he is gone, until the gate is worked as well.
    EXPECT_FALSE(OverseerController::PathExist(camp->Node, dragon.Node));
    Work(Find<EnemyObject>("cyclops01"));
    EXPECT_TRUE(OverseerController::PathExist(camp->Node, dragon.Node));
    EXPECT_FALSE(OverseerController::PathExist(camp->Node, mine.Node));
    auto& gate = Find<OneShotObject>("fire_gate01");
    // Checked first, since the sprite is read through this component both before and after the
    // work.
    ASSERT_NE(gate.GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(gate.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name, "fire_gate");
    Work(gate);
    // The used gate stays on the map, no longer burning, and the way runs through it.
    EXPECT_TRUE(OverseerController::PathExist(camp->Node, mine.Node));
    EXPECT_EQ(gate.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name, "fire_gate_out");
}

struct PlayCase
{
    std::string Name;
    int Mode = GameManager::MODE_NORMAL;
    // A lower bound, not the exact number of stars.
    int MinStars = 0;
};

void PrintTo(const PlayCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LevelPlayTest : public OneShotLevelTest, public ::testing::WithParamInterface<PlayCase>
{
};

// Taps the level's objects as a player would, each once its turn has come, until the tasks are done.
TEST_P(LevelPlayTest, ThePlayerFinishesTheLevelByTapping)
{
    Progress progress;
    progress.Mode = GetParam().Mode;
    // Provided before the build, so that the chosen mode is in place from the moment the level is
    // made.
    world.Provide<game::level::ILevelProgress>(&progress);
    BuildLevel();
    GameManager& manager = GameManager::I();
    manager.SetIsPause(false);
    manager.StartLevel();
    // The wood for the fire gate and the ghost comes from the house.
    const std::vector<std::string> plan{"cyclops01", "house01", "fire_gate01", "ghost01", "circe_palace01"};
    OverseerController& queue = OverseerController::I();
    const bool finished = StepUntil(
        [&]
        {
            for (const std::string& name : plan)
            {
                for (const auto& [node, entry] : manager.Objects)
                {
                    BaseInObject* object = entry.live();
                    // Skips what is gone, cannot be used, has a free node or is already queued.
                    // Without the queue check the same object would be tapped again on a later
                    // evaluation while its order is still waiting.
                    if (object == nullptr || object->Name() != name || !object->CanBeUsed()
                        || object->Node->IsFree || queue.ObjectInOrder(*object))
                    {
                        continue;
                    }
                    // An object is tapped when its cost can be met and a path leads to it from the
                    // camp. The fire gate, for example, waits until the cyclops has cleared the
                    // way and the house has given its wood.
                    if (object->EnoughResourcesWithCharacters()
                        && OverseerController::PathExist(manager.CampObject()->Node, object->Node))
                    {
                        queue.OnClickObject(*object);
                    }
                }
            }
            return manager.GameIsEnd;
        },
        60 * 240);
    ASSERT_TRUE(finished);
    // The stars must be awarded exactly once per finished level.
    ASSERT_EQ(progress.Stars.size(), 1U);
    EXPECT_GE(progress.Stars.front(), GetParam().MinStars);
}

// The same plan is played in both modes; Normal has to bring at least one star and Relax at least
// three.
INSTANTIATE_TEST_SUITE_P(Modes,
                         LevelPlayTest,
                         ::testing::Values(PlayCase{"Normal", GameManager::MODE_NORMAL, 1},
                                           PlayCase{"Relax", GameManager::MODE_RELAX, 3}),
                         [](const ::testing::TestParamInfo<PlayCase>& testCase)
                         { return testCase.param.Name; });

}  // namespace
}  // namespace level_test
