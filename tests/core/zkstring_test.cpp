// Byte and wide strings, memory routines, Shift-JIS titles and the text to
// number readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"

namespace {

// Reduces a difference to its direction, for a check where the amount does not matter: 5 gives 1 -
// 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// One pair of strings with the exact results of the four comparison routines. A result is the
// difference of the first unequal bytes, not a mere sign, so a routine that returned 1 for "abc"
// against "ABC" would fail, as 'a' - 'A' is 32.
struct CompareCase {
    const char* a;
    const char* b;
    int n; // for the bounded forms
    int sensitive;
    // Folding goes to upper case before the subtraction, so 0xE9 against 'a' gives 233 - 65 = 168
    // here and 233 - 97 = 136 in the sensitive form.
    int insensitive;
    int sensitiveMax;
    int insensitiveMax;
};

// The end of a string takes part as a zero byte: "abc" against "ab" gives 'c' - 0. The last pair
// is equal for seven characters once case is folded, so the bounded form gives 0 and the unbounded
// one goes on to 0 - '\\' = -92. A bound of 0 makes even "abc" and "xyz" equal.
const CompareCase kCompareCases[] = {
    {"abc", "abc", 3, 0, 0, 0, 0},
    {"abc", "abd", 3, 'c' - 'd', 'C' - 'D', 'c' - 'd', 'C' - 'D'},
    {"abc", "abd", 2, 'c' - 'd', 'C' - 'D', 0, 0},
    {"abc", "ABC", 3, 'a' - 'A', 0, 'a' - 'A', 0},
    {"abc", "ab", 5, 'c', 'C', 'c', 'C'},
    {"", "a", 1, -'a', -'A', -'a', -'A'},
    {"abc", "xyz", 0, 'a' - 'x', 'A' - 'X', 0, 0},
    // Case folding touches only a-z / A-Z: "[" and "{" stay apart.
    {"[", "{", 1, '[' - '{', '[' - '{', '[' - '{', '[' - '{'},
    // Characters compare as unsigned bytes.
    {"\xE9", "a", 1, 0xE9 - 'a', 0xE9 - 'A', 0xE9 - 'a', 0xE9 - 'A'},
    {"cdrom0:", "CDROM0:\\X", 7, 'c' - 'C', -'\\', 'c' - 'C', 0},
};

TEST(ZkStringTest, Comparisons)
{
    for (const CompareCase& c : kCompareCases) {
        EXPECT_EQ(ZkString_CompareSensitive(c.a, c.b), c.sensitive) << c.a << "|" << c.b;
        EXPECT_EQ(ZkString_CompareInsensitive(c.a, c.b), c.insensitive) << c.a << "|" << c.b;
        EXPECT_EQ(ZkString_CompareSensitiveMax(c.a, c.b, c.n), c.sensitiveMax) << c.a << "|" << c.b;
        EXPECT_EQ(ZkString_CompareInsensitiveMax(c.a, c.b, c.n), c.insensitiveMax) << c.a << "|" << c.b;
    }
}

TEST(ZkStringTest, LengthCopyAndConcatenate)
{
    EXPECT_EQ(ZkString_GetLength(""), 0);
    EXPECT_EQ(ZkString_GetLength("roster.iff"), 10);

    char buffer[16];
    EXPECT_EQ(ZkString_Copy(buffer, "abc"), buffer);
    EXPECT_STREQ(buffer, "abc");
    // Appending replaces the terminator at index 3 and sets a new one at index 6. The routine is
    // given no size, so the caller has to provide the room.
    EXPECT_EQ(ZkString_Concatenate(buffer, "def"), buffer);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_STREQ(ZkString_Concatenate(buffer, ""), "abcdef");
}

// The limit counts the bytes written, the terminator included. "abc" with 3 therefore ends without
// one, and with 4 it gets one. "ab" with 7 writes three bytes and stops, without the padding
// strncpy would add. A zero or negative limit writes nothing.
TEST(ZkStringTest, CopyMaxTerminatesOnlyWhenItFits)
{
    struct Case {
        const char* src;
        int max;
        const char* expected; // the bytes of the destination, '#' untouched
    } cases[] = {
        {"abcdef", 3, "abc#####"},
        {"abc", 3, "abc#####"},
        {"abc", 4, "abc\0####"},
        {"ab", 7, "ab\0#####"},
        {"abc", 0, "########"},
        {"abc", -1, "########"},
    };
    for (const Case& c : cases) {
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(ZkString_CopyMax(buffer, c.src, c.max), buffer);
        // Compares all eight bytes, since a string comparison would stop at a terminator and miss
        // a write behind it.
        EXPECT_EQ(std::memcmp(buffer, c.expected, 8), 0) << c.src << " " << c.max;
    }
}

TEST(ZkStringTest, FindCharacterAndSubstring)
{
    const char* s = "abcabc";
    EXPECT_EQ(ZkString_FindFirstChar(s, 'b'), s + 1);
    EXPECT_EQ(ZkString_FindFirstChar(s, 'z'), nullptr);
    // The terminator cannot be searched for, unlike with strchr, which returns its address.
    EXPECT_EQ(ZkString_FindFirstChar("abc", 0), nullptr);
    EXPECT_EQ(ZkString_FindFirstChar("", 'a'), nullptr);
    const char high[] = "a\xE9";
    // As a signed char this byte is -23 and not 233, so it has to be compared as unsigned to be
    // found.
    EXPECT_EQ(ZkString_FindFirstChar(high, 0xE9), high + 1);

    EXPECT_EQ(ZkString_FindFirstString(s, "ca"), s + 2);
    EXPECT_EQ(ZkString_FindFirstString(s, "abc"), s);
    EXPECT_EQ(ZkString_FindFirstString(s, "bcx"), nullptr);
    EXPECT_EQ(ZkString_FindFirstString(s, "abcabcd"), nullptr);
    EXPECT_EQ(ZkString_FindFirstString(s, ""), s);
    EXPECT_EQ(ZkString_FindFirstString("", "a"), nullptr);
    const char* overlap = "aab";
    // The match begun at the first 'a' fails at the second, so the search must resume one
    // character after its start and not behind the part already compared.
    EXPECT_EQ(ZkString_FindFirstString(overlap, "ab"), overlap + 1);
}

TEST(ZkStringTest, CaseConversionTouchesOnlyAsciiLetters)
{
    // '@', '[' and '{' are neighbours of the letter ranges in ASCII, so a range that is one too
    // wide would change them.
    char text[] = "Game_Dat[1]{z}@\xE9";
    ZkString_MakeUppercase(text);
    EXPECT_STREQ(text, "GAME_DAT[1]{Z}@\xE9");
    ZkString_MakeLowercase(text);
    EXPECT_STREQ(text, "game_dat[1]{z}@\xE9");
}

TEST(ZkWStringTest, WideRoutines)
{
    EXPECT_EQ(ZkWString_GetLength(u""), 0);
    // Lengths count 16-bit units and not bytes: three katakana are 3, not 6.
    EXPECT_EQ(ZkWString_GetLength(u"\u30B2\u30FC\u30E0"), 3);

    ZkWChar buffer[16];
    EXPECT_EQ(ZkWString_Copy(buffer, u"ab"), buffer);
    EXPECT_EQ(ZkWString_Concatenate(buffer, u"\u00E9"), buffer);
    EXPECT_EQ(std::u16string(buffer), u"ab\u00E9");

    // Refills the buffer so that a write past the limit shows as a missing '#'.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    ZkWString_CopyMax(buffer, u"abcdef", 3);
    EXPECT_EQ(std::u16string(buffer, 4), u"abc#");
    ZkWString_CopyMax(buffer, u"xy", 5);
    // The '#' at index 3 is still the fill, so nothing is padded up to the limit of 5. The
    // explicit length 4 keeps the zero inside the expected text.
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"xy\0#", 4));

    // 16-bit units compare as unsigned values; folding is ASCII only.
    EXPECT_EQ(ZkWString_CompareSensitive(u"ab", u"ab"), 0);
    // The second string has ended, so the result is 0xFFFF - 0 = 65535; a signed unit would give
    // -1.
    EXPECT_EQ(ZkWString_CompareSensitive(u"a\uFFFF", u"a"), 0xFFFF);
    EXPECT_EQ(ZkWString_CompareInsensitive(u"Shell", u"sHELL"), 0);
    EXPECT_EQ(ZkWString_CompareInsensitive(u"\u00E9", u"\u00C9"), 0xE9 - 0xC9);
    EXPECT_EQ(ZkWString_CompareSensitiveMax(u"abX", u"abY", 2), 0);
    EXPECT_EQ(Sign(ZkWString_CompareSensitiveMax(u"abX", u"abY", 3)), -1);
    EXPECT_EQ(ZkWString_CompareSensitiveMax(u"a", u"b", 0), 0);

    const ZkWChar* s = u"x\u3042y";
    EXPECT_EQ(ZkWString_FindFirstChar(s, 0x3042), s + 1);
    EXPECT_EQ(ZkWString_FindFirstChar(s, 'z'), nullptr);
    EXPECT_EQ(ZkWString_FindFirstChar(s, 0), nullptr);
}

