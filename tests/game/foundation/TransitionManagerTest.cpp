/*
 * Checks which comic follows which level, and how a requested scene change is recorded first and
 * carried out later. The lookup runs from a table of levels. The other tests share a fixture whose
 * world holds an empty scene for each id and notes the ids it loads. A request sets the hub's
 * target at once, and only a world step brings the load, so the tests look at the target before
 * stepping and at the list of loads after it.
 */
#include "game/foundation/TransitionManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using game::foundation::TransitionManager;
using TM = TransitionManager;

struct ComicCase
{
    // Becomes the test's name suffix, so it must be unique in the table and hold only characters
    // that GoogleTest accepts.
    std::string Name;
    int Level = 0;
    // Zero means that no comic follows the level.
    int Comic = 0;
};

void PrintTo(const ComicCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ComicsAfterLevels : public testing::TestWithParam<ComicCase>
{
};

TEST_P(ComicsAfterLevels, FollowTheirLevels)
{
    EXPECT_EQ(TM::GetComicsNumber(GetParam().Level), GetParam().Comic);
    EXPECT_EQ(TM::ComicsExits(GetParam().Level), GetParam().Comic != 0);
}

// The number does not follow from the level by a formula: level 50 gives 6 but level 60 gives 8.
INSTANTIATE_TEST_SUITE_P(TransitionManager,
                         ComicsAfterLevels,
                         testing::Values(ComicCase{"Level10", 10, 2},
                                         ComicCase{"Level20", 20, 3},
                                         ComicCase{"Level30", 30, 4},
                                         ComicCase{"Level40", 40, 5},
                                         ComicCase{"Level50", 50, 6},
                                         ComicCase{"Level60", 60, 8},
                                         ComicCase{"Level1", 1, 0},
                                         ComicCase{"Level35", 35, 0},
                                         ComicCase{"Level51", 51, 0},
                                         ComicCase{"Level55", 55, 0}),
                         [](const testing::TestParamInfo<ComicCase>& param) { return param.param.Name; });

// Every scene id as an empty scene and no fade overlay: scene changes happen at the end of the
// frame, through the loader.
class TransitionManagerTest : public testing::Test
{
protected:
    TransitionManagerTest()
    {
        for (int id = 0; id < TM::SCENE_COUNT; ++id)
        {
            world.RegisterScene(id, "Scene" + std::to_string(id),
                                [](engine::World&, int, const std::string&) {});
        }
        world.SceneLoaded.Add([this](int id) { loaded.push_back(id); });
    }

    void Step() { world.Step(1.0F / 60, 1.0F / 60); }

    // Declared before hub, so the world exists by the time TM::I() is called.
    engine::World world;
    TM& hub = TM::I();
    std::vector<int> loaded;
};

TEST_F(TransitionManagerTest, WithoutAnOverlayTheLoaderComesAtTheEndOfTheFrame)
{
    hub.LoadTrophies();
    EXPECT_EQ(hub.TargetScene, TM::ID_SCENE_TROPHIES);
    EXPECT_TRUE(loaded.empty());
    Step();
    EXPECT_EQ(loaded, std::vector<int>{TM::ID_SCENE_LOADER});
    EXPECT_EQ(hub.GetIDCurrentScene(), TM::ID_SCENE_LOADER);
}

TEST_F(TransitionManagerTest, EachEntryPointTargetsItsScene)
{
    TM* target = &hub;
    // The ids are written as plain numbers, so renumbering a scene constant fails here.
    const std::vector<std::pair<std::function<void()>, int>> entries{
        {[target]() { target->LoadMenu(); }, 1},        {[target]() { target->LoadMap(); }, 2},
        {[target]() { target->LoadMapExtra(); }, 16},   {[target]() { target->LoadSlots(); }, 17},
        {[target]() { target->LoadTrophies(); }, 5},    {[target]() { target->LoadConcepts(); }, 14},
        {[target]() { target->LoadSoundtracks(); }, 15}};
    // No step runs between the calls, so each new request simply replaces the target of the one
    // before.
    for (const auto& entry : entries)
    {
        entry.first();
        EXPECT_EQ(hub.TargetScene, entry.second);
    }
    hub.LoadComics(8);
    EXPECT_EQ(hub.TargetScene, TM::ID_SCENE_COMICS8);
}

TEST_F(TransitionManagerTest, AComicNumberOutsideOneToEightDoesNothing)
{
    hub.LoadComics(0);
    hub.LoadComics(9);
    Step();
    EXPECT_TRUE(loaded.empty());
    // The target is still 1, its value before a request, so the refused numbers left no trace.
    EXPECT_EQ(hub.TargetScene, 1);
}

TEST_F(TransitionManagerTest, ALevelWithoutComicsClearsTheCallbackAndTargetsTheLevel)
{
    // Set first, so that the null found after LoadLevel shows it was cleared.
    hub.ComicsCallback = []() {};
    hub.LoadLevel(5, false);
    EXPECT_EQ(hub.ComicsCallback, nullptr);
    EXPECT_EQ(hub.TargetLevel, 5);
    EXPECT_EQ(hub.TargetScene, TM::ID_SCENE_GAME);
    hub.RestartLevel();
    EXPECT_EQ(hub.TargetLevel, 5);
}

TEST_F(TransitionManagerTest, ASceneIdOutsideTheListIsRefusedBeforeAnythingHappens)
{
    const engine::log::Capture capture;
    // Ids run from 0 to SCENE_COUNT - 1, so this is the first one past the end, 18 as the logged
    // message shows.
    hub.LoadScene(TM::SCENE_COUNT);
    Step();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(hub.TargetScene, 1);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Scene id 18"), 1);
}

}  // namespace
