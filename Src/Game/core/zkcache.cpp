/*
 * Writes back or invalidates the data cache, whole or by address range. The range calls step
 * through 64-byte lines and put Ee_Sync on both sides of each line operation.
 */
#include "Game/core/zkcache.h"

#include "Platform/ee/ee_cache.h"

namespace {
constexpr uint32_t kLineSize = 64;
} // namespace

void ZkDma_FlushCache(int invalidate)
{
    // Write-back comes first: invalidating first would discard data not yet in memory.
    FlushCache(0);
    if (invalidate)
        FlushCache(1);
}

void ZkDma_FlushCacheRange(const void* address, uint32_t size, int invalidate)
{
    const auto* line = static_cast<const uint8_t*>(address);
    for (uint32_t n = size / kLineSize; n > 0; --n, line += kLineSize) {
        Ee_Sync();
        Ee_WriteBackCacheLine(line, invalidate != 0);
        Ee_Sync();
    }
}

void ZkDma_InvalidateCacheRange(const void* address, uint32_t size)
{
    const auto* line = static_cast<const uint8_t*>(address);
    for (uint32_t n = size / kLineSize; n > 0; --n, line += kLineSize) {
        Ee_Sync();
        Ee_InvalidateCacheLine(line);
        Ee_Sync();
    }
}
