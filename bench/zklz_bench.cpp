// Decoder throughput on blocks made by the tools' encoder (bytes are output).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Game/core/zklz.h"
#include "lib/zklz_encode.h"

namespace {

struct Sample {
    std::vector<uint8_t> data;
    std::vector<uint8_t> block;
};

// 0: text-like words, 1: records of small integers and zeros, 2: noise.
const Sample& GetSample(int kind)
{
    static Sample samples[3];
    Sample& s = samples[kind];
    if (s.data.empty()) {
        constexpr size_t kSize = 1u << 20;
        static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
        uint32_t seed = 5;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        s.data.resize(kSize);
        size_t i = 0;
        while (i < kSize) {
            if (kind == 0) {
                for (const char* w = kWords[(next() >> 16) % 7]; *w && i < kSize; ++w)
                    s.data[i++] = uint8_t(*w);
            } else if (kind == 1) {
                s.data[i] = (i % 16 < 4) ? uint8_t(i / 16) : (i % 16 == 8 ? uint8_t(next() >> 29) : 0);
                ++i;
            } else {
                s.data[i++] = uint8_t(next() >> 24);
            }
        }
        s.block = ZkLzEncode_Pack(s.data.data(), s.data.size());
    }
    return s;
}

void BM_ZkLz_DecompressBounded(benchmark::State& state)
{
    const Sample& s = GetSample(int(state.range(0)));
    std::vector<uint8_t> out(s.data.size());
    for (auto _ : state) {
        int32_t n = ZkLz_DecompressBounded(s.block.data(), uint32_t(s.block.size()), out.data(),
                                           uint32_t(out.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.data.size()));
    // Output megabytes (10^6 bytes) per second of CPU time.
    state.counters["MB_per_s"] = benchmark::Counter(double(state.iterations()) * double(s.data.size()) / 1e6,
                                                    benchmark::Counter::kIsRate);
    state.counters["packed_ratio"] = double(s.block.size()) / double(s.data.size());
    state.SetLabel(state.range(0) == 0 ? "words" : state.range(0) == 1 ? "records" : "noise");
}

BENCHMARK(BM_ZkLz_DecompressBounded)->Arg(0)->Arg(1)->Arg(2);

} // namespace
