// What the code written for the 256-bit vector unit shares. Such code runs
// only where ZkMath_HasWideUnit says the processor has the unit, and gives
// the 128-bit paths' results to the bit.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

// Compiles a function for the 256-bit unit whatever the build's baseline.
#define ZK_WIDE_TARGET __attribute__((target("avx")))

// The four floats at lo in the lower lanes, the four at hi in the upper.
ZK_WIDE_TARGET inline __m256 ZkWide_LoadHalves(const float* lo, const float* hi)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(lo)), _mm_loadu_ps(hi), 1);
}
#endif
