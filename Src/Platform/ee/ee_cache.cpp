#include "Platform/ee/ee_cache.h"

#include <atomic>

namespace {
std::atomic<uint64_t> s_flushes{0};
std::atomic<uint64_t> s_writeBacks{0};
std::atomic<uint64_t> s_invalidates{0};
} // namespace

void FlushCache(int) { ++s_flushes; }

void Ee_WriteBackCacheLine(const void*, bool invalidate)
{
    ++s_writeBacks;
    if (invalidate)
        ++s_invalidates;
}

void Ee_InvalidateCacheLine(const void*) { ++s_invalidates; }

void Ee_Sync() { std::atomic_thread_fence(std::memory_order_seq_cst); }

EeCacheCounts Ee_GetCacheCounts() { return {s_flushes.load(), s_writeBacks.load(), s_invalidates.load()}; }
