/*
 * Checks how a particle system emits, moves, expires and draws its particles. Each case takes a
 * quiet system from Make, sets the few fields it is about, and starts it with Play. Time then
 * advances either through Simulate, which drives one system directly, or through World::Step,
 * which goes through the game clock and its time scale.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace
{
class ParticleSystemTest : public testing::Test
{
protected:
    // A system that is started by hand, emits straight up and never loops.
    engine::ParticleSystem& Make()
    {
        // Built in one piece so that PlayOnAwake is already off when the component awakes.
        engine::GameObject& object = world.BeginBuild("fx");
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.PlayOnAwake = false;
        system.Looping = false;
        system.ShapeAngle = 0.0F;
        // With no steady emission, particles come only from a burst unless a case sets a rate.
        system.EmissionRate = 0.0F;
        world.EndBuild(object);
        return system;
    }

    engine::World world;
};

TEST_F(ParticleSystemTest, BurstFliesAtItsSpeedAndDiesAfterItsLifetime)
{
    auto& system = Make();
    system.BurstCount = 5;
    system.StartSpeed = 2.0F;
    system.StartLifetime = 1.0F;
    system.Duration = 0.5F;
    system.Play();
    system.Simulate(0.5F);
    ASSERT_EQ(system.ParticleCount(), 5);
    for (const auto& p : system.Particles())
    {
        EXPECT_NEAR(p.Position.X, 0.0F, 1e-4);
        // Born in the first step, so it has flown all but that step.
        EXPECT_NEAR(p.Position.Y, 2.0F * (0.5F - 1.0F / 30.0F), 1e-3);
        // With steps of 1/30 s the age is 0.5 - 0.0333 = 0.4667 s, which leaves 0.5333 s of life
        // and a height of 0.9333.
        EXPECT_NEAR(p.RemainingLifetime, 1.0F - (0.5F - 1.0F / 30.0F), 1e-4);
        EXPECT_FLOAT_EQ(p.StartLifetime, 1.0F);
    }
    // Brings the age to about 1.067 s, past the lifetime of 1.
    system.Simulate(0.6F);
    EXPECT_EQ(system.ParticleCount(), 0);
    // Emission ended at 0.5 s and no particle is left; both are needed for the system to count as
    // finished.
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheCapAndStopsAfterItsDuration)
{
    auto& system = Make();
    system.EmissionRate = 10.0F;
    // Longer than the whole case, so no particle expires and the count equals the number emitted.
    system.StartLifetime = 100.0F;
    system.Duration = 2.0F;
    system.Play();
    system.Simulate(1.0F);
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
    // Six seconds are simulated in all, but emission stops at 2: 10 * 2 = 20, give or take one for
    // rounding in the steps.
    system.Simulate(5.0F);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_NEAR(system.ParticleCount(), 20, 1);
    system.MaxParticles = 5;
    // Removes the 20 old particles, which would otherwise already be over the new cap.
    system.Clear();
    system.Play();
    system.Simulate(2.0F);
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared)
{
    auto& system = Make();
    system.BurstCount = 3;
    // A looping system does not end by itself, so it is Stop that makes IsPlaying false.
    system.Looping = true;
    system.Play();
    system.Simulate(0.1F);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(system.ParticleCount(), 3);
    system.Play();
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectWorldParticlesStay)
{
    auto& local = Make();
    local.BurstCount = 1;
    // Without speed, a difference in position can come only from moving the object.
    local.StartSpeed = 0.0F;
    local.Play();
    local.Simulate(0.1F);
    auto& worldSpace = Make();
    worldSpace.Space = engine::SimulationSpace::World;
    worldSpace.BurstCount = 1;
    worldSpace.StartSpeed = 0.0F;
    worldSpace.Play();
    worldSpace.Simulate(0.1F);
    // Both objects move after their particle is born. A local particle is placed by the transform
    // as it is now, a world one stays where it was emitted.
    local.transform().LocalPosition = {5.0F, 0.0F};
    worldSpace.transform().LocalPosition = {5.0F, 0.0F};
    EXPECT_FLOAT_EQ(local.WorldPosition(local.Particles()[0]).X, 5.0F);
    EXPECT_FLOAT_EQ(worldSpace.WorldPosition(worldSpace.Particles()[0]).X, 0.0F);
}

TEST_F(ParticleSystemTest, StepsOnGameTimeAndPaintsEachParticle)
{
    engine::NullRenderer renderer;
    renderer.SetRecording(true);
    world.Provide<engine::Renderer>(&renderer);
    world.CreateObject("camera").AddComponent<engine::Camera>();
    auto& system = Make();
    system.BurstCount = 4;
    system.StartLifetime = 0.5F;
    system.StartColor = {1.0F, 0.0F, 0.0F, 1.0F};
    system.Play();
    world.Step(0.1F, 0.1F);
    EXPECT_EQ(system.ParticleCount(), 4);
    engine::DrawFrame(world, renderer);
    // One draw call for each particle; the camera adds none.
    EXPECT_EQ(renderer.Calls().size(), 4U);
    EXPECT_EQ(renderer.Calls()[0].Tint, system.StartColor);
    world.GetClock().TimeScale = 0.0F;
    // A full second is twice the lifetime, yet at time scale 0 no particle ages.
    world.Step(1.0F, 1.0F);
    EXPECT_EQ(system.ParticleCount(), 4);
    world.GetClock().TimeScale = 1.0F;
    // Six steps of 0.1 s take every particle past its 0.5 s lifetime.
    for (int i = 0; i < 6; ++i)
    {
        world.Step(0.1F, 0.1F);
    }
    EXPECT_EQ(system.ParticleCount(), 0);
}
}  // namespace
