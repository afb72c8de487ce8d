/*
 * Compares a 55-word additive generator with a model that keeps its whole history, with fixed
 * first values and with hand-set states. The model repeats the seeding step by step, so both must
 * agree from the first value drawn. Other tests cover the index wrap, the float conversion and the
 * global instance, which the last test seeds with 1 again when it is done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/core/zkrandom.h"

namespace {

// The generator written the other way round: the seeded words as a history
// x[-55..-1] (word 54 the oldest), then x[n] = x[n-55] + x[n-24].
struct LagReference {
    std::vector<uint64_t> x;

    explicit LagReference(uint32_t seed)
    {
        auto lcg = [](uint32_t v) { return v * 1664525u + 1013904223u; };
        uint32_t t[32];
        uint32_t v = seed;
        for (int i = 0; i < 32; ++i)
            t[i] = v = lcg(v);
        // The top five bits of a value choose one of the 32 table entries; each entry taken is
        // refilled from the linear generator.
        uint32_t sel = v = lcg(v);
        uint64_t words[55];
        for (int i = 0; i < 55; ++i) {
            uint32_t hi = t[sel >> 27];
            t[sel >> 27] = v = lcg(v);
            uint32_t lo = t[hi >> 27];
            t[hi >> 27] = v = lcg(v);
            words[i] = uint64_t(hi) << 32 | lo;
            sel = lo;
        }
        // At least one word must be odd. With 55 even words each sum would be even too, and the
        // lowest bit would stay 0.
        words[t[sel >> 27] % 55] |= 1;
        // Word 54 lands at x[0] and word 0 at x[54], so the first step adds x[0] and x[31], which
        // are words 54 and 23.
        for (int p = 54; p >= 0; --p)
            x.push_back(words[p]);
        for (int i = 0; i < 255; ++i)
            Next();
    }

    uint64_t Next()
    {
        size_t n = x.size();
        x.push_back(x[n - 55] + x[n - 24]);
        return x.back();
    }
};

TEST(ZkRandom, SeedEndsWithTheIndicesAfter255Steps)
{
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        ZkRandom g;
        ZkRandom_Seed(&g, seed);
        // The indices count down from 54 and 23, modulo 55: 54 - 255 + 220 = 19 and 23 - 255 + 275
        // = 43.
        EXPECT_EQ(g.j, 19);
        EXPECT_EQ(g.k, 43);
    }
}

TEST(ZkRandom, FirstValuesOfKnownSeeds)
{
    struct Case {
        uint32_t seed;
        uint64_t first[4];
    };
    const Case cases[] = {
        {1, {0xd9170551e6b8cc2eull, 0x9c43268ba853da4full, 0x3de769d4f396da3cull, 0x5d1b0a2e0ec49434ull}},
        {0, {0xd1e363abb49083b8ull, 0xa10f7ecbb35c1888ull, 0xb9c2d1e43f299249ull, 0xe0330628943cd21cull}},
        {0x12345678,
         {0x9fc59f61e6a9d6ffull, 0x185e2ca28b933f3cull, 0xb29ada814dd30e81ull, 0xbea7d107b223e925ull}},
    };
    for (const Case& c : cases) {
        ZkRandom g;
        ZkRandom_Seed(&g, c.seed);
        for (uint64_t want : c.first)
            EXPECT_EQ(ZkRandom_Next(&g), want) << "seed " << c.seed;
    }
}

TEST(ZkRandom, MatchesTheLaggedFibonacciFormOverLongSequences)
{
    for (uint32_t seed : {1u, 2u, 77u, 0xDEADBEEFu}) {
        ZkRandom g;
        ZkRandom_Seed(&g, seed);
        LagReference ref(seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(ZkRandom_Next(&g), ref.Next()) << "seed " << seed << " step " << i;
    }
}

TEST(ZkRandom, SameSeedSameSequenceOtherSeedOther)
{
    ZkRandom a, b, c;
    ZkRandom_Seed(&a, 42);
    ZkRandom_Seed(&b, 42);
    ZkRandom_Seed(&c, 43);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        uint64_t va = ZkRandom_Next(&a);
        EXPECT_EQ(va, ZkRandom_Next(&b));
        differ += va != ZkRandom_Next(&c);
    }
    EXPECT_GT(differ, 990);
}

TEST(ZkRandom, NextFloatIsTheLow23BitsAsAFraction)
{
    ZkRandom g, shadow;
    ZkRandom_Seed(&g, 9);
    ZkRandom_Seed(&shadow, 9);
    for (int i = 0; i < 20000; ++i) {
        float f = ZkRandom_NextFloat(&g);
        // The shadow draws one word per float, which also proves that a float uses up exactly one
        // step.
        uint64_t w = ZkRandom_Next(&shadow);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        // A 23-bit integer fits a float exactly, so equality is a fair test; the largest result is
        // 8388607 / 8388608.
        ASSERT_EQ(f, float(w & 0x7FFFFF) / 8388608.0f);
    }
}

TEST(ZkRandom, NextFloatExtremes)
{
    ZkRandom g{};
    g.j = 54;
    g.k = 23;
    g.state[54] = 0xFFFFFFFFFF7FFFFFull; // the sum's low 23 bits all set
    EXPECT_EQ(ZkRandom_NextFloat(&g), 1.0f - std::ldexp(1.0f, -23));
    // The first draw moved the indices to 53 and 22. Bit 23 is set here but lies just above the
    // fraction.
    g.state[53] = 0x0000000000800000ull; // low 23 bits clear
    EXPECT_EQ(ZkRandom_NextFloat(&g), 0.0f);
}

TEST(ZkRandom, IndicesWrapFromZeroTo54)
{
    ZkRandom g{};
    g.j = 0;
    g.k = 0;
    // Both indices name the same word, so the sum is 5 + 5 before each index wraps.
    g.state[0] = 5;
    EXPECT_EQ(ZkRandom_Next(&g), 10u);
    EXPECT_EQ(g.j, 54);
    EXPECT_EQ(g.k, 54);
}

TEST(ZkRandom, GlobalFormsUseTheLibraryGenerator)
{
    ZkRandom local;
    ZkRandom_Seed(&local, 1234);
    ZkRandom_SeedGlobal(1234);
    EXPECT_EQ(std::memcmp(&local, &g_ZkRandom, sizeof local), 0);
    EXPECT_EQ(ZkRandom_NextGlobal(), ZkRandom_Next(&local));
    EXPECT_EQ(ZkRandom_NextFloatGlobal(), ZkRandom_NextFloat(&local));
    ZkRandom_SeedGlobal(1); // as the library start-up leaves it
}

} // namespace
