/*
 * Checks that vectors multiply per axis: 2 * 4 = 8, -3 * 0.5 = -1.5.
 */
#include "game/hud/Utils.h"

#include <gtest/gtest.h>

namespace
{

using engine::Vec2;
using game::hud::Utils;

TEST(Utils, MultipliesComponentByComponent)
{
    EXPECT_EQ(Utils::MultiplyVectors({2.0F, -3.0F}, {4.0F, 0.5F}), (Vec2{8.0F, -1.5F}));
}

}  // namespace
