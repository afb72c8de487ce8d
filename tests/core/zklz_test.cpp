#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zklz.h"
#include "lib/zklz_encode.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A block laid out by hand: flags as a string of '0'/'1' (spaces ignored),
// least significant bit of each word first, then the byte stream.
Bytes HandBlock(const std::string& flags, const Bytes& stream)
{
    std::vector<uint32_t> words(1, 0);
    int bit = 0;
    for (char c : flags) {
        if (c == ' ')
            continue;
        if (bit == 32) {
            words.push_back(0);
            bit = 0;
        }
        if (c == '1')
            words.back() |= 1u << bit;
        ++bit;
    }
    Bytes b;
    auto put = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    put(uint32_t(4 + 4 * words.size()));
    for (uint32_t w : words)
        put(w);
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

Bytes Str(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Decodes with the packed block and the destination each in a buffer of
// exactly their size, so that any access past either is caught.
struct Decoded {
    int32_t result;
    Bytes out;
};

Decoded Decode(const Bytes& block, uint32_t capacity)
{
    Bytes packed(block);
    Decoded d;
    d.out.assign(capacity, 0xEE);
    d.result = ZkLz_DecompressBounded(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                                      d.out.empty() ? nullptr : d.out.data(), capacity);
    if (d.result >= 0)
        d.out.resize(d.result);
    return d;
}

TEST(ZkLzDecode, HandBuiltStreams)
{
    struct Case {
        const char* what;
        std::string flags;
        Bytes stream;
        std::string want;
    };
    const Case cases[] = {
        {"end code only", "0 1111", {0}, ""},
        {"literal then a run of the last byte", "1 0 1111 0 1111", {'x', 3, 0}, "xxxx"},
        {"distance 1 after a literal, two extra", "1 0 0 110 0 1111", {'a', 0, 0}, "aaaaa"},
        {"distance 1, no extra", "1 0 0 0 0 1111", {'a', 0, 0}, "aaa"},
        {"literals end, then more literals", "110 0 0 110 1111", {'a', 'b', 1, 'c', 'd', 0}, "ababcd"},
        // after a length-2 match the source runs on behind it
        {"run continues a length-2 match", "1111 0 0 0 0 1111 0 1111",
         {'a', 'b', 'c', 'd', 3, 2, 0}, "abcdabcd"},
        // after a longer match the source is the last byte written
        {"run after a longer match repeats its last byte", "1111 0 0 10 0 1111 0 1111",
         {'a', 'b', 'c', 'd', 3, 2, 0}, "abcdabccc"},
        {"run of 255 plus the next byte", "1 0 1111 0 0 1111", {'z', 255, 4, 0}, std::string(260, 'z')},
        {"run of 255 plus 255 per 1 flag", "1 0 1111 11 0 0 1111", {'q', 255, 7, 0},
         std::string(1 + 255 * 3 + 7, 'q')},
        // 27 literals and the end code fill one flag word exactly
        {"stream ending on a flag-word boundary", std::string(27, '1') + "0 1111",
         [] { Bytes b = Str("abcdefghijklmnopqrstuvwxyz!"); b.push_back(0); return b; }(),
         "abcdefghijklmnopqrstuvwxyz!"},
    };
    for (const Case& c : cases) {
        Bytes block = HandBlock(c.flags, c.stream);
        Decoded d = Decode(block, uint32_t(c.want.size()));
        ASSERT_EQ(d.result, int32_t(c.want.size())) << c.what;
        EXPECT_EQ(std::string(d.out.begin(), d.out.end()), c.want) << c.what;
        Bytes out(c.want.size() + 1);
        EXPECT_EQ(ZkLz_Decompress(block.data(), out.data()), int32_t(c.want.size())) << c.what;
        EXPECT_EQ(std::string(out.begin(), out.begin() + c.want.size()), c.want) << c.what;
    }
}

// 1024 distinct-looking literals, then a match at each distance range.
TEST(ZkLzDecode, DistanceRanges)
{
    struct Case {
        uint32_t distance;
        uint8_t b;
        const char* distFlags;
    };
    const Case cases[] = {{1024, 255, "1110"}, {769, 0, "1110"}, {768, 255, "110"}, {513, 0, "110"},
                          {300, 43, "10"},     {257, 0, "10"},   {256, 255, "0"},   {2, 1, "0"}};
    Bytes lits(1024);
    for (uint32_t i = 0; i < 1024; ++i)
        lits[i] = uint8_t(i * 7 + (i >> 8));
    for (const Case& c : cases) {
        std::string flags(1024, '1');
        flags += "0";          // literals end
        flags += c.distFlags;  // the match
        flags += "10";         // one extra byte
        flags += "0 1111";     // no literal, end
        Bytes stream = lits;
        stream.push_back(c.b);
        stream.push_back(0);
        Bytes block = HandBlock(flags, stream);
        Decoded d = Decode(block, 1027);
        ASSERT_EQ(d.result, 1027) << c.distance;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.out[1024 + i], d.out[1024 + i - c.distance]) << c.distance;
    }
}

TEST(ZkLzDecode, HostileStreamsFailWithoutStrayAccess)
{
    struct Case {
        const char* what;
        Bytes block;
        uint32_t capacity;
        int32_t want;
    };
    Bytes bigRunFlags = HandBlock("1 0 1111 " + std::string(2000, '1') + "0 0 1111", {'r', 255, 0, 0});
    Bytes badOffset = HandBlock("0 1111", {0});
    badOffset[0] = 200; // stream offset past the block
    Bytes lowOffset = HandBlock("0 1111", {0});
    lowOffset[0] = 4; // stream overlapping the header
    const Case cases[] = {
        {"block shorter than its header", Bytes{8, 0, 0, 0, 0, 0, 0}, 16, kZkLzErrHeader},
        {"stream offset past the block", badOffset, 16, kZkLzErrHeader},
        {"stream offset inside the header", lowOffset, 16, kZkLzErrHeader},
        {"match before any output", HandBlock("0 0 0 0 1111", {0, 0}), 16, kZkLzErrDistance},
        {"run before any output", HandBlock("0 1111 0 1111", {5, 0}), 16, kZkLzErrDistance},
        {"distance before the start", HandBlock("1 0 0 0 0 1111", {'a', 1, 0}), 16, kZkLzErrDistance},
        {"far distance before the start", HandBlock("11 0 1110 0 0 1111", {'a', 'b', 255, 0}), 16,
         kZkLzErrDistance},
        {"literals past the end", HandBlock("111 0 1111", {'a', 'b', 'c', 0}), 2, kZkLzErrOverflow},
        {"match past the end", HandBlock("1 0 0 111 0 0 1111", {'a', 0, 0}), 4, kZkLzErrOverflow},
        {"run past the end", HandBlock("1 0 1111 0 1111", {'a', 200, 0}), 100, kZkLzErrOverflow},
        {"endless 255 run", bigRunFlags, 1000, kZkLzErrOverflow},
        {"flags run out", HandBlock(std::string(32, '1'), Bytes(40, 'a')), 64, kZkLzErrTruncated},
        {"stream bytes run out", HandBlock("11111 0", {'a', 'b'}), 64, kZkLzErrTruncated},
        {"no end code", HandBlock("1 0 0 0", {'a', 0}), 64, kZkLzErrTruncated},
        {"long run missing its last byte", HandBlock("1 0 1111 0", {'a', 255}), 1000, kZkLzErrTruncated},
        {"no room at all", HandBlock("1 0 1111", {'a', 0}), 0, kZkLzErrOverflow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.block, c.capacity).result, c.want) << c.what;
    EXPECT_EQ(ZkLz_DecompressBounded(nullptr, 100, nullptr, 0), kZkLzErrHeader);
}

Bytes MakeData(int kind, size_t n, uint32_t seed)
{
    Bytes v(n);
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
    size_t i = 0;
    switch (kind) {
    case 0: // noise
        for (auto& b : v)
            b = uint8_t(next() >> 24);
        break;
    case 1: // one byte
        std::fill(v.begin(), v.end(), uint8_t(0x5A));
        break;
    case 2: // words
        while (i < n) {
            const char* w = kWords[(next() >> 16) % 7];
            for (; *w && i < n; ++w)
                v[i++] = uint8_t(*w);
        }
        break;
    case 3: // short periods with noise
        for (; i < n; ++i)
            v[i] = (next() >> 28) == 0 ? uint8_t(next() >> 24) : uint8_t(i % (3 + (i / 4096) % 7));
        break;
    case 4: // long repeats at every reachable distance and beyond
        for (; i < n; ++i) {
            size_t period = 1 + (i / 2000) * 97 % 1300;
            v[i] = i >= period && (next() >> 27) ? v[i - period] : uint8_t(next() >> 24);
        }
        break;
    case 5: // structured records (small integers, zeros)
        for (; i < n; ++i)
            v[i] = (i % 16 < 4) ? uint8_t(i / 16) : (i % 16 == 8 ? uint8_t(next() >> 29) : 0);
        break;
    }
    return v;
}

TEST(ZkLzRoundTrip, EncoderOutputDecodesExactly)
{
    const size_t sizes[] = {0, 1, 2, 3, 31, 32, 33, 255, 256, 257, 1023, 1024, 1025, 5000, 70000};
    for (int kind = 0; kind < 6; ++kind) {
        for (size_t n : sizes) {
            Bytes data = MakeData(kind, n, uint32_t(kind * 1000 + n));
            Bytes block = ZkLzEncode_Pack(data.data(), data.size());
            Decoded d = Decode(block, uint32_t(n));
            ASSERT_EQ(d.result, int32_t(n)) << "kind " << kind << " size " << n;
            ASSERT_EQ(d.out, data) << "kind " << kind << " size " << n;
            if (n > 0) {
                ASSERT_EQ(Decode(block, uint32_t(n - 1)).result, kZkLzErrOverflow) << "kind " << kind;
            }
        }
    }
}

TEST(ZkLzRoundTrip, LargeBlocksAndCompression)
{
    struct Case {
        int kind;
        size_t n;
        double maxRatio;
    };
    const Case cases[] = {{1, 1u << 20, 0.001}, {2, 1u << 20, 0.5}, {5, 1u << 20, 0.4}, {0, 1u << 18, 1.15}};
    for (const Case& c : cases) {
        Bytes data = MakeData(c.kind, c.n, 7);
        Bytes block = ZkLzEncode_Pack(data.data(), data.size());
        EXPECT_LT(double(block.size()) / double(c.n), c.maxRatio) << "kind " << c.kind;
        Bytes out(c.n);
        ASSERT_EQ(ZkLz_Decompress(block.data(), out.data()), int32_t(c.n));
        ASSERT_EQ(out, data) << "kind " << c.kind;
    }
}

// Every cut of a valid block fails cleanly.
TEST(ZkLzHostile, EveryTruncationFails)
{
    Bytes data = MakeData(3, 3000, 1);
    Bytes block = ZkLzEncode_Pack(data.data(), data.size());
    for (size_t cut = 0; cut < block.size(); ++cut) {
        Bytes part(block.begin(), block.begin() + cut);
        ASSERT_LT(Decode(part, 3000).result, 0) << "cut " << cut;
    }
    ASSERT_EQ(Decode(block, 3000).result, 3000);
}

// Damaged and random blocks: any answer is allowed but a stray access (the
// sanitizer build catches those) or a count beyond the destination.
TEST(ZkLzHostile, FlippedBitsAndNoise)
{
    Bytes data = MakeData(4, 6000, 2);
    Bytes block = ZkLzEncode_Pack(data.data(), data.size());
    uint32_t seed = 123;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int failed = 0;
    for (int i = 0; i < 3000; ++i) {
        Bytes bad = block;
        int flips = 1 + (next() >> 30);
        for (int f = 0; f < flips; ++f) {
            uint32_t pos = (next() >> 8) % bad.size();
            bad[pos] ^= uint8_t(1u << ((next() >> 29) & 7));
        }
        uint32_t cap = (next() >> 31) ? 6000 : (next() >> 8) % 7000;
        Decoded d = Decode(bad, cap);
        ASSERT_LE(d.result, int32_t(cap));
        failed += d.result < 0;
    }
    EXPECT_GT(failed, 0);
    for (int i = 0; i < 3000; ++i) {
        Bytes noise(8 + (next() >> 8) % 300);
        for (auto& b : noise)
            b = uint8_t(next() >> 24);
        uint32_t off = 8 + (next() >> 8) % (noise.size() - 7);
        std::memcpy(noise.data(), &off, 4);
        uint32_t cap = (next() >> 8) % 2000;
        ASSERT_LE(Decode(noise, cap).result, int32_t(cap));
    }
}

TEST(ZkLzContainer, PackedDataFollowsTheHeaderAndTable)
{
    Bytes c(32 + 12 + 20, 0);
    c[12] = 3; // three table words
    EXPECT_EQ(ZkLz_GetPackedData(c.data()), c.data() + 44);
    uint32_t size = 99;
    EXPECT_EQ(ZkLz_GetPackedDataBounded(c.data(), uint32_t(c.size()), &size), c.data() + 44);
    EXPECT_EQ(size, 20u);

    EXPECT_EQ(ZkLz_GetPackedDataBounded(c.data(), 31, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ZkLz_GetPackedDataBounded(c.data(), 43, &size), nullptr);
    EXPECT_NE(ZkLz_GetPackedDataBounded(c.data(), 44, &size), nullptr);
    EXPECT_EQ(size, 0u);
    c[12] = c[13] = c[14] = c[15] = 0xFF; // a table size that wraps 32 bits
    EXPECT_EQ(ZkLz_GetPackedDataBounded(c.data(), uint32_t(c.size()), &size), nullptr);
}

TEST(ZkLzContainer, ContainerRoundTrip)
{
    Bytes data = MakeData(2, 4000, 3);
    Bytes block = ZkLzEncode_Pack(data.data(), data.size());
    Bytes c(32 + 8, 0);
    c[12] = 2;
    c.insert(c.end(), block.begin(), block.end());
    uint32_t size = 0;
    const void* p = ZkLz_GetPackedDataBounded(c.data(), uint32_t(c.size()), &size);
    ASSERT_NE(p, nullptr);
    Bytes out(4000);
    ASSERT_EQ(ZkLz_DecompressBounded(p, size, out.data(), 4000), 4000);
    EXPECT_EQ(out, data);
}

} // namespace

// ---- Against the flag-at-a-time reference ----

#include "core/lz_reference.h"

namespace {

Bytes MixedData(uint32_t seed, size_t size)
{
    static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
    Bytes d;
    while (d.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        switch ((seed >> 28) % 4) {
        case 0:
            for (const char* w = kWords[(seed >> 16) % 7]; *w; ++w)
                d.push_back(uint8_t(*w));
            break;
        case 1:
            d.insert(d.end(), 1 + (seed >> 8) % 300, uint8_t(seed >> 4)); // a run
            break;
        case 2:
            for (int i = 0; i < 40; ++i)
                d.push_back(uint8_t((seed = seed * 1664525u + 1013904223u) >> 24)); // noise
            break;
        default:
            if (d.size() > 20) { // a repeat of something earlier
                size_t from = (seed >> 8) % (d.size() - 10);
                size_t n = std::min<size_t>(3 + (seed >> 4) % 60, d.size() - from);
                for (size_t i = 0; i < n; ++i)
                    d.push_back(d[from + i]);
            }
            break;
        }
    }
    d.resize(size);
    return d;
}

// Every block, well formed or damaged anywhere, with room to spare or too
// little, gives the reference's answer and leaves the destination as the
// reference leaves it, byte for byte (decoded bytes before a fault included).
TEST(ZkLzAgainstReference, EveryBlockDecodesAsTheFlagByFlagReference)
{
    uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        const Bytes data = MixedData(next(), 1 + next() % 3000);
        Bytes block = ZkLzEncode_Pack(data.data(), data.size());
        const uint32_t damage = next() % 4;
        if (damage == 1) { // flipped bits anywhere
            for (int k = 0; k < 1 + int(next() % 4); ++k) {
                const uint32_t bit = next() % uint32_t(block.size() * 8);
                block[bit / 8] ^= uint8_t(1u << (bit % 8));
            }
        } else if (damage == 2) { // cut short
            block.resize(next() % block.size());
        } else if (damage == 3) { // noise after a plausible header
            for (size_t i = 8; i < block.size(); ++i)
                block[i] = uint8_t(next() >> 24);
        }
        const uint32_t capacity = next() % 3 == 0 ? uint32_t(next() % (data.size() + 1)) : uint32_t(data.size() + next() % 64);
        Bytes packed(block);
        Bytes mine(capacity, 0xEE), theirs(capacity, 0xEE);
        const int32_t a = ZkLz_DecompressBounded(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                                                 mine.empty() ? nullptr : mine.data(), capacity);
        const int32_t b = lzref::DecompressBounded(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                                                   theirs.empty() ? nullptr : theirs.data(), capacity);
        ASSERT_EQ(a, b) << "round " << round << " damage " << damage;
        ASSERT_EQ(mine, theirs) << "round " << round << " damage " << damage;
        if (damage == 0 && capacity >= data.size()) {
            ASSERT_EQ(a, int32_t(data.size())) << round;
        }
    }
}

} // namespace

