// ZkHeap against the C library's allocator, interleaved on the same patterns
// of allocations and frees: small blocks (16 to 256 bytes) churned at random,
// allocated in a batch and freed in order or in reverse, one fixed size, and a
// mix with some large blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/core/zkheap.h"
#include "bench_util.h"

namespace {

constexpr uint32_t kSlots = 1024;
constexpr uint32_t kOps = 8192;

alignas(128) uint8_t s_benchHeapBuf[16u << 20];
ZkHeap s_benchHeap;

enum Pattern { kChurn, kBatchFifo, kBatchLifo, kFixed64, kMixed, kPatternCount };
const char* const kPatternNames[] = {"churn 16-256", "batch, freed in order", "batch, freed in reverse",
                                     "churn 64", "mixed with large"};

// One step: the slot it touches and, when the slot is empty, the size to
// allocate there (a full slot is freed).
struct Op {
    uint16_t slot;
    uint32_t size;
};

std::vector<Op> MakeOps(Pattern p)
{
    std::vector<Op> v;
    uint32_t state = 2024;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    auto small = [&] { return 16 + (next() >> 8) % 241; };
    switch (p) {
    case kChurn:
    case kFixed64:
        for (uint32_t i = 0; i < kOps; ++i)
            v.push_back({uint16_t((next() >> 8) % 256), p == kFixed64 ? 64u : small()});
        break;
    case kBatchFifo:
    case kBatchLifo:
        for (uint32_t i = 0; i < kSlots; ++i)
            v.push_back({uint16_t(i), small()});
        for (uint32_t i = 0; i < kSlots; ++i)
            v.push_back({uint16_t(p == kBatchFifo ? i : kSlots - 1 - i), 0});
        break;
    case kMixed:
        for (uint32_t i = 0; i < kOps; ++i) {
            uint32_t r = next();
            uint32_t size = (r >> 28) < 12 ? 16 + (next() >> 8) % 512 : 1024 + (next() >> 8) % 32768;
            v.push_back({uint16_t((r >> 8) % 256), size});
        }
        break;
    default:
        break;
    }
    return v;
}

const std::vector<Op>& Ops(Pattern p)
{
    static std::vector<Op> ops[kPatternCount];
    if (ops[p].empty())
        ops[p] = MakeOps(p);
    return ops[p];
}

struct ZkHeapApi {
    static void* Alloc(uint32_t n) { return ZkHeap_Alloc(&s_benchHeap, n); }
    static void Free(void* p) { ZkHeap_Free(p); }
};

struct MallocApi {
    static void* Alloc(uint32_t n) { return std::malloc(n); }
    static void Free(void* p) { std::free(p); }
};

template <class Api>
void Run(const std::vector<Op>& ops)
{
    static void* slots[kSlots];
    for (const Op& op : ops) {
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
    for (void*& s : slots)
        if (s) {
            Api::Free(s);
            s = nullptr;
        }
}

void BM_ZkHeap_VsMalloc(benchmark::State& state)
{
    const Pattern p = Pattern(state.range(0));
    const std::vector<Op>& ops = Ops(p);
    ZkHeap_Create(&s_benchHeap, s_benchHeapBuf, sizeof(s_benchHeapBuf));
    bench::Interleave(
        state, 1, [&](int) { Run<ZkHeapApi>(ops); }, [&](int) { Run<MallocApi>(ops); });
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(ops.size()) * 2);
    state.SetLabel(kPatternNames[p]);
}
BENCHMARK(BM_ZkHeap_VsMalloc)->ArgName("pattern")->DenseRange(0, kPatternCount - 1);

} // namespace
