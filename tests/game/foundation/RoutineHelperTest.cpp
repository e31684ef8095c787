/*
 * Checks that a one-second wait started on RoutineHelper survives a scene load and ends on the
 * sixtieth step.
 */
#include "game/foundation/RoutineHelper.h"

#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

engine::Routine WaitASecond(bool* done)
{
    co_await engine::WaitSeconds(1.0);
    *done = true;
}

TEST(RoutineHelper, AWaitStartedOnItGoesOnThroughASceneChange)
{
    engine::World world;
    world.RegisterScene(1, "Next", {});
    bool done = false;
    game::foundation::RoutineHelper::I().StartRoutine(WaitASecond(&done));
    world.LoadScene(1);
    // 59 steps of 1/60 s come to about 0.98 s, just short of the wait.
    for (int frame = 0; frame < 59; ++frame)
    {
        world.Step(STEP, STEP);
    }
    EXPECT_FALSE(done);
    world.Step(STEP, STEP);
    EXPECT_TRUE(done);
}

}  // namespace
