// Data-cache maintenance around DMA: what the processor wrote is written back
// before a DMA reads it, and what a DMA wrote is invalidated before the
// processor reads it (the frame's lists, texture uploads, the IOP file
// requests and replies).
#pragma once

#include <cstdint>

// The whole data cache written back, and invalidated too when asked.
void ZkDma_FlushCache(int invalidate);
// size / 64 lines from the address (callers pass 64-aligned ranges; sizes
// below 64 touch nothing).
void ZkDma_FlushCacheRange(const void* address, uint32_t size, int invalidate);
void ZkDma_InvalidateCacheRange(const void* address, uint32_t size);
