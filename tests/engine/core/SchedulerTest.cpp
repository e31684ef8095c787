/*
 * Tests the coroutine scheduler by starting small routines on a host component and stepping the
 * world frame by frame. StartRoutine runs a routine up to its first wait, and later calls to Step
 * resume it when that wait is over. The routines report through pointers to counters, flags or a
 * shared trace, which the tests compare after a known number of frames. Covered are time bases,
 * nested routines and tasks, stopping, conditions, end of frame, exceptions and long chains that
 * never suspend.
 */
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// 60 steps make one second, so the waits below can be counted in frames.
constexpr float STEP = 1.0F / 60.0F;

class Host : public engine::Component
{
};

class SchedulerTest : public ::testing::Test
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
    // Initialised from world, which must therefore be declared above it.
    Host& host = world.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> trace;
};

// The coroutine frame keeps just the pointer, so the vector has to stay alive for as long as the
// routine can resume.
engine::Routine Record(std::vector<std::string>* trace)
{
    trace->push_back("first");
    co_await engine::NextFrame();
    trace->push_back("second");
}

TEST_F(SchedulerTest, StartingARoutineRunsItToItsFirstWait)
{
    host.StartRoutine(Record(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

engine::Routine EndsAtOnce(int* runs)
{
    ++*runs;
    co_return;
}

TEST_F(SchedulerTest, ARoutineWithoutWaitsEndsInsideTheStartCall)
{
    int runs = 0;
    const engine::RoutineHandle handle = host.StartRoutine(EndsAtOnce(&runs));
    EXPECT_EQ(runs, 1);
    // The handle stays usable after its routine has ended; it simply reports that nothing is
    // running.
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

enum class Base
{
    Scaled,
    Unscaled,
    Realtime
};

engine::Routine WaitOn(Base base, double seconds, bool* done)
{
    if (base == Base::Scaled)
    {
        co_await engine::WaitSeconds(seconds);
    }
    else if (base == Base::Unscaled)
    {
        co_await engine::WaitUnscaledSeconds(seconds);
    }
    else
    {
        co_await engine::WaitRealtimeSeconds(seconds);
    }
    *done = true;
}

struct TimeScaleCase
{
    std::string Name;
    Base Wait;
    float TimeScale;
    bool DoneAfterOneSecond;
};

void PrintTo(const TimeScaleCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TimeBaseTest : public SchedulerTest, public ::testing::WithParamInterface<TimeScaleCase>
{
};

TEST_P(TimeBaseTest, WaitsFollowTheirTimeBase)
{
    const TimeScaleCase& c = GetParam();
    bool done = false;
    world.GetClock().TimeScale = c.TimeScale;
    host.StartRoutine(WaitOn(c.Wait, 0.5, &done));
    // One second of steps against a wait of 0.5 s. At a scale of 0.25 just 0.25 s of scaled time
    // passes, so that wait is still pending.
    Step(60);
    EXPECT_EQ(done, c.DoneAfterOneSecond);
}

INSTANTIATE_TEST_SUITE_P(Scheduler,
                         TimeBaseTest,
                         ::testing::Values(TimeScaleCase{"ScaledRuns", Base::Scaled, 1.0F, true},
                                           TimeScaleCase{"ScaledFreezesAtZero", Base::Scaled, 0.0F, false},
                                           TimeScaleCase{"ScaledSlowAtQuarter", Base::Scaled, 0.25F, false},
                                           TimeScaleCase{"UnscaledGoesOnAtZero", Base::Unscaled, 0.0F, true},
                                           TimeScaleCase{"RealtimeGoesOnAtZero", Base::Realtime, 0.0F, true}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(SchedulerTest, ScaledWaitEndsInTheFirstFrameThatReachesIt)
{
    bool done = false;
    host.StartRoutine(WaitOn(Base::Scaled, 0.5, &done));
    // 29/60 s is about 0.483 s, short of 0.5 s; the 30th frame reaches it.
    Step(29);
    EXPECT_FALSE(done);
    Step(1);
    EXPECT_TRUE(done);
}

TEST_F(SchedulerTest, ZeroSecondWaitStillSuspendsUntilTheNextFrame)
{
    bool done = false;
    host.StartRoutine(WaitOn(Base::Scaled, 0.0, &done));
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);
}

engine::Routine Child(std::vector<std::string>* trace, int frames)
{
    trace->push_back("child start");
    for (int i = 0; i < frames; ++i)
    {
        co_await engine::NextFrame();
    }
    trace->push_back("child end");
}

// Reads the frame count after the child has ended, which shows whether resuming the parent cost an
// extra frame.
engine::Routine Parent(std::vector<std::string>* trace, int childFrames, const engine::Clock* clock)
{
    trace->push_back("parent start");
    co_await Child(trace, childFrames);
    trace->push_back("parent resumed at frame " + std::to_string(clock->FrameCount()));
}

TEST_F(SchedulerTest, AwaitingARoutineResumesInTheStepItEnds)
{
    host.StartRoutine(Parent(&trace, 2, &world.GetClock()));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    Step();
    // The child is now in the second of its two waits, so nothing new is in the trace.
    EXPECT_EQ(trace.size(), 2U);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end",
                                               "parent resumed at frame 2"}));
}

TEST_F(SchedulerTest, AwaitingARoutineThatEndsAtOnceGoesOnWithoutAFrame)
{
    // With no frames to wait for, parent and child both finish inside StartRoutine, so the clock
    // still stands at frame 0.
    host.StartRoutine(Parent(&trace, 0, &world.GetClock()));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end",
                                               "parent resumed at frame 0"}));
}