// Flag 1 puts a comma between groups of three digits, counted from the right and without one in
// front: 999 stays as it is. Flag 2 does not change the 7. The lowest 32-bit value is included
// because its positive counterpart does not fit the type.
TEST(ZkWStringTest, FormatInteger)
{
    struct Case {
        int32_t value;
        int size;
        uint32_t flags;
        const char16_t* expected;
    } cases[] = {
        {0, 16, 0, u"0"},
        {1234567, 16, 0, u"1234567"},
        {1234567, 16, 1, u"1,234,567"},
        {-1234567, 16, 1, u"-1,234,567"},
        {-5, 16, 0, u"-5"},
        {999, 16, 1, u"999"},
        {-2147483647 - 1, 16, 1, u"-2,147,483,648"},
        // Size 0 prints the unsigned reading; size is no bound otherwise.
        {-1, 0, 0, u"4294967295"},
        {-1, 0, 1, u"4,294,967,295"},
        {123456, 2, 0, u"123456"},
        {7, 16, 2, u"7"},
    };
    for (const Case& c : cases) {
        // The longest text here is -2,147,483,648 with 14 characters and a terminator. The caller
        // must provide this room, as the size argument does not limit the output.
        ZkWChar buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        ZkWString_FormatInteger(0, buffer, c.size, c.value, c.flags);
        // The string is built up to the terminator, so a missing one would draw '#' characters
        // into the result.
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.value;
    }
    ZkWString_FormatInteger(0, nullptr, 16, 5, 0); // no buffer: nothing written
}

