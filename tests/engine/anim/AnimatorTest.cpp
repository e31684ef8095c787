/*
 * Feeds time to an animator, by hand and through a world, and checks which clip it picks, which
 * sprite it shows and which events it raises. The fixture builds one object with a sprite
 * renderer, three parameters and three clips, and collects raised event names in a list. The tests
 * set a bool, advance the time, then read the clip, the sprite or the list.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        engine::GameObject& object = world.CreateObject("walker");
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        animator = &object.AddComponent<engine::Animator>();
        animator->Parameters = {{"Run", engine::AnimatorParameterType::Bool},
                                {"Cut", engine::AnimatorParameterType::Bool},
                                {"SpeedX", engine::AnimatorParameterType::Float}};
        engine::AnimationClip cut;
        cut.Name = "cut";
        cut.When = "Cut";
        cut.Frames = {"cut01", "cut02"};
        // Two frames at 4 a second make a clip of 0.5 s, with its event halfway through at 0.25 s.
        cut.FrameRate = 4.0F;
        cut.Events = {{0.25F, "OnCutAnimationEvent"}};
        engine::AnimationClip run;
        run.Name = "run";
        run.When = "Run";
        run.Frames = {"run01", "run02", "run03"};
        engine::AnimationClip idle;
        idle.Name = "idle";
        idle.Frames = {"idle01"};
        // The order is the priority: cut comes before run, and idle, which has no condition, is
        // the default at the end.
        animator->Clips = {cut, run, idle};
        animator->OnAnimationEvent.Add([this](std::string_view name) { events.emplace_back(name); });
    }

    engine::World world;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ParametersAreFoundByNameAndTypeAndUnknownOnesAreIgnored)
{
    EXPECT_TRUE(animator->HasBool("Run"));
    // SpeedX exists but is a Float, so a lookup for a Bool must not find it.
    EXPECT_FALSE(animator->HasBool("SpeedX"));
    EXPECT_TRUE(animator->HasParameterOfType("SpeedX", engine::AnimatorParameterType::Float));
    EXPECT_FALSE(animator->HasBool("Happy"));
    animator->SetBool("Happy", true);
    // Setting an unknown name must not create the parameter.
    EXPECT_FALSE(animator->GetBool("Happy"));
    animator->SetFloat("SpeedX", -1.0F);
    EXPECT_FLOAT_EQ(animator->GetFloat("SpeedX"), -1.0F);
}

TEST_F(AnimatorTest, TheFirstClipWhoseBoolIsOnPlaysElseTheDefault)
{
    animator->Advance(0.0F);
    EXPECT_EQ(animator->CurrentClip()->Name, "idle");
    animator->SetBool("Run", true);
    // Twelve frames a second by default: 0.1 s in shows the second frame.
    animator->Advance(0.1F);
    EXPECT_EQ(animator->CurrentClip()->Name, "run");
    EXPECT_EQ(renderer->CurrentSprite().Name, "run02");
    animator->SetBool("Cut", true);
    animator->Advance(0.0F);
    // Run is still on, so cut wins by its place in the list, and the new clip starts from its
    // first frame.
    EXPECT_EQ(animator->CurrentClip()->Name, "cut");
    EXPECT_EQ(renderer->CurrentSprite().Name, "cut01");
}

TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTimeAlsoAcrossTheLoop)
{
    animator->SetBool("Cut", true);
    animator->Advance(0.0F);
    animator->Advance(0.2F);
    EXPECT_TRUE(events.empty());
    // The total is now 0.25 s, so reaching the event's time exactly is enough to fire it.
    animator->Advance(0.05F);
    EXPECT_EQ(events.size(), 1U);
    // The clip lasts 0.5 s: a step of 1 s passes the event twice more.
    animator->Advance(1.0F);
    // Going from 0.25 s to 1.25 s passes the event at 0.75 and 1.25, and 1.25 wraps to 0.25 in the
    // clip.
    EXPECT_EQ(events.size(), 3U);
    EXPECT_NEAR(animator->ClipTime(), 0.25F, 1e-5F);
}

TEST_F(AnimatorTest, TheWorldStepsTheAnimatorOnTheScaledClock)
{
    animator->SetBool("Cut", true);
    // Thirty frames make 0.5 s: past the event at 0.25 s, short of its next turn at 0.75 s.
    for (int i = 0; i < 30; ++i)
    {
        world.Step(1.0F / 60.0F, 1.0F / 60.0F);
    }
    EXPECT_EQ(events.size(), 1U);
}

}  // namespace
