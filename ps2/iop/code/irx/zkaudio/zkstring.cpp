/*
 * Measures, copies, compares, searches, folds, hashes and converts zero-terminated byte strings in
 * memory the caller owns. Each public function first tests its pointers with ZK_IOP_CHECK, whose
 * true answer means the test failed, and then returns early. The copying functions measure first
 * and move the bytes as one block, and they go on after an overlap was reported. No state is kept
 * here between calls; the hash reads its table from the checksum module.
 */
#include "zkstring.h"

#include "zkassert.h"
#include "zkchecksum.h"

#include <cstring>

namespace iop {

namespace {

// Bytes from 0x80 up arrive as negative values and pass through unchanged.
int Upper(signed char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Both ranges are half open, so strings that merely touch do not overlap: 4 bytes at 100 and a
// string at 104 give 104 < 104, which is false.
bool Overlap(const char* a, int aLen, const char* b, int bLen)
{
    return a < b + bLen && b < a + aLen;
}

int Length(const char* s)
{
    int n = 0;
    while (s[n])
        n++;
    return n;
}

// Codes of the printable characters other than digits and letters.
struct SjisCode {
    char ascii;
    uint16_t code;
};
constexpr SjisCode kSjis[] = {
    {' ', 0x8140}, {'!', 0x8149}, {'"', 0x8168}, {'#', 0x8194}, {'$', 0x8190}, {'%', 0x8193}, {'&', 0x8195},
    {'\'', 0x8166}, {'(', 0x8169}, {')', 0x816A}, {'*', 0x8196}, {'+', 0x817B}, {',', 0x8143}, {'-', 0x817C},
    {'.', 0x8144}, {'/', 0x815E}, {':', 0x8146}, {';', 0x8147}, {'<', 0x8171}, {'=', 0x8181}, {'>', 0x8172},
    {'?', 0x8148}, {'@', 0x8197}, {'[', 0x816D}, {'\\', 0x818F}, {']', 0x816E}, {'^', 0x814F}, {'_', 0x8151},
    {'`', 0x8165}, {'{', 0x816F}, {'|', 0x8162}, {'}', 0x8170}, {'~', 0x8150},
};

// Digits and capitals share one offset, small letters lie one further: '0' gives 0x824F, 'A'
// 0x8260 and 'a' 0x8281. Characters found in neither range nor table become a space.
uint16_t SjisOf(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return uint16_t(0x821F + c);
    if (c >= 'a' && c <= 'z')
        return uint16_t(0x8220 + c);
    for (const SjisCode& e : kSjis)
        if (e.ascii == c)
            return e.code;
    return 0x8140; // the full-width space
}

} // namespace

int ZkString_GetLength(const char* s)
{
    if (ZK_IOP_CHECK(s, "INVALID POINTER"))
        return 0;
    return Length(s);
}

char* ZkString_Copy(char* destination, const char* source)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return destination;
    // The terminator is counted, so the move below also ends the copy.
    const int n = Length(source) + 1;
    // Copied as a move, so that overlapping strings, once reported, are not
    // smeared over the memory behind them.
    ZK_IOP_CHECK(!Overlap(destination, n, source, n), "strings overlap");
    std::memmove(destination, source, size_t(n));
    return destination;
}

// Copies at most max bytes, terminator included if it fits. With max 4, "ab" writes three bytes
// and leaves the fourth alone, while "abcdef" writes "abcd" with no terminator, so the caller has
// to end such a string itself.
char* ZkString_CopyMax(char* destination, const char* source, int max)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return destination;
    if (max <= 0)
        return destination;
    int n = 0;
    while (n < max && source[n])
        n++;
    if (n < max)
        n++; // the terminator fits
    ZK_IOP_CHECK(!Overlap(destination, n, source, n), "strings overlap");
    std::memmove(destination, source, size_t(n));
    return destination;
}

// The result is the difference of the first unequal bytes, not just -1 or 1. As bytes are signed,
// 0x80 counts as -128 and sorts before 'A'.
int ZkString_CompareSensitive(const char* a, const char* b)
{
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return 0;
    for (;; a++, b++) {
        const signed char x = static_cast<signed char>(*a), y = static_cast<signed char>(*b);
        if (x != y)
            return x - y;
        // Both bytes are equal here, so testing one finds the end of both strings.
        if (!x)
            return 0;
    }
}

// Letters are folded upwards, which decides the order against the characters between 'Z' and 'a':
// '_' (0x5F) sorts after every letter.
int ZkString_CompareInsensitive(const char* a, const char* b)
{
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return 0;
    for (;; a++, b++) {
        const int x = Upper(static_cast<signed char>(*a)), y = Upper(static_cast<signed char>(*b));
        if (x != y)
            return x - y;
        if (!x)
            return 0;
    }
}