TEST(ZkMemTest, CopyAlignedAndUnaligned)
{
    // Both arrays start on a 16-byte boundary, so the two offsets alone decide how source and
    // destination lie within a word.
    alignas(16) uint8_t src[64];
    // Since 7 is odd, the 64 bytes all differ, and none equals the 0xEE fill of the destination. A
    // byte taken from a wrong place is therefore noticed.
    for (int i = 0; i < 64; i++)
        src[i] = static_cast<uint8_t>(i * 7 + 1);
    for (int dstOffset = 0; dstOffset < 4; dstOffset++) {
        for (int srcOffset = 0; srcOffset < 4; srcOffset++) {
            for (uint32_t size : {0u, 1u, 3u, 4u, 5u, 31u, 32u, 33u}) {
                alignas(16) uint8_t dst[64];
                std::memset(dst, 0xEE, sizeof dst);
                ZkMem_Copy(dst + dstOffset, src + srcOffset, size);
                for (int i = 0; i < 64; i++) {
                    const bool inside = i >= dstOffset && i < dstOffset + static_cast<int>(size);
                    const uint8_t expected = inside ? src[srcOffset + i - dstOffset] : 0xEE;
                    ASSERT_EQ(dst[i], expected) << dstOffset << " " << srcOffset << " " << size << " " << i;
                }
            }
        }
    }
}

TEST(ZkMemTest, MoveHandlesOverlapBothWays)
{
    // Twelve bytes at 10 overlap their target for each shift: -5 moves them to 5..16 and 9 to
    // 19..30. A copy going up must start at the end, or it overwrites bytes it has yet to read.
    for (int shift : {-5, -4, -1, 0, 1, 3, 4, 9}) {
        uint8_t buffer[32];
        std::vector<uint8_t> reference(32);
        for (int i = 0; i < 32; i++)
            buffer[i] = reference[i] = static_cast<uint8_t>(i);
        const int from = 10;
        const int to = from + shift;
        ZkMem_Move(buffer + to, buffer + from, 12);
        // The standard memmove on an equal array gives the expected bytes, and comparing all 32
        // also finds writes outside the target.
        std::memmove(reference.data() + to, reference.data() + from, 12);
        EXPECT_EQ(std::memcmp(buffer, reference.data(), 32), 0) << shift;
    }
}

TEST(ZkMemTest, SetFillsExactlyTheRange)
{
    for (int offset = 0; offset < 4; offset++) {
        // Offset 1 with size 7 must fill bytes 1 to 7 and leave 0 and 8 alone, so an unaligned
        // start and an odd end are both covered.
        for (uint32_t size : {0u, 1u, 3u, 4u, 7u, 8u, 13u}) {
            alignas(16) uint8_t buffer[32];
            std::memset(buffer, 0x11, sizeof buffer);
            ZkMem_Set(buffer + offset, 0x1AB, size); // only the low byte counts
            for (int i = 0; i < 32; i++) {
                const bool inside = i >= offset && i < offset + static_cast<int>(size);
                ASSERT_EQ(buffer[i], inside ? 0xAB : 0x11) << offset << " " << size << " " << i;
            }
        }
    }
}

TEST(ZkMemTest, CompareIsUnsignedByteDifference)
{
    const uint8_t a[] = {1, 2, 3, 0xF0};
    const uint8_t b[] = {1, 2, 3, 0x10};
    EXPECT_EQ(ZkMem_Compare(a, b, 3), 0);
    // This is 240 - 16 = 224. Signed bytes would give -16 - 16 = -32 and turn the order round.
    EXPECT_EQ(ZkMem_Compare(a, b, 4), 0xF0 - 0x10);
    EXPECT_EQ(ZkMem_Compare(b, a, 4), 0x10 - 0xF0);
    EXPECT_EQ(ZkMem_Compare(a, b, 0), 0);
}

