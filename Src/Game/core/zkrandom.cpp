/*
 * Produces pseudo-random 64-bit values, each the wrapping sum of the values drawn 24 and 55 steps
 * earlier, held in a ring that j and k walk downwards. Seeding fills the ring from a shuffled
 * table and must come before the first draw.
 */
#include "Game/core/zkrandom.h"

#include <cstring>

ZkRandom g_ZkRandom;

namespace {
inline uint32_t Lcg(uint32_t x) { return x * 1664525u + 1013904223u; }
} // namespace

void ZkRandom_Seed(ZkRandom* g, uint32_t seed)
{
    uint32_t table[32];
    uint32_t x = seed;
    for (uint32_t& t : table) {
        x = Lcg(x);
        t = x;
    }
    x = Lcg(x);
    uint32_t selector = x;
    for (int i = 0; i < 55; ++i) {
        uint32_t j = selector >> 27;
        uint32_t high = table[j];
        x = Lcg(x);
        table[j] = x;
        uint32_t k = high >> 27;
        uint32_t low = table[k];
        x = Lcg(x);
        table[k] = x;
        g->state[i] = (uint64_t(high) << 32) | low;
        selector = low;
    }
    // With only even words every sum would be even, and the lowest bit would stay 0 for good.
    g->state[table[selector >> 27] % 55] |= 1; // at least one odd word
    g->j = 54;
    g->k = 23;
    for (int i = 0; i < 255; ++i)
        ZkRandom_Next(g);
}

uint64_t ZkRandom_Next(ZkRandom* g)
{
    uint64_t v = g->state[g->j] + g->state[g->k];
    g->state[g->j] = v;
    g->k = g->k == 0 ? 54 : g->k - 1;
    g->j = g->j == 0 ? 54 : g->j - 1;
    return v;
}

float ZkRandom_NextFloat(ZkRandom* g)
{
    // The low 23 bits become the fraction of a float in [1, 2): 0x400000 makes 1.5 and returns
    // 0.5, and 1.0 is never returned.
    uint32_t bits = 0x3F800000u | (uint32_t(ZkRandom_Next(g)) & 0x7FFFFFu);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}

void ZkRandom_SeedGlobal(uint32_t seed) { ZkRandom_Seed(&g_ZkRandom, seed); }
uint64_t ZkRandom_NextGlobal() { return ZkRandom_Next(&g_ZkRandom); }
float ZkRandom_NextFloatGlobal() { return ZkRandom_NextFloat(&g_ZkRandom); }
