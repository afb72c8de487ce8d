#include "Game/gfx/zkdma.h"

// The host has no separate data cache to maintain: DMA and the processor see
// the same memory.
void ZkDma_FlushCacheRange(const void*, uint32_t, int) {}
void ZkDma_InvalidateCacheRange(const void*, uint32_t) {}