// ---- The 16-byte copies and where they hand over to the careful path ----

namespace {

// Decodes with the library and the reference into destinations of exactly
// `capacity` bytes filled alike; both answers and both destinations must
// agree, the bytes past the output included (copies that spill there must
// put the caller's bytes back).
::testing::AssertionResult SameAsReference(const Bytes& block, uint32_t capacity)
{
    Bytes packed(block);
    Bytes mine(capacity), theirs(capacity);
    for (uint32_t i = 0; i < capacity; ++i)
        mine[i] = theirs[i] = uint8_t(0xA5 ^ i);
    const int32_t a = ZkLz_DecompressBounded(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                                             mine.empty() ? nullptr : mine.data(), capacity);
    const int32_t b = lzref::DecompressBounded(packed.empty() ? nullptr : packed.data(), uint32_t(packed.size()),
                                               theirs.empty() ? nullptr : theirs.data(), capacity);
    if (a != b)
        return ::testing::AssertionFailure() << "answer " << a << ", reference " << b << " (capacity " << capacity << ")";
    for (uint32_t i = 0; i < capacity; ++i)
        if (mine[i] != theirs[i])
            return ::testing::AssertionFailure() << "byte " << i << " of " << capacity << " differs (answer " << a << ")";
    return ::testing::AssertionSuccess();
}

// Distinct-looking literals, so that a copy from the wrong place shows.
void PutLiterals(ZkLzWriter* w, uint32_t n, uint32_t seed)
{
    for (uint32_t i = 0; i < n; ++i)
        ZkLzWriter_Literal(w, uint8_t((seed + i) * 151 + (i >> 3)));
}

Bytes Finish(ZkLzWriter* w)
{
    ZkLzWriter_End(w);
    return ZkLzWriter_Finish(w);
}

} // namespace