// Letters and digits become two-byte full-width codes, high byte first: 'A' is 0x82 0x60. The
// underscore in "a_b" is dropped. The output needs up to twice the length of the text plus one
// byte for the terminator.
TEST(ZkStringTest, AsciiToSjis)
{
    struct Case {
        const char* src;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"A1", {0x82, 0x60, 0x82, 0x50, 0x00}},
        {"a_b", {0x82, 0x81, 0x82, 0x82, 0x00}},
        {"", {0x00}},
        {"09Zz", {0x82, 0x4F, 0x82, 0x58, 0x82, 0x79, 0x82, 0x9A, 0x00}},
        {" ,.:;?!()", {0x81, 0x40, 0x81, 0x43, 0x81, 0x44, 0x81, 0x46, 0x81, 0x47, 0x81, 0x48,
                       0x81, 0x49, 0x81, 0x69, 0x81, 0x6A, 0x00}},
        {"[]{}<>+-/", {0x81, 0x6D, 0x81, 0x6E, 0x81, 0x6F, 0x81, 0x70, 0x81, 0x71, 0x81, 0x72,
                       0x81, 0x7B, 0x81, 0x7C, 0x81, 0x80, 0x00}},
        {"=$%#&*@", {0x81, 0x81, 0x81, 0x90, 0x81, 0x93, 0x81, 0x94, 0x81, 0x95, 0x81, 0x96,
                     0x81, 0x97, 0x00}},
        // Characters outside the table produce nothing.
        {"\"'\\^`|~\x7F\xE9\t", {0x00}},
    };
    for (const Case& c : cases) {
        uint8_t out[64];
        std::memset(out, 0xCC, sizeof out);
        // The result is 1 even where no character could be converted.
        EXPECT_EQ(ZkString_AsciiToSjis(c.src, out), 1);
        EXPECT_EQ(std::vector<uint8_t>(out, out + c.expected.size()), c.expected) << c.src;
        // The byte after the terminator must still hold the fill, so the text ends in a single
        // zero.
        EXPECT_EQ(out[c.expected.size()], 0xCC) << c.src;
    }
}

// Every printable ASCII character: the table holds 87 of them, all as two bytes.
TEST(ZkStringTest, AsciiToSjisCoversItsTable)
{
    int mapped = 0;
    // Starts at 1, since 0 would only be the empty string, and runs on to 255 to cover the bytes
    // above ASCII.
    for (int ch = 1; ch < 256; ch++) {
        const char src[2] = {static_cast<char>(ch), 0};
        uint8_t out[4] = {};
        ZkString_AsciiToSjis(src, out);
        if (out[0] != 0) {
            mapped++;
            EXPECT_TRUE(out[0] == 0x81 || out[0] == 0x82) << ch;
            EXPECT_EQ(out[2], 0) << ch;
        }
    }
    // 52 letters, 10 digits and the 25 signs listed in the test above.
    EXPECT_EQ(mapped, 87);
}

// Reads an optional sign and then digits up to the first other character. Leading blanks are not
// skipped, so " 5" gives 0. For the last row, 4294967297 - 2^32 = 1.
TEST(ZkStringTest, ParseInt)
{
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"-12x", -12}, {"x", 0}, {"", 0}, {"+7", 7}, {"42 13", 42}, {"-", 0},
        {"0012", 12}, {" 5", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"4294967297", 1}, // wraps like a 32-bit register
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game_ParseInt(c.text), c.expected) << c.text;
}

// Exponents are not read, so "12.5e3" gives 12.5, and a second point ends the number. Results must
// match exactly, so small values are written as digits over a power of ten: -0.000000000025 is -25
// / 10^12.
TEST(ZkStringTest, ParseFloat)
{
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"-.5", -0.5f}, {"3.", 3.0f}, {"x", 0.0f}, {"", 0.0f}, {".", 0.0f}, {"+2.25", 2.25f},
        {"12.5e3", 12.5f}, {"1.5.5", 1.5f}, {"007", 7.0f}, {"0.1", 1.0f / 10.0f},
        {"-1.25abc", -1.25f},
        {"0.333333333333333333333333", 333333333.0f / 1e9f},
        // Leading zeros of the fraction are no significant digits.
        {"0.0000000001", 1.0f / 1e10f},
        {"-0.000000000025", -25.0f / 1e12f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game_ParseFloat(c.text), c.expected) << c.text;
    // A lone minus must give plain zero. The sign bit is tested because -0.0f == 0.0f is true.
    EXPECT_FALSE(std::signbit(Game_ParseFloat("-")));
}

} // namespace
