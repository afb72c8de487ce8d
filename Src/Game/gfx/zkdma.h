// Data-cache maintenance around DMA: write back before DMA reads memory the
// processor wrote, invalidate before and after DMA writes memory.
#pragma once

#include <cstdint>

void ZkDma_FlushCacheRange(const void* address, uint32_t size, int invalidate);
void ZkDma_InvalidateCacheRange(const void* address, uint32_t size);