// Equal over the first n bytes counts as equal, and so does an n of 0 or less.
int ZkString_CompareSensitiveMax(const char* a, const char* b, int n)
{
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return 0;
    for (int i = 0; i < n; i++) {
        const signed char x = static_cast<signed char>(a[i]), y = static_cast<signed char>(b[i]);
        if (x != y)
            return x - y;
        if (!x)
            return 0;
    }
    return 0;
}

int ZkString_CompareInsensitiveMax(const char* a, const char* b, int n)
{
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return 0;
    for (int i = 0; i < n; i++) {
        const int x = Upper(static_cast<signed char>(a[i])), y = Upper(static_cast<signed char>(b[i]));
        if (x != y)
            return x - y;
        if (!x)
            return 0;
    }
    return 0;
}

char* ZkString_Concatenate(char* destination, const char* source)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return destination;
    const int d = Length(destination);
    const int n = Length(source) + 1;
    // Two ranges matter: the bytes about to be written, and the present destination string with
    // its terminator, which the source may lie inside.
    ZK_IOP_CHECK(!Overlap(destination + d, n, source, n) && !Overlap(destination, d + 1, source, n),
                 "strings overlap");
    std::memmove(destination + d, source, size_t(n));
    return destination;
}

char* ZkString_FindFirstChar(const char* s, int c)
{
    if (ZK_IOP_CHECK(s, "INVALID POINTER"))
        return nullptr;
    // Only the low byte of c is searched for. Unlike strchr, a search for 0 finds nothing and does
    // not answer the terminator.
    const char want = char(c);
    if (!want)
        return nullptr;
    for (; *s; s++)
        if (*s == want)
            return const_cast<char*>(s);
    return nullptr;
}

char* ZkString_FindFirstString(const char* s, const char* t)
{
    if (ZK_IOP_CHECK(s && t, "INVALID POINTER"))
        return nullptr;
    // An empty t matches at the start, even when s is empty too.
    if (!*t)
        return const_cast<char*>(s);
    for (; *s; s++) {
        int i = 0;
        // The end of s needs no test of its own: its zero differs from the nonzero t[i] and stops
        // the loop.
        while (t[i] && s[i] == t[i])
            i++;
        if (!t[i])
            return const_cast<char*>(s);
    }
    return nullptr;
}

void ZkString_MakeUppercase(char* s)
{
    if (ZK_IOP_CHECK(s, "INVALID POINTER"))
        return;
    for (; *s; s++)
        if (*s >= 'a' && *s <= 'z')
            *s = char(*s - 'a' + 'A');
}

void ZkString_MakeLowercase(char* s)
{
    if (ZK_IOP_CHECK(s, "INVALID POINTER"))
        return;
    for (; *s; s++)
        if (*s >= 'A' && *s <= 'Z')
            *s = char(*s - 'A' + 'a');
}

// Table-driven CRC that starts at 0 and is not inverted at the end, so an empty name hashes to 0.
// Capitals are folded to small letters, which makes "ABC" and "abc" equal, and bytes outside 0x20
// to 0x7E all enter as 0.
uint32_t ZkString_Hash(const char* name)
{
    if (ZK_IOP_CHECK(name, "INVALID POINTER"))
        return 0;
    const uint32_t* table = ZkChecksum_GetTable();
    uint32_t crc = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; p++) {
        uint32_t c = *p;
        if (c < 0x20 || c > 0x7E)
            c = 0;
        else if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

bool ZkString_IsConfinedPath(const char* path)
{
    if (ZK_IOP_CHECK(path, "INVALID POINTER"))
        return false;
    for (const char* p = path; *p;) {
        const char* end = p;
        while (*end && *end != '/' && *end != '\\')
            end++;
        // Only a component of exactly two dots is refused: "a/../b" fails, while "a/b.." and "..."
        // pass.
        if (end - p == 2 && p[0] == '.' && p[1] == '.')
            return false;
        // Steps over the separator, but stays on the terminator so that the outer loop ends.
        p = *end ? end + 1 : end;
    }
    return true;
}

// The destination needs two bytes per character and two more for the end: "A" writes 82 60 00 00.
void ZkString_AsciiToSjis(uint8_t* destination, const char* source)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return;
    for (; *source; source++) {
        const uint16_t code = SjisOf(*source);
        *destination++ = uint8_t(code >> 8);
        *destination++ = uint8_t(code);
    }
    destination[0] = 0;
    destination[1] = 0;
}

} // namespace iop