// Matches at every short distance and length, after literal stretches of
// every length the 16-byte moves treat apart (none, up to 16, up to 32, and
// longer), each as the code before the end and followed by more codes.
TEST(ZkLzWideCopies, MatchesAtEveryShortDistanceAndLength)
{
    for (uint32_t dist = 1; dist <= 40; ++dist) {
        for (uint32_t length = 2; length <= 40; ++length) {
            for (uint32_t lead : {0u, 5u, 16u, 17u, 32u, 45u}) {
                ZkLzWriter w;
                ZkLzWriter_Init(&w);
                PutLiterals(&w, 64, dist);
                PutLiterals(&w, lead, length);
                ZkLzWriter_Match(&w, dist, length);
                const Bytes last = Finish(&w);
                ZkLzWriter_Init(&w);
                PutLiterals(&w, 64, dist);
                PutLiterals(&w, lead, length);
                ZkLzWriter_Match(&w, dist, length);
                PutLiterals(&w, 3, 9);
                ZkLzWriter_Match(&w, 7, 2);
                PutLiterals(&w, 100, 1);
                const Bytes inner = Finish(&w);
                const uint32_t size = 64 + lead + length;
                for (uint32_t spare : {0u, 1u, 15u, 16u, 40u, 200u}) {
                    ASSERT_TRUE(SameAsReference(last, size + spare)) << dist << " " << length << " " << lead;
                    ASSERT_TRUE(SameAsReference(inner, size + 105 + spare)) << dist << " " << length << " " << lead;
                }
            }
        }
    }
}

