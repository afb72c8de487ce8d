// Reading the clock and timing one profiler section: the frame loop and the
// simulation open and close some twenty-five sections a frame, so one must
// stay cheap. The time base's full read (the timer's registers and their
// interrupt delivery) against the section read; a section's start and stop.
#include <benchmark/benchmark.h>

#include "Game/core/zkprofiler.h"
#include "Game/core/zktime.h"

namespace {

void BM_ZkTimeGetTicks(benchmark::State& state)
{
    ZkTime_Init();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZkTime_GetTicks());
}
BENCHMARK(BM_ZkTimeGetTicks);

ZkProfiler s_profiler; // static: its font field holds a 4-byte address

void BM_ZkProfilerSection(benchmark::State& state)
{
    ZkTime_Init();
    ZkProfiler_Init(&s_profiler, nullptr);
    for (auto _ : state) {
        ZkProfiler_BeginFrame(&s_profiler);
        ZkProfiler_Stop(&s_profiler, ZkProfiler_Start(&s_profiler, "Update", 0x8000ff00u));
    }
    benchmark::DoNotOptimize(s_profiler.timers[0].peak);
}
BENCHMARK(BM_ZkProfilerSection);

} // namespace
