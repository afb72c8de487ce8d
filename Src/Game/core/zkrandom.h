// The additive lagged-Fibonacci generator (lags 24 and 55 over 64-bit words)
// whose seeding and stepping two consoles of a network game must share.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZkRandom {
    int32_t j;
    int32_t k;
    uint64_t state[55];
};
static_assert(sizeof(ZkRandom) == 448 && offsetof(ZkRandom, state) == 8);

extern ZkRandom g_ZkRandom;

void ZkRandom_Seed(ZkRandom* g, uint32_t seed);
uint64_t ZkRandom_Next(ZkRandom* g);
float ZkRandom_NextFloat(ZkRandom* g);

void ZkRandom_SeedGlobal(uint32_t seed);
uint64_t ZkRandom_NextGlobal();
float ZkRandom_NextFloatGlobal();
