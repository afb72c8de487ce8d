// The library's formatted print against the host's snprintf, one mixed format
// with the same arguments, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "Game/core/zksprintf.h"

namespace {

constexpr const char* kFormat = "Player %d: %s shot %x at %f";
constexpr int kRatioBatch = 2000;

struct Args {
    int number;
    const char* name;
    unsigned mask;
    double value;
};

const Args kArgs[4] = {
    {23, "Guard", 0x1F3Au, 3.14159},
    {-7, "Forward", 0xDEADBEEFu, -0.0625},
    {1450, "Center", 0x0u, 1234.5678},
    {0, "Bench", 0xABCu, 0.000123},
};

int RunLibrary(char* buffer, int size, int i)
{
    const Args& a = kArgs[i & 3];
    return ZkString_PrintfMax(buffer, size, kFormat, a.number, a.name, a.mask, a.value);
}

int RunHost(char* buffer, int size, int i)
{
    const Args& a = kArgs[i & 3];
    return std::snprintf(buffer, static_cast<size_t>(size), kFormat, a.number, a.name, a.mask, a.value);
}

template <int (*Run)(char*, int, int)>
void BM_Printf(benchmark::State& state)
{
    char buffer[128];
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Run(buffer, sizeof buffer, i++));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

template <int (*Run)(char*, int, int)>
double TimeBatch(char* buffer)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRatioBatch; i++) {
        benchmark::DoNotOptimize(Run(buffer, 128, i));
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Both in one loop, so that the ratio (library time / snprintf time) is taken
// under the same conditions.
void BM_PrintfRatio(benchmark::State& state)
{
    char buffer[128];
    double library = 0;
    double host = 0;
    for (auto _ : state) {
        library += TimeBatch<RunLibrary>(buffer);
        host += TimeBatch<RunHost>(buffer);
    }
    const double calls = static_cast<double>(state.iterations()) * kRatioBatch;
    state.counters["library_ns"] = library / calls;
    state.counters["snprintf_ns"] = host / calls;
    state.counters["ratio"] = host > 0 ? library / host : 0;
}

} // namespace

BENCHMARK(BM_Printf<RunLibrary>)->Name("BM_ZkString_PrintfMax");
BENCHMARK(BM_Printf<RunHost>)->Name("BM_snprintf");
BENCHMARK(BM_PrintfRatio);