engine::Task<int> Answer(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await engine::NextFrame();
    }
    co_return 42;
}

engine::Routine ReadAnswer(int frames, int* out)
{
    const int value = co_await Answer(frames);
    *out = value;
}

TEST_F(SchedulerTest, TaskHandsItsResultToTheAwaiter)
{
    int now = 0;
    int later = 0;
    host.StartRoutine(ReadAnswer(0, &now));
    host.StartRoutine(ReadAnswer(3, &later));
    // Answer(0) never suspends, so its result is there before any step; the other one needs three.
    EXPECT_EQ(now, 42);
    Step(3);
    EXPECT_EQ(later, 42);
}

// Counts once at the start and once per frame after that, so n steps give n + 1 ticks.
engine::Routine Forever(int* ticks)
{
    while (true)
    {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(SchedulerTest, StopOneLeavesTheOthers)
{
    int a = 0;
    int b = 0;
    const auto first = host.StartRoutine(Forever(&a));
    host.StartRoutine(Forever(&b));
    host.StopRoutine(first);
    Step(3);
    // Just the tick from the start, as the stop came before the first step. The other routine has
    // 1 + 3 = 4.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
}

TEST_F(SchedulerTest, StopAllOnAnOwnerStopsItsRoutinesAndTheirChildren)
{
    int own = 0;
    int other = 0;
    Host& second = world.CreateObject("second").AddComponent<Host>();
    host.StartRoutine(Forever(&own));
    // The parent is suspended inside a child that needs 100 frames, so stopping the owner has to
    // end the child as well.
    host.StartRoutine(Parent(&trace, 100, &world.GetClock()));
    second.StartRoutine(Forever(&other));
    host.StopAllRoutines();
    Step(2);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(other, 3);
    // What remains is the routine of the second host; the stopped ones no longer count.
    EXPECT_EQ(world.Routines().Count(), 1U);
}

// An owner whose earlier routines all ended and were cleared away still has a later one stopped.
TEST_F(SchedulerTest, StopAllFindsARoutineStartedAfterTheOwnersEarlierOnesWereCleared)
{
    int runs = 0;
    int own = 0;
    int other = 0;
    Host& second = world.CreateObject("second").AddComponent<Host>();
    host.StartRoutine(EndsAtOnce(&runs));
    host.StartRoutine(Forever(&own));
    host.StopAllRoutines();
    // Gives the scheduler frames in which to clear away the stopped routines before new ones are
    // started on the same owners.
    Step(2);
    host.StopAllRoutines();
    second.StopAllRoutines();
    host.StartRoutine(Forever(&own));
    second.StartRoutine(Forever(&other));
    host.StopAllRoutines();
    Step(2);
    // One tick from each of the two routines started on this host, both stopped before a step
    // could add more.
    EXPECT_EQ(own, 2);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(world.Routines().Count(), 1U);
}

engine::Routine StopsItself(Host* host, int* after)
{
    // This runs while StartRoutine is still on the stack, so the routine must already belong to
    // the host for the stop to find it.
    host->StopAllRoutines();
    ++*after;  // the current step finishes; the routine ends at its next wait
    co_await engine::NextFrame();
    ++*after;
}

TEST_F(SchedulerTest, ARoutineStoppingItselfFinishesItsCurrentStepOnly)
{
    int after = 0;
    host.StartRoutine(StopsItself(&host, &after));
    Step(2);
    EXPECT_EQ(after, 1);
}

engine::Routine WaitEndOfFrame(std::vector<std::string>* trace)
{
    // The qualifier is needed: without it the name would mean this coroutine itself, which would
    // then await itself endlessly.
    co_await engine::WaitEndOfFrame();
    trace->push_back("end of frame");
}

TEST_F(SchedulerTest, EndOfFrameWaitResumesAfterTheDraw)
{
    host.StartRoutine(WaitEndOfFrame(&trace));
    // The callback stands in for drawing and runs inside the step, before the end-of-frame waits
    // resume.
    world.Step(STEP, STEP, [this]() { trace.push_back("draw"); });
    EXPECT_EQ(trace, (std::vector<std::string>{"draw", "end of frame"}));
}

engine::Routine WaitFlag(const bool* flag, bool* done)
{
    co_await engine::WaitUntil([flag]() { return *flag; });
    *done = true;
}

TEST_F(SchedulerTest, ConditionIsCheckedEachFrame)
{
    bool flag = true;
    bool done = false;
    host.StartRoutine(WaitFlag(&flag, &done));
    // A condition that already holds does not skip the wait; the first check comes with the next
    // step.
    EXPECT_FALSE(done);
    // Lowered again before that check, so the earlier true value goes unnoticed.
    flag = false;
    Step();
    EXPECT_FALSE(done);
    flag = true;
    Step();
    EXPECT_TRUE(done);
}

engine::Routine WaitOther(engine::RoutineHandle other, const engine::Clock* clock, std::int64_t* resumedAt)
{
    co_await engine::WaitRoutine(other);
    *resumedAt = clock->FrameCount();
}

TEST_F(SchedulerTest, WaitingOnAHandleResumesInTheFrameTheOtherEnds)
{
    std::int64_t resumedAt = -1;
    const auto other = host.StartRoutine(Child(&trace, 3));
    host.StartRoutine(WaitOther(other, &world.GetClock(), &resumedAt));
    Step(3);
    // The other routine ends in frame 3, and the waiting one goes on in that same frame rather
    // than in frame 4.
    EXPECT_EQ(resumedAt, 3);
}

engine::Routine Throws()
{
    // Puts the exception after a wait, so it is raised inside Step and not inside StartRoutine.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(SchedulerTest, AFailingRoutineIsLoggedAndEnds)
{
    engine::log::Capture capture;
    host.StartRoutine(Throws());
    Step();
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "boom"), 1);
    // The exception must not leave Step, and the failed routine is removed like one that ended
    // normally.
    EXPECT_EQ(world.Routines().Count(), 0U);
}

// Each level awaits the one below and just the last adds a leaf, so depth 2 makes three nested
// routines.
engine::Routine DeepChain(int depth, int* leaves)
{
    if (depth == 0)
    {
        ++*leaves;
        co_return;
    }
    co_await DeepChain(depth - 1, leaves);
}

engine::Routine ManySynchronousAwaits(int count, int* leaves)
{
    for (int i = 0; i < count; ++i)
    {
        co_await DeepChain(2, leaves);
    }
}

// All 100000 rounds, with three routines each, finish inside one StartRoutine call. If resuming an
// awaiter nested another native call each time, the stack would overflow long before the end.
TEST_F(SchedulerTest, ManySynchronouslyEndingAwaitsDoNotGrowTheStack)
{
    int leaves = 0;
    host.StartRoutine(ManySynchronousAwaits(100000, &leaves));
    EXPECT_EQ(leaves, 100000);
}

}  // namespace
