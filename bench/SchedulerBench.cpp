#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace
{

class Host : public engine::Component
{
};

engine::Routine WaitLoop(double seconds)
{
    while (true)
    {
        co_await engine::WaitSeconds(seconds);
    }
}

// One frame with 10,000 routines waiting on scaled seconds; a tenth of them wake each frame.
void BM_FrameWithWaitingRoutines(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < count; ++i)
    {
        host.StartRoutine(WaitLoop(0.1 + (i % 10) * (1.0 / 60.0)));
    }
    for (auto _ : state)
    {
        world.Step(1.0F / 60.0F, 1.0F / 60.0F);
    }
    // Seconds per routine per frame (printed with an SI prefix, e.g. "19n" = 19 ns).
    state.counters["per_routine_frame"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
