// The library's CRC-32 against zlib's, interleaved on the same buffers: sizes
// from a name to a package, buffers that start on an 8-byte boundary and one
// byte after it, and random bytes against zeros.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "Game/core/zkchecksum.h"
#include "bench_util.h"

namespace {

constexpr size_t kMaxSize = 1u << 20;

// Random bytes (pattern 0) or zeros (pattern 1), with room for an offset.
const uint8_t* Buffer(int pattern)
{
    static std::vector<uint8_t> buffers[2];
    std::vector<uint8_t>& buf = buffers[pattern];
    if (buf.empty()) {
        buf.assign(kMaxSize + 64, 0);
        uint32_t s = 77;
        if (pattern == 0)
            for (auto& b : buf)
                b = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    }
    // 64-byte aligned start inside the vector.
    uintptr_t p = reinterpret_cast<uintptr_t>(buf.data());
    return buf.data() + ((64 - p % 64) % 64);
}

void BM_Crc32_VsZlib(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    const int offset = int(state.range(1));
    const int pattern = int(state.range(2));
    const uint8_t* p = Buffer(pattern) + offset;
    const int batch = int(std::max<size_t>(1, (256u << 10) / n));
    bench::Interleave(
        state, batch, [&](int) { benchmark::DoNotOptimize(ZkChecksum_Memory(p, uint32_t(n))); },
        [&](int) { benchmark::DoNotOptimize(crc32(0, p, uInt(n))); }, double(n));
    state.SetBytesProcessed(int64_t(state.iterations()) * batch * 2 * int64_t(n));
    state.SetLabel(pattern ? "zeros" : "random");
}

void CrcArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "offset", "zeros"});
    for (int64_t size : {8, 16, 64, 256, 1024, 2048, 4096, 65536, 1 << 20})
        for (int64_t offset : {0, 1})
            b->Args({size, offset, 0});
    for (int64_t size : {64, 2048, 1 << 20})
        b->Args({size, 0, 1});
}

BENCHMARK(BM_Crc32_VsZlib)->Apply(CrcArgs);

} // namespace
