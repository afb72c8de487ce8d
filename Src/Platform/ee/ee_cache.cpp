/*
 * Counts cache flushes and returns them together with the header's two line counts.
 */
#include "Platform/ee/ee_cache.h"

namespace {
ee_cache_detail::Count s_flushes;
} // namespace

void FlushCache(int) { s_flushes.Add(); }

EeCacheCounts Ee_GetCacheCounts()
{
    return {s_flushes.Get(), ee_cache_detail::g_writeBacks.Get(), ee_cache_detail::g_invalidates.Get()};
}