// Runs from the last byte (after literals or a longer match) and from a
// match of two bytes' source at every short gap, of lengths around the
// 16-byte moves and the long-run form (255 and more). With a long stretch
// after them, the fast loop takes them (it keeps 57 flags in hand); with a
// short one, the careful path.
TEST(ZkLzWideCopies, RunsAtEveryGapAndLength)
{
    const uint32_t lengths[] = {1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 254, 255, 256, 509, 510, 511, 1300};
    for (uint32_t tail : {20u, 100u}) {
        for (uint32_t gap = 1; gap <= 40; ++gap) {
            for (uint32_t n : lengths) {
                ZkLzWriter w;
                ZkLzWriter_Init(&w);
                PutLiterals(&w, 80, gap);
                if (gap > 1)
                    ZkLzWriter_Match(&w, gap, 2); // the source stays gap back
                ZkLzWriter_Run(&w, n);
                PutLiterals(&w, tail, 3);
                const Bytes block = Finish(&w);
                const uint32_t before = 80 + (gap > 1 ? 2 : 0), size = before + n + tail;
                for (uint32_t spare : {0u, 16u, 100u})
                    ASSERT_TRUE(SameAsReference(block, size + spare)) << gap << " " << n << " " << tail;
                // Too little room: for what follows, or for the run itself.
                ASSERT_TRUE(SameAsReference(block, size - 1)) << gap << " " << n << " " << tail;
                ASSERT_TRUE(SameAsReference(block, before + n - 1)) << gap << " " << n << " " << tail;
                ASSERT_TRUE(SameAsReference(block, before + 64 + n / 2)) << gap << " " << n << " " << tail;
            }
        }
    }
}

