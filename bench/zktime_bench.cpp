// Reading the clock: the profiler reads it twice per section, many times a
// frame, so one read must stay cheap (two counter reads and the double read).
#include <benchmark/benchmark.h>

#include "Game/core/zktime.h"

namespace {

void BM_ZkTimeGetTicks(benchmark::State& state)
{
    ZkTime_Init();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZkTime_GetTicks());
}
BENCHMARK(BM_ZkTimeGetTicks);

} // namespace
