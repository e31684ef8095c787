#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{
TEST(World, CreatesObjects)
{
    engine::World world;
    engine::GameObject& object = world.CreateObject("a");
    EXPECT_TRUE(object.ActiveInHierarchy());
}
}  // namespace