// Streams whose flags end at every bit of a word, so that the fast loop runs
// to the last flags and hands what is left over, on a word's edge or not;
// with the stream bytes cut anywhere near the end.
TEST(ZkLzWideCopies, FlagAndStreamEndsHandOverCleanly)
{
    for (uint32_t extra = 0; extra < 40; ++extra) {
        ZkLzWriter w;
        ZkLzWriter_Init(&w);
        PutLiterals(&w, 40, extra);
        for (uint32_t i = 0; i < 30; ++i) {
            ZkLzWriter_Match(&w, 20 + i, 3 + i % 9);
            PutLiterals(&w, 1 + (i + extra) % 5, i);
        }
        PutLiterals(&w, extra, 77); // moves the end along the last flag word
        const Bytes block = Finish(&w);
        Bytes data(8000);
        const int32_t size = lzref::DecompressBounded(block.data(), uint32_t(block.size()), data.data(), 8000);
        ASSERT_GT(size, 0);
        for (uint32_t spare : {0u, 1u, 63u, 64u, 65u, 300u})
            ASSERT_TRUE(SameAsReference(block, uint32_t(size) + spare)) << extra;
        for (size_t cut = block.size() > 80 ? block.size() - 80 : 0; cut < block.size(); ++cut)
            ASSERT_TRUE(SameAsReference(Bytes(block.begin(), block.begin() + cut), uint32_t(size) + 32)) << extra << " " << cut;
        // A destination that runs out anywhere in the last stretch.
        for (uint32_t cap = size > 100 ? uint32_t(size) - 100 : 0; cap < uint32_t(size); ++cap)
            ASSERT_TRUE(SameAsReference(block, cap)) << extra << " " << cap;
    }
    // No end code: the flags run out after a whole code, on a word's edge
    // for one of these, with stream bytes left that are not flags (and
    // would read as literals if taken for flags).
    // Or inside a long stretch of literals, whose flags would seem to go on.
    for (uint32_t tail : {0u, 40u}) {
        for (uint32_t lead = 0; lead < 32; ++lead) {
            ZkLzWriter w;
            ZkLzWriter_Init(&w);
            for (int i = 0; i < 4; ++i)
                ZkLzWriter_Literal(&w, 0xFF);
            PutLiterals(&w, 46 + lead, lead);
            for (uint32_t i = 0; i < 12; ++i)
                ZkLzWriter_Match(&w, 30 + i, 4);
            PutLiterals(&w, tail, 5);
            for (uint32_t i = 0; i < 64; ++i)
                ZkLzWriter_Byte(&w, uint8_t(0xFF - i));
            const Bytes block = ZkLzWriter_Finish(&w);
            ASSERT_TRUE(SameAsReference(block, 400)) << tail << " " << lead;
        }
    }
}

