// The EE's data cache. Host memory is coherent between the processor and
// DMA, so write-backs and invalidations change nothing; they are counted, so
// that the game's cache maintenance can be checked.
#pragma once

#include <atomic>
#include <cstdint>

// The kernel call: 0 writes back the whole data cache, 1 invalidates it.
void FlushCache(int operation);

namespace ee_cache_detail {

// Cache maintenance is the EE thread's alone, so a count is read and written
// back rather than incremented with a locked instruction: the game walks
// buffers line by line (a 1 MiB read is 16,384 lines), and a locked add per
// line cost more than the copy of the data itself.
struct Count {
    std::atomic<uint64_t> n{0};
    void Add() { n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    uint64_t Get() const { return n.load(std::memory_order_relaxed); }
};

inline Count g_writeBacks;
inline Count g_invalidates;

} // namespace ee_cache_detail

// One 64-byte line, by address: write back (and invalidate), or invalidate.
// Inline, as the line walks call them for every line.
inline void Ee_WriteBackCacheLine(const void*, bool invalidate)
{
    ee_cache_detail::g_writeBacks.Add();
    if (invalidate)
        ee_cache_detail::g_invalidates.Add();
}

inline void Ee_InvalidateCacheLine(const void*) { ee_cache_detail::g_invalidates.Add(); }

// The SYNC instruction: the EE's earlier accesses are visible before later
// ones, ahead of a device reading memory. The host's devices take what the EE
// wrote through their hand-over's lock or atomic flag (release and acquire),
// so SYNC needs only keep the compiler and processor from moving accesses
// across it for that hand-over; a full store-load fence at every line of a
// cache walk only stalled the EE.
inline void Ee_Sync() { std::atomic_thread_fence(std::memory_order_acq_rel); }

struct EeCacheCounts {
    uint64_t flushes;        // FlushCache calls
    uint64_t writeBacks;     // lines written back
    uint64_t invalidates;    // lines invalidated (with or without write-back)
};
EeCacheCounts Ee_GetCacheCounts();
