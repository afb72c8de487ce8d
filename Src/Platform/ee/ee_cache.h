// The EE's data cache. Host memory is coherent between the processor and
// DMA, so write-backs and invalidations change nothing; they are counted, so
// that the game's cache maintenance can be checked.
#pragma once

#include <cstdint>

// The kernel call: 0 writes back the whole data cache, 1 invalidates it.
void FlushCache(int operation);

// One 64-byte line, by address: write back (and invalidate), or invalidate.
void Ee_WriteBackCacheLine(const void* line, bool invalidate);
void Ee_InvalidateCacheLine(const void* line);
// The SYNC instruction.
void Ee_Sync();

struct EeCacheCounts {
    uint64_t flushes;        // FlushCache calls
    uint64_t writeBacks;     // lines written back
    uint64_t invalidates;    // lines invalidated (with or without write-back)
};
EeCacheCounts Ee_GetCacheCounts();
