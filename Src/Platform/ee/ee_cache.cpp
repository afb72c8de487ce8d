#include "Platform/ee/ee_cache.h"

#include <atomic>

namespace {

// Cache maintenance is the EE thread's alone, so a count is read and written
// back rather than incremented with a locked instruction: the game walks
// buffers line by line (a 1 MiB read is 16,384 lines), and a locked add per
// line cost more than the copy of the data itself.
struct Count {
    std::atomic<uint64_t> n{0};
    void Add() { n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    uint64_t Get() const { return n.load(std::memory_order_relaxed); }
};

Count s_flushes;
Count s_writeBacks;
Count s_invalidates;

} // namespace

void FlushCache(int) { s_flushes.Add(); }

void Ee_WriteBackCacheLine(const void*, bool invalidate)
{
    s_writeBacks.Add();
    if (invalidate)
        s_invalidates.Add();
}

void Ee_InvalidateCacheLine(const void*) { s_invalidates.Add(); }

// SYNC makes the EE's earlier accesses visible before later ones, ahead of a
// device reading memory. The host's devices take what the EE wrote through
// their hand-over's lock or atomic flag (release and acquire), so SYNC needs
// only to keep the compiler and processor from moving accesses across it for
// that hand-over; a full store-load fence at every line of a cache walk only
// stalled the EE.
void Ee_Sync() { std::atomic_thread_fence(std::memory_order_acq_rel); }

EeCacheCounts Ee_GetCacheCounts() { return {s_flushes.Get(), s_writeBacks.Get(), s_invalidates.Get()}; }