// A stream offset short of a whole flag word: the bytes between the last
// word and the stream are not flags, however far the fast loop runs.
TEST(ZkLzWideCopies, BytesShortOfAFlagWordAreNotFlags)
{
    std::vector<Bytes> blocks;
    for (int kind = 0; kind < 6; ++kind) {
        const Bytes data = MakeData(kind, 1500, uint32_t(kind + 7));
        blocks.push_back(ZkLzEncode_Pack(data.data(), data.size()));
    }
    for (uint32_t lead = 0; lead < 32; ++lead) { // flags used up after a whole code, no end code
        ZkLzWriter w;
        ZkLzWriter_Init(&w);
        PutLiterals(&w, 300 + lead, lead);
        for (uint32_t i = 0; i < 12; ++i)
            ZkLzWriter_Match(&w, 30 + i, 4);
        for (uint32_t i = 0; i < 64; ++i)
            ZkLzWriter_Byte(&w, 0xFF);
        blocks.push_back(ZkLzWriter_Finish(&w));
    }
    for (const Bytes& block : blocks) {
        uint32_t offset;
        std::memcpy(&offset, block.data(), 4);
        for (uint32_t pad = 1; pad <= 3; ++pad) {
            Bytes padded(block.begin(), block.begin() + offset);
            padded.insert(padded.end(), pad, 0x00); // would read as a match
            padded.insert(padded.end(), block.begin() + offset, block.end());
            const uint32_t moved = offset + pad;
            std::memcpy(padded.data(), &moved, 4);
            for (uint32_t capacity : {1500u, 1501u, 1600u, 400u})
                ASSERT_TRUE(SameAsReference(padded, capacity)) << pad << " " << capacity;
        }
    }
}

// The flag-by-flag reference on every data pattern, cut at every length and
// with every small shortfall of room, so that faults land inside the fast
// loop's codes (it must leave them to the careful path from their start).
TEST(ZkLzWideCopies, FaultsInsideFastCodesMatchTheReference)
{
    for (int kind = 0; kind < 6; ++kind) {
        const Bytes data = MakeData(kind, 2500, uint32_t(kind + 40));
        const Bytes block = ZkLzEncode_Pack(data.data(), data.size());
        for (size_t cut = 0; cut < block.size(); cut += 1 + cut / 200)
            ASSERT_TRUE(SameAsReference(Bytes(block.begin(), block.begin() + cut), 2500)) << kind << " cut " << cut;
        for (uint32_t cap = 0; cap <= 2500; cap += 1 + (cap < 2400 ? 37 : 0))
            ASSERT_TRUE(SameAsReference(block, cap)) << kind << " capacity " << cap;
    }
}
