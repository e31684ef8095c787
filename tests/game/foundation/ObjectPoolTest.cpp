/*
 * Checks that the object pool makes instances from templates, hands them out, takes them back and
 * reuses them. The fixture writes the template files, indexes them and places a pool object before
 * looking the pool up, and each test then gets and frees items by their template number.
 * Placement, the active flag and the free count show where an instance stands between uses.
 */
#include "game/foundation/ObjectPool.h"

#include "FoundationFixture.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

namespace
{

using foundation_test::FoundationTest;
using game::foundation::ObjectPool;

// These numbers are positions in the "templates" list of pool.json. The entry for GAP is an empty
// name, and the one for MISSING names a template that no file provides.
constexpr int CLOUD = 0;
constexpr int BIG_CLOUD = 1;
constexpr int GAP = 2;
constexpr int MISSING = 3;

class ObjectPoolTest : public FoundationTest
{
protected:
    // Runs before the members below look the pool up.
    bool PlacePool()
    {
        WriteAsset("Objects/cloud01.json", R"({"name": "cloud", "position": [1, 2]})");
        WriteAsset("Objects/cloud02.json", R"({"name": "big cloud"})");
        WriteAsset("Objects/pool.json", R"({"name": "Pool", "position": [100, 0], "components": [
            {"type": "ObjectPool", "templates": ["Objects/cloud01", "Objects/cloud02", "", "Objects/none"]}]})");
        // Comes after the files are written and before the pool is instantiated by name.
        templates.Index("Objects");
        return templates.Instantiate(world, "Objects/pool") != nullptr;
    }

    // Members are initialized in the order they are declared, so this has to stay above pool, or
    // I() would run with no pool in the world.
    bool placed = PlacePool();
    ObjectPool& pool = ObjectPool::I();
    engine::GameObject& sky = world.CreateObject("sky");
};

TEST_F(ObjectPoolTest, AFreedInstanceComesBackFirstInFirstOut)
{
    engine::GameObject* a = pool.GetItem(CLOUD);
    engine::GameObject* b = pool.GetItem(CLOUD);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Freed in the order b, a and expected back in that order. A last-in-first-out pool would
    // return a first.
    pool.FreeItem(b);
    pool.FreeItem(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.GetItem(CLOUD), b);
    EXPECT_EQ(pool.GetItem(CLOUD), a);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(ObjectPoolTest, NewInstancesKeepTheTemplatesLocalPlacementUnderThePool)
{
    engine::GameObject* cloud = pool.GetItem(CLOUD);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->transform().Parent(), &pool.transform());
    // The pool stands at (100, 0) and the template at (1, 2) under it, which adds up to (101, 2).
    EXPECT_EQ(cloud->transform().Position(), (engine::Vec2{101.0F, 2.0F}));
}

TEST_F(ObjectPoolTest, AParentTakesTheInstanceKeepingItsWorldPlacement)
{
    sky.transform().LocalPosition = {10.0F, 10.0F};
    engine::GameObject* cloud = pool.GetItem(BIG_CLOUD, &sky.transform());
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->transform().Parent(), &sky.transform());
    cloud->transform().LocalPosition = {5.0F, 0.0F};
    // Under sky at (10, 10) the local (5, 0) is (15, 10) in the world. Going back to the pool at
    // (100, 0) must not move it, so its local position has to change.
    pool.FreeItem(cloud);
    EXPECT_EQ(cloud->transform().Parent(), &pool.transform());
    EXPECT_EQ(cloud->transform().Position(), (engine::Vec2{15.0F, 10.0F}));
}

TEST_F(ObjectPoolTest, FreeAllOfATypeLeavesTheOthersInUse)
{
    engine::GameObject* small1 = pool.GetItem(CLOUD);
    engine::GameObject* small2 = pool.GetItem(CLOUD);
    engine::GameObject* big = pool.GetItem(BIG_CLOUD);
    pool.FreeAll(CLOUD);
    EXPECT_FALSE(small1->ActiveSelf());
    EXPECT_FALSE(small2->ActiveSelf());
    EXPECT_TRUE(big->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(CLOUD), 2U);
    pool.FreeAll();
    EXPECT_FALSE(big->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(BIG_CLOUD), 1U);
}

TEST_F(ObjectPoolTest, TypesWithoutATemplateGiveNone)
{
    const clearway::test::ExpectErrors missing({"Template \"Objects/none\" not found"});
    // Only MISSING has a name to search for and so an error to log. GAP is empty, and 4 and -1 lie
    // outside the list of four.
    for (const int type : {GAP, MISSING, 4, -1})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(pool.GetItem(type), nullptr);
    }
}

TEST_F(ObjectPoolTest, OnlyInstancesItHandedOutAreTakenBack)
{
    pool.FreeItem(nullptr);
    pool.FreeItem(&sky);
    EXPECT_TRUE(sky.ActiveSelf());
    engine::GameObject* cloud = pool.GetItem(CLOUD);
    pool.FreeItem(cloud);
    // Freeing twice must not queue the instance twice, or two later callers would share one
    // object.
    pool.FreeItem(cloud);
    EXPECT_EQ(pool.FreeCount(CLOUD), 1U);
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWhileFreeIsNotHandedOut)
{
    engine::GameObject* first = pool.GetItem(CLOUD);
    pool.FreeItem(first);
    // The instance is destroyed while it waits in the free queue, so GetItem has to pass over it
    // and supply a live one.
    world.Destroy(*first);
    engine::GameObject* next = pool.GetItem(CLOUD);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
}

}  // namespace
