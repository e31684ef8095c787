/*
 * Checks how CoroutineWithData runs a yielding routine on an owner component and keeps its latest
 * value. Requests are built over small target routines, the world is stepped in frames of a
 * sixtieth of a second, and the result and the running state are read between steps. One test
 * waits on the request from a second routine, which records the value and the frame it resumed in.
 */
#include "game/foundation/CoroutineWithData.h"

#include "engine/core/World.h"
#include "engine/core/YieldRoutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

using game::foundation::CoroutineWithData;

class Host final : public engine::Component
{
};

// Yields a first guess at once, waits, then yields the list it settles on and ends.
engine::YieldRoutine<std::vector<std::string>> PickCrew(double seconds)
{
    std::vector<std::string> crew(1, "draft");
    co_yield crew;
    co_await engine::WaitSeconds(seconds);
    crew.assign({"jason", "worker"});
    co_yield crew;
}

engine::YieldRoutine<int> EndsWithoutYielding()
{
    // Without this statement the body would be a plain function that returns nothing; with it the
    // routine ends before any yield.
    co_return;
}

struct Outcome
{
    std::optional<std::vector<std::string>> Crew;
    std::int64_t Frame = -1;
};

// As the dispatcher does: start the request, wait for its routine, read the last value.
engine::Routine Dispatch(Host* host, Outcome* out, const engine::Clock* clock)
{
    // The pointer lives in this routine's frame, so the request outlasts the wait and its result
    // can still be read afterwards.
    const auto request = std::make_shared<CoroutineWithData<std::vector<std::string>>>(*host, PickCrew(0.5));
    co_await engine::WaitRoutine(request->coroutine());
    out->Crew = request->result();
    out->Frame = clock->FrameCount();
}

class CoroutineWithDataTest : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    engine::World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(CoroutineWithDataTest, KeepsTheLatestYieldWhileTheTargetRuns)
{
    CoroutineWithData<std::vector<std::string>> request(host, PickCrew(0.5));
    // No step has run yet, so the target must reach its first yield inside the constructor.
    ASSERT_TRUE(request.result().has_value());
    EXPECT_EQ(*request.result(), std::vector<std::string>{"draft"});
    // 40 steps are about 0.67 s, enough to pass the 0.5 s wait.
    Step(40);
    EXPECT_EQ(*request.result(), (std::vector<std::string>{"jason", "worker"}));
    EXPECT_FALSE(world.Routines().IsRunning(request.coroutine()));
}

TEST_F(CoroutineWithDataTest, AWaiterResumesInTheStepTheTargetEndsAndReadsItsLastYield)
{
    Outcome outcome;
    host.StartRoutine(Dispatch(&host, &outcome, &world.GetClock()));
    // A frame for the first yield, 30 frames of waiting, one for the frame the last value waits.
    Step(31);
    EXPECT_FALSE(outcome.Crew.has_value());
    Step();
    ASSERT_TRUE(outcome.Crew.has_value());
    EXPECT_EQ(*outcome.Crew, (std::vector<std::string>{"jason", "worker"}));
    EXPECT_EQ(outcome.Frame, 32);
}

TEST_F(CoroutineWithDataTest, ATargetThatNeverYieldsEndsAtOnceWithoutAResult)
{
    CoroutineWithData<int> request(host, EndsWithoutYielding());
    EXPECT_FALSE(request.result().has_value());
    EXPECT_FALSE(world.Routines().IsRunning(request.coroutine()));
}

TEST_F(CoroutineWithDataTest, StopsWithItsOwner)
{
    CoroutineWithData<std::vector<std::string>> request(host, PickCrew(0.5));
    world.Destroy(host.gameObject());
    Step(40);
    // The 40 steps would have brought the second list, as in the first test; the value kept before
    // the owner went stays readable.
    EXPECT_EQ(*request.result(), std::vector<std::string>{"draft"});
}

}  // namespace
