// The library's CRC-32 against zlib's on the same buffers.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "Game/core/zkchecksum.h"

namespace {

const std::vector<uint8_t>& Buffer(size_t n)
{
    static std::vector<uint8_t> buf;
    if (buf.size() < n) {
        buf.resize(n);
        uint32_t s = 77;
        for (auto& b : buf)
            b = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    }
    return buf;
}

template <class F>
double SecondsFor(F f, int reps)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ZkChecksum_Memory(benchmark::State& state)
{
    size_t n = size_t(state.range(0));
    const uint8_t* p = Buffer(n).data();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZkChecksum_Memory(p, uint32_t(n)));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));

    // Speed relative to zlib (above 1: faster), timed side by side.
    int reps = int(std::max<size_t>(1, (64u << 20) / n));
    double zk = SecondsFor([&] { benchmark::DoNotOptimize(ZkChecksum_Memory(p, uint32_t(n))); }, reps);
    double zl = SecondsFor([&] { benchmark::DoNotOptimize(crc32(0, p, uInt(n))); }, reps);
    state.counters["vs_zlib"] = zk > 0 ? zl / zk : 0;
}

void BM_Zlib_crc32(benchmark::State& state)
{
    size_t n = size_t(state.range(0));
    const uint8_t* p = Buffer(n).data();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, p, uInt(n)));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

BENCHMARK(BM_ZkChecksum_Memory)->Arg(64)->Arg(2048)->Arg(1 << 20);
BENCHMARK(BM_Zlib_crc32)->Arg(64)->Arg(2048)->Arg(1 << 20);

} // namespace
