// ZkHeap against the C library's allocator on one mixed pattern of
// allocations and frees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/core/zkheap.h"

namespace {

constexpr uint32_t kSlots = 256;
constexpr uint32_t kOps = 8192;

alignas(128) uint8_t s_benchHeapBuf[16u << 20];
ZkHeap s_benchHeap;

// One step: the slot it touches and, when the slot is empty, the size to
// allocate there (a full slot is freed). Mostly small sizes, some large.
struct Op {
    uint16_t slot;
    uint32_t size;
};

const std::vector<Op>& Pattern()
{
    static const std::vector<Op> ops = [] {
        std::vector<Op> v;
        v.reserve(kOps);
        uint32_t state = 2024;
        auto next = [&state] { return state = state * 1664525u + 1013904223u; };
        for (uint32_t i = 0; i < kOps; ++i) {
            uint32_t r = next();
            uint32_t size = (r >> 28) < 12 ? 16 + (next() >> 8) % 512 : 1024 + (next() >> 8) % 32768;
            v.push_back({static_cast<uint16_t>((r >> 8) % kSlots), size});
        }
        return v;
    }();
    return ops;
}

struct ZkHeapApi {
    static void Reset() { ZkHeap_Create(&s_benchHeap, s_benchHeapBuf, sizeof(s_benchHeapBuf)); }
    static void* Alloc(uint32_t n) { return ZkHeap_Alloc(&s_benchHeap, n); }
    static void Free(void* p) { ZkHeap_Free(p); }
};

struct MallocApi {
    static void Reset() {}
    static void* Alloc(uint32_t n) { return std::malloc(n); }
    static void Free(void* p) { std::free(p); }
};

template <class Api>
void RunPattern()
{
    void* slots[kSlots] = {};
    for (const Op& op : Pattern()) {
        void*& s = slots[op.slot];
        if (s) {
            Api::Free(s);
            s = nullptr;
        } else {
            s = Api::Alloc(op.size);
            if (s)
                *static_cast<volatile uint8_t*>(s) = 1;
        }
        benchmark::DoNotOptimize(s);
    }
    for (void* s : slots)
        if (s)
            Api::Free(s);
}

template <class Api>
void BM_Pattern(benchmark::State& state)
{
    Api::Reset();
    for (auto _ : state)
        RunPattern<Api>();
    state.SetItemsProcessed(int64_t(state.iterations()) * kOps);
}

// Times both allocators on alternating runs and reports heap time / malloc time.
void BM_ZkHeapOverMallocRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ZkHeapApi::Reset();
    double heapSeconds = 0, mallocSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        RunPattern<ZkHeapApi>();
        auto t1 = Clock::now();
        RunPattern<MallocApi>();
        auto t2 = Clock::now();
        heapSeconds += std::chrono::duration<double>(t1 - t0).count();
        mallocSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["heap_over_malloc"] = mallocSeconds > 0 ? heapSeconds / mallocSeconds : 0;
}

} // namespace

BENCHMARK_TEMPLATE(BM_Pattern, ZkHeapApi)->Name("ZkHeap_AllocFree_Mixed");
BENCHMARK_TEMPLATE(BM_Pattern, MallocApi)->Name("Malloc_AllocFree_Mixed");
BENCHMARK(BM_ZkHeapOverMallocRatio);
