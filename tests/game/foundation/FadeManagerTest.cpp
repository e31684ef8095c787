/*
 * Tests the fades of a full-screen overlay by its alpha and by whether its object is active. The
 * fixture runs each fade inside a routine owned by a separate caller component, and that routine
 * sets a flag once the fade is over. Tests then step the world and compare the flag, the alpha and
 * the visibility. The speed is in alpha per second, so a fade at speed 2 takes half a second.
 */
#include "game/foundation/FadeManager.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using game::foundation::FadeManager;

constexpr float STEP = 1.0F / 60.0F;

// Owns the fade it is given and raises the flag only after the fade has ended; the flag must
// outlive the routine.
engine::Routine RunTo(engine::Routine fade, bool* done)
{
    co_await std::move(fade);
    *done = true;
}

engine::Routine Forever()
{
    while (true)
    {
        co_await engine::NextFrame();
    }
}

// A scene with its black overlay, the fade driven from another component's routine as callers
// do; one frame has passed, so the unscaled frame time is the step.
class FadeManagerTest : public testing::Test
{
protected:
    FadeManagerTest()
    {
        // The image is wired before the component joins the scene object, and the raw pointer is
        // taken before ownership moves away.
        auto manager = std::make_unique<FadeManager>();
        manager->fadeImage.Set(&image);
        fade = manager.get();
        root.AddComponent(std::move(manager));
        Step();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    void Start(engine::Routine routine)
    {
        // The tests look at the overlay right after this call, so the routine must run to its
        // first wait inside it.
        static_cast<void>(world.Routines().Start(&caller, RunTo(std::move(routine), &done)));
    }

    // Tells whether the object is active, not whether it can be seen: after ForceFadeOut it is
    // true at alpha 0.
    [[nodiscard]] bool Shown() const { return image.gameObject().ActiveSelf(); }

    engine::World world;
    engine::GameObject& root = world.CreateObject("Scene");
    engine::Image& image = world.CreateObject("Fade", &root.transform()).AddComponent<engine::Image>();
    engine::Component& caller = world.CreateObject("Caller").AddComponent<engine::Component>();
    FadeManager* fade = nullptr;
    bool done = false;
};

TEST_F(FadeManagerTest, TheOverlayStartsHiddenAndTheForcedStatesShowIt)
{
    EXPECT_FALSE(Shown());
    fade->ForceFadeIn();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(image.Tint.A, 1.0F);
    fade->ForceFadeOut();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(image.Tint.A, 0.0F);
}

TEST_F(FadeManagerTest, FadeOutHidesTheOverlayAfterHalfASecondOfUnscaledTimeWhilePaused)
{
    world.GetClock().TimeScale = 0.0F;
    Start(fade->FadeOut(2.0F));
    EXPECT_TRUE(Shown());
    EXPECT_LT(image.Tint.A, 1.0F);  // the first step already takes its share
    // Each step takes 2/60 of the alpha. With the one taken at the start this makes 29 of 30, so a
    // last thirtieth remains.
    Step(28);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(done);
    Step(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(image.Tint.A, 0.0F);
    EXPECT_TRUE(done);
}

TEST_F(FadeManagerTest, FadeInEndsOpaqueAndStaysShown)
{
    Start(fade->FadeIn(3.0F));
    EXPECT_GT(image.Tint.A, 0.0F);
    Step(21);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(image.Tint.A, 1.0F);
}

TEST_F(FadeManagerTest, AFadeStopsTheRoutinesOfTheManagerButNotTheOneRunningIt)
{
    const engine::RoutineHandle own = fade->StartRoutine(Forever());
    Start(fade->FadeIn(2.0F));
    // No step lies between, so the manager's own routines stop as soon as the fade begins. The
    // fade survives because it belongs to the caller.
    EXPECT_FALSE(world.Routines().IsRunning(own));
    Step(40);
    EXPECT_TRUE(done);
}

TEST_F(FadeManagerTest, ASpeedThatNeverArrivesEndsAtOnceInTheEndState)
{
    Start(fade->FadeIn(0.0F));
    EXPECT_TRUE(done);
    EXPECT_EQ(image.Tint.A, 1.0F);
    // RunTo only ever sets the flag, so it is cleared before the second fade.
    done = false;
    Start(fade->FadeOut(-1.0F));
    EXPECT_TRUE(done);
    EXPECT_FALSE(Shown());
}

TEST(FadeManager, WithoutAnOverlayTheFadesEndAtOnce)
{
    engine::World world;
    FadeManager& fade = world.CreateObject("Scene").AddComponent<FadeManager>();
    engine::Component& caller = world.CreateObject("Caller").AddComponent<engine::Component>();
    bool done = false;
    static_cast<void>(world.Routines().Start(&caller, RunTo(fade.FadeIn(2.0F), &done)));
    EXPECT_TRUE(done);
    fade.ForceFadeIn();  // nothing to show, nothing fails
}

}  // namespace
