/*
 * Checks three families of checksum functions against fixed values and independent references. The
 * ZkChecksum tests compare one-call and piecewise results with zlib's crc32, and the ZkString_Hash
 * tests fold names by hand and pass them through the same CRC without its inversions. The
 * Game_UpdateCrc tests use a slow bitwise register that shifts the other way, and their fixture
 * builds the table first. Test data comes from a seeded generator, so a failure repeats on the
 * next run.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkchecksum.h"

namespace {

// The same n and seed give the same bytes. Each byte is the top eight bits of the state, because
// the low bits of a generator modulo 2^32 repeat after short periods.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return v;
}

uint32_t Zlib(const void* p, size_t n)
{
    return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(p), static_cast<uInt>(n)));
}

// Reflected CRC-32 register update with no inversions, from zlib's form.
uint32_t ZlibRaw(uint32_t reg, const void* p, size_t n)
{
    // zlib inverts the register on entry and again on return, so the two complements here cancel
    // both. For reg 0 it is passed 0xFFFFFFFF, which it turns back into 0.
    return ~static_cast<uint32_t>(crc32(~reg, static_cast<const Bytef*>(p), static_cast<uInt>(n)));
}

TEST(ZkChecksum, KnownValues)
{
    EXPECT_EQ(ZkChecksum_Memory("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(ZkChecksum_Memory("", 0), 0u);
    EXPECT_EQ(ZkChecksum_Memory(nullptr, 0), 0u);
    EXPECT_EQ(ZkChecksum_Memory("a", 1), 0xE8B7BE43u);
}

TEST(ZkChecksum, AgreesWithZlibOnRandomBuffersAtEveryAlignment)
{
    // Must hold the longest length plus the largest offset, 65536 + 7 = 65543 bytes.
    std::vector<uint8_t> buf = RandomBytes(70000, 99);
    // Around the step from the tables to the 64-byte folding and its 16-byte tail.
    for (size_t len : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 127u, 128u, 129u, 143u, 144u, 191u,
                       192u, 193u, 255u, 256u, 271u, 1000u, 4097u, 65536u}) {
        // Eight consecutive start addresses cover each position within an 8-byte word, wherever
        // the vector's storage begins.
        for (size_t off = 0; off < 8; ++off)
            ASSERT_EQ(ZkChecksum_Memory(buf.data() + off, uint32_t(len)), Zlib(buf.data() + off, len))
                << "len " << len << " offset " << off;
    }
    uint32_t seed = 5;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        size_t len = seed % 3000;
        std::vector<uint8_t> b = RandomBytes(len, seed);
        ASSERT_EQ(ZkChecksum_Memory(b.data(), uint32_t(len)), Zlib(b.data(), len)) << "len " << len;
    }
}

TEST(ZkChecksum, StepsInAnyPiecesGiveTheOneCallValue)
{
    std::vector<uint8_t> buf = RandomBytes(5000, 3);
    uint32_t want = ZkChecksum_Memory(buf.data(), uint32_t(buf.size()));
    uint32_t seed = 11;
    for (int trial = 0; trial < 50; ++trial) {
        ZkChecksum s;
        ZkChecksum_Reset(&s);
        EXPECT_EQ(s.value, 0xFFFFFFFFu);
        size_t pos = 0;
        while (pos < buf.size()) {
            seed = seed * 1664525u + 1013904223u;
            // Pieces are 0 to 39 bytes, capped by what is left, so pos ends exactly at 5000. The
            // seed runs on between trials, which makes the cuts differ.
            size_t n = std::min<size_t>((seed >> 20) % 40, buf.size() - pos);
            ZkChecksum_AddBytes(&s, buf.data() + pos, uint32_t(n)); // n may be 0
            pos += n;
        }
        ASSERT_EQ(ZkChecksum_GetValue(&s), want);
    }
}

TEST(ZkChecksum, CountZeroChangesNothing)
{
    ZkChecksum s;
    ZkChecksum_Reset(&s);
    ZkChecksum_AddBytes(&s, "xyz", 3);
    uint32_t before = s.value;
    ZkChecksum_AddBytes(&s, "q", 0);
    EXPECT_EQ(s.value, before);
    // The state holds the raw register, and the inversion is applied only to the returned value.
    EXPECT_EQ(ZkChecksum_GetValue(&s), ~before);
}

TEST(ZkStringHash, CaseFoldedNamesShareTheKnownValue)
{
    for (const char* n : {"abc", "ABC", "aBc", "AbC"})
        EXPECT_EQ(ZkString_Hash(n), 0xCA6598D0u) << n;
    // With a zero start and no final inversion, an empty name leaves 0.
    EXPECT_EQ(ZkString_Hash(""), 0u);
    EXPECT_EQ(ZkString_Hash("Ball"), ZkString_Hash("BALL"));
    EXPECT_NE(ZkString_Hash("Ball"), ZkString_Hash("Bell"));
}

// Every byte value against the folding rule, each in the middle of a name so
// that what follows it still counts.
TEST(ZkStringHash, FoldsPrintableBytesAndZeroesTheRest)
{
    // Starts at 1 because a zero byte would end the string.
    for (int c = 1; c < 256; ++c) {
        uint8_t folded = 0;
        if (c >= 0x20 && c <= 0x7E)
            folded = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // The leading 'x' makes the register nonzero. From a zero register, a byte folded to 0
        // would leave no trace.
        char name[4] = {'x', static_cast<char>(c), 'Y', 0};
        const uint8_t want[3] = {'x', folded, 'y'};
        ASSERT_EQ(ZkString_Hash(name), ZlibRaw(0, want, 3)) << "byte " << c;
    }
}

TEST(ZkStringHash, TableOfFoldingCases)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Literals such as "a\x80" "b" are split because a hex escape would otherwise take the b as
    // another digit.
    const Case cases[] = {
        {"a\x80" "b", "a\x01" "b", true},   // both fold to 0
        {"a\x7F" "b", "a\x1F" "b", true},   // DEL is not printable
        {"a\xFF" "b", "ab", false},         // the byte counts, as 0
        {"[@]", "[@]", true},
        {"@", "`", false},                  // neighbours of A-Z are not lowered
        {"[", "{", false},
        {"Z", "z", true},
        {"~ ", "~ ", true},
        {"name.iff", "NAME.IFF", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkString_Hash(c.a) == ZkString_Hash(c.b), c.same) << c.a << " / " << c.b;
}

TEST(ZkStringHash, IsTheUncomplementedCrcOfTheFoldedName)
{
    std::string s = "Textures/Court_FLOOR01.tex";
    std::string folded = "textures/court_floor01.tex";
    EXPECT_EQ(ZkString_Hash(s.c_str()), ZlibRaw(0, folded.data(), folded.size()));
}

// Bit-at-a-time MSB-first CRC register, polynomial 0x04C11DB7.
uint32_t MsbFirstReference(uint32_t crc, const uint8_t* p, size_t n)
{
    // Each byte enters at the top, and a 1 shifted out brings in the polynomial. From crc 0, byte
    // 0x01 gives 0x01000000, seven shifts make it 0x80000000, and the eighth leaves 0x04C11DB7.
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(p[i]) << 24;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

class GameCrc : public testing::Test {
protected:
    // Runs before each test in the fixture, so any of them can be run alone.
    void SetUp() override { Game_InitCrcTable(); }
};

TEST_F(GameCrc, KnownValues)
{
    EXPECT_EQ(Game_UpdateCrc(0, "abc", 3), 0x2C17398Cu);
    // The CRC-32/MPEG-2 check value: same register, started from all ones.
    EXPECT_EQ(Game_UpdateCrc(0xFFFFFFFFu, "123456789", 9), 0x0376E6E7u);
}

TEST_F(GameCrc, CountBelowOneReturnsTheCrcUnchanged)
{
    // The count is signed, so negative values must be handled like zero and not as huge lengths.
    for (int count : {0, -1, -1000})
        EXPECT_EQ(Game_UpdateCrc(0x12345678u, "abc", count), 0x12345678u);
}

TEST_F(GameCrc, AgreesWithTheBitwiseRegisterFromAnyStart)
{
    uint32_t seed = 17;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Lengths run from 0 to 99, so an empty buffer is possible and must return the start
        // value.
        std::vector<uint8_t> b = RandomBytes(seed % 100, seed);
        uint32_t start = seed ^ 0xA5A5A5A5u;
        ASSERT_EQ(Game_UpdateCrc(start, b.data(), int(b.size())), MsbFirstReference(start, b.data(), b.size()));
    }
}

TEST_F(GameCrc, ChainedUpdatesEqualOneUpdate)
{
    // Sample keys hash 32-byte zero-padded buffers.
    char name[32] = {};
    // The name fills 13 bytes and the other 19 stay zero, yet they still step the register. The
    // split at 9 falls inside the name, and 9 + 23 covers all 32.
    std::strcpy(name, "CROWD_CHEER-0");
    uint32_t whole = Game_UpdateCrc(0, name, 32);
    uint32_t parts = Game_UpdateCrc(Game_UpdateCrc(0, name, 9), name + 9, 23);
    EXPECT_EQ(whole, parts);
    EXPECT_EQ(whole, MsbFirstReference(0, reinterpret_cast<uint8_t*>(name), 32));
}

} // namespace
