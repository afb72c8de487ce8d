// Data-cache maintenance around DMA: write back before DMA reads memory the
// processor wrote, invalidate before and after DMA writes memory.
#pragma once

#include <cstdint>

// The whole data cache written back, and invalidated too when asked.
void ZkDma_FlushCache(int invalidate);
// size / 64 lines from the address (callers pass 64-aligned ranges; sizes
// below 64 touch nothing).
void ZkDma_FlushCacheRange(const void* address, uint32_t size, int invalidate);
void ZkDma_InvalidateCacheRange(const void* address, uint32_t size);
