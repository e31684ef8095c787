#include "GameRun.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/BotRun.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <string>

namespace
{
using TM = game::foundation::TransitionManager;

// Every destroyed object is freed: none is still held in memory by a reference.
testing::AssertionResult NothingDestroyedIsHeld(const engine::World& world)
{
    const std::vector<const engine::GameObject*> held = world.HeldDestroyedObjects();
    if (held.empty())
    {
        return testing::AssertionSuccess();
    }
    std::map<std::string, int> names;
    for (const engine::GameObject* object : held)
    {
        ++names[object->Name()];
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << held.size() << " destroyed objects are still held:";
    for (const auto& [name, count] : names)
    {
        failure << " \"" << name << "\" x" << count;
    }
    return failure;
}

// The bot plays level 1 from the campaign map three times; back on the map after each play the
// world holds as many objects and components as after the first.
TEST(ObjectLifetime, EachPlayOfALevelLeavesTheObjectCountWhereItWas)
{
    constexpr int PLAYS = 3;
    teste2e::GameRun run;
    engine::World& world = run.World();
    run.Start(TM::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    world.LoadScene(TM::ID_SCENE_MAP);
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MAP));
    const game::bot::BotProfile profile(0);
    // The map's first-visit window would open on the first return only.
    game::foundation::UserData::I().SetGameModePanelShown(true);
    std::optional<std::size_t> objects;
    std::optional<std::size_t> components;
    for (int play = 1; play <= PLAYS; ++play)
    {
        SCOPED_TRACE(testing::Message() << "play " << play);
        {
            game::bot::EnterLevel(world, 1);
            game::bot::AutoPlayer bot(world, run.Backend(), {});
            const game::bot::AutoplayResult result = bot.Play();
            ASSERT_TRUE(result.Finished) << result.Reason;
        }
        world.LoadScene(TM::ID_SCENE_MAP);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MAP));
        EXPECT_TRUE(NothingDestroyedIsHeld(world));
        // The first play may leave singletons that live for the whole run.
        EXPECT_EQ(world.AllocatedObjectCount(), objects.value_or(world.AllocatedObjectCount()));
        EXPECT_EQ(world.AllocatedComponentCount(), components.value_or(world.AllocatedComponentCount()));
        objects = world.AllocatedObjectCount();
        components = world.AllocatedComponentCount();
    }
}

// The resident memory of this process in kilobytes, as the kernel reports it.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return -1;
}

// Fifty plays of level 1 from the campaign map: after the first few, the objects, components and
// resident memory stay where they were; a leak of one object a play would show as fifty.
TEST(ObjectLifetime, FiftyPlaysOfALevelKeepObjectsAndMemoryFlat)
{
    constexpr int PLAYS = 50;
    // Allocator pools and caches settle during the first plays.
    constexpr int WARM_UP = 5;
    // Heap fragmentation may move the resident size a little without anything being kept.
    constexpr long RSS_MARGIN_KB = 4096;
    teste2e::GameRun run;
    engine::World& world = run.World();
    run.Start(TM::ID_SCENE_SPLASH);
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MENU));
    world.LoadScene(TM::ID_SCENE_MAP);
    ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MAP));
    const game::bot::BotProfile profile(0);
    std::size_t objects = 0;
    std::size_t components = 0;
    long resident = 0;
    for (int play = 1; play <= PLAYS; ++play)
    {
        SCOPED_TRACE(testing::Message() << "play " << play);
        {
            game::bot::EnterLevel(world, 1);
            game::bot::AutoPlayer bot(world, run.Backend(), {});
            const game::bot::AutoplayResult result = bot.Play();
            ASSERT_TRUE(result.Finished) << result.Reason;
        }
        world.LoadScene(TM::ID_SCENE_MAP);
        ASSERT_TRUE(teste2e::WhenSettled(run, TM::ID_SCENE_MAP));
        if (play == WARM_UP)
        {
            objects = world.AllocatedObjectCount();
            components = world.AllocatedComponentCount();
            resident = ResidentKilobytes();
            ASSERT_GT(resident, 0);
        }
        else if (play > WARM_UP)
        {
            ASSERT_EQ(world.AllocatedObjectCount(), objects);
            ASSERT_EQ(world.AllocatedComponentCount(), components);
        }
    }
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(ResidentKilobytes(), resident + RSS_MARGIN_KB)
        << "resident memory grew over " << PLAYS - WARM_UP << " plays";
#else
    // The address sanitizer keeps freed blocks in quarantine, so its resident size grows by design;
    // the object counts above still hold it, and the sanitizer reports any leak at exit.
    (void)resident;
    (void)RSS_MARGIN_KB;
#endif
}

}  // namespace
