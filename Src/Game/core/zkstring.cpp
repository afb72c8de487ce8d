// Byte and wide string routines. The two families share one implementation
// over the character type; characters compare as unsigned values.
#include "Game/core/zkstring.h"

namespace {

// A plain char may be signed, so going through unsigned char keeps byte 0xE9 at 233 instead of
// -23. Compare relies on this to order high bytes after the ASCII ones.
inline uint32_t Unit(char c) { return static_cast<unsigned char>(c); }
inline uint32_t Unit(ZkWChar c) { return c; }

// Only the ASCII letters fold; every other value compares as it is.
inline uint32_t FoldUpper(uint32_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

template <class C>
int Length(const C* s)
{
    const C* p = s;
    while (*p)
        p++;
    return static_cast<int>(p - s);
}

// Copies up to and including the terminator and returns the start of dst. dst needs Length(src) +
// 1 characters and must not overlap src from above, or the terminator would be overwritten before
// the loop reads it.
template <class C>
C* Copy(C* dst, const C* src)
{
    C* d = dst;
    while ((*d++ = *src++) != 0) {
    }
    return dst;
}

// Stops after the terminator or after max characters, whichever comes first, and doesn't pad the
// rest. A source of max or more characters puts no terminator in dst: "abcd" with max 3 writes
// just 'a', 'b', 'c'.
template <class C>
C* CopyMax(C* dst, const C* src, int max)
{
    for (int i = 0; i < max; i++) {
        dst[i] = src[i];
        if (src[i] == 0)
            break;
    }
    return dst;
}

// Returns the difference of the first unequal pair, so only its sign and zero matter for ordering.
// With Fold, "a" against "B" gives 65 - 66 = -1, and a prefix sorts before the longer string
// because its terminator counts as 0. An n of 0 or less compares equal.
template <bool Fold, class C>
int Compare(const C* a, const C* b, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t ca = Unit(a[i]);
        uint32_t cb = Unit(b[i]);
        if (Fold) {
            ca = FoldUpper(ca);
            cb = FoldUpper(cb);
        }
        if (ca != cb)
            return static_cast<int>(ca) - static_cast<int>(cb);
        // Both characters are equal here, so a zero means both strings ended together; reading on
        // would pass their terminators.
        if (ca == 0)
            return 0;
    }
    return 0;
}

// Serves as the limit for the comparisons that take no length, leaving the terminator to end the
// loop.
constexpr int kUnbounded = 0x7FFFFFFF;

// dst must already be terminated and have room for both texts plus one terminator. Passing the
// same string twice would overwrite the terminator that Copy is looking for.
template <class C>
C* Concatenate(C* dst, const C* src)
{
    Copy(dst + Length(dst), src);
    return dst;
}

template <class C>
C* FindFirstChar(const C* s, int c)
{
    // Narrowing first lets a caller pass 0xE9 and match that byte even where char is signed and *s
    // reads as negative.
    const C target = static_cast<C>(c);
    // Searching for the terminator finds nothing here, unlike strchr, which returns a pointer to
    // it.
    if (target == 0)
        return nullptr;
    for (; *s; s++) {
        if (*s == target)
            return const_cast<C*>(s);
    }
    return nullptr;
}

// Digits least significant first into a work area, then reversed.
template <class C>
int FormatGroupedDecimal(C* out, uint32_t v, bool grouped)
{
    // The longest result is 4,294,967,295, ten digits and three commas, so 13 characters fit.
    C work[16];
    int n = 0;
    int inGroup = 0;
    // The test comes last so that 0 still yields one digit.
    do {
        // The comma waits until a further digit is certain, so 123 gets none, while 1234 is
        // gathered as "432,1" and reversed to "1,234".
        if (grouped && inGroup == 3) {
            work[n++] = ',';
            inGroup = 0;
        }
        work[n++] = static_cast<C>('0' + v % 10);
        v /= 10;
        inGroup++;
    } while (v);
    for (int i = 0; i < n; i++)
        out[i] = work[n - 1 - i];
    // No terminator is written; the caller adds it at the returned count.
    return n;
}

} // namespace

int ZkString_GetLength(const char* s) { return Length(s); }
char* ZkString_Copy(char* dst, const char* src) { return Copy(dst, src); }
char* ZkString_CopyMax(char* dst, const char* src, int max) { return CopyMax(dst, src, max); }
int ZkString_CompareSensitive(const char* a, const char* b) { return Compare<false>(a, b, kUnbounded); }
int ZkString_CompareInsensitive(const char* a, const char* b) { return Compare<true>(a, b, kUnbounded); }
int ZkString_CompareSensitiveMax(const char* a, const char* b, int n) { return Compare<false>(a, b, n); }
int ZkString_CompareInsensitiveMax(const char* a, const char* b, int n) { return Compare<true>(a, b, n); }
char* ZkString_Concatenate(char* dst, const char* src) { return Concatenate(dst, src); }
char* ZkString_FindFirstChar(const char* s, int c) { return FindFirstChar(s, c); }

char* ZkString_FindFirstString(const char* s, const char* t)
{
    if (*t == 0)
        return const_cast<char*>(s);
    for (; *s; s++) {
        int i = 0;
        // Needs no separate check for the end of s: t[i] is nonzero here, so the terminator of s
        // fails the equality and stops the scan.
        while (t[i] && s[i] == t[i])
            i++;
        if (t[i] == 0)
            return const_cast<char*>(s);
    }
    return nullptr;
}

void ZkString_MakeUppercase(char* s)
{
    for (; *s; s++) {
        if (*s >= 'a' && *s <= 'z')
            *s = static_cast<char>(*s - ('a' - 'A'));
    }
}

void ZkString_MakeLowercase(char* s)
{
    for (; *s; s++) {
        if (*s >= 'A' && *s <= 'Z')
            *s = static_cast<char>(*s + ('a' - 'A'));
    }
}

int ZkWString_GetLength(const ZkWChar* s) { return Length(s); }
ZkWChar* ZkWString_Copy(ZkWChar* dst, const ZkWChar* src) { return Copy(dst, src); }
ZkWChar* ZkWString_CopyMax(ZkWChar* dst, const ZkWChar* src, int max) { return CopyMax(dst, src, max); }
int ZkWString_CompareSensitive(const ZkWChar* a, const ZkWChar* b) { return Compare<false>(a, b, kUnbounded); }
int ZkWString_CompareInsensitive(const ZkWChar* a, const ZkWChar* b) { return Compare<true>(a, b, kUnbounded); }
int ZkWString_CompareSensitiveMax(const ZkWChar* a, const ZkWChar* b, int n) { return Compare<false>(a, b, n); }
ZkWChar* ZkWString_Concatenate(ZkWChar* dst, const ZkWChar* src) { return Concatenate(dst, src); }
ZkWChar* ZkWString_FindFirstChar(const ZkWChar* s, int c) { return FindFirstChar(s, c); }

// Writes up to 15 characters, as in "-2,147,483,648" plus the terminator. Bit 0 of flags turns on
// the commas, and size only selects the signed or unsigned reading.
void ZkWString_FormatInteger(int /*reserved*/, ZkWChar* buffer, int size, int32_t value, uint32_t flags)
{
    if (!buffer)
        return;
    ZkWChar* p = buffer;
    uint32_t magnitude = static_cast<uint32_t>(value);
    // A size of 0 prints the value's unsigned reading.
    if (value < 0 && size != 0) {
        *p++ = '-';
        // Unsigned negation also covers the lowest value, whose magnitude 2147483648 doesn't fit
        // an int32_t.
        magnitude = 0u - magnitude;
    }
    p += FormatGroupedDecimal(p, magnitude, (flags & 1) != 0);
    *p = 0;
}

namespace {

struct SjisEntry {
    uint8_t ascii;
    uint8_t first;
    uint8_t second;
};

// The search is linear and takes the first match, so the order of entries is free but each ascii
// value should appear once.
constexpr SjisEntry kSjisTable[87] = {
    {'0', 0x82, 0x4F}, {'1', 0x82, 0x50}, {'2', 0x82, 0x51}, {'3', 0x82, 0x52}, {'4', 0x82, 0x53},
    {'5', 0x82, 0x54}, {'6', 0x82, 0x55}, {'7', 0x82, 0x56}, {'8', 0x82, 0x57}, {'9', 0x82, 0x58},
    {'A', 0x82, 0x60}, {'B', 0x82, 0x61}, {'C', 0x82, 0x62}, {'D', 0x82, 0x63}, {'E', 0x82, 0x64},
    {'F', 0x82, 0x65}, {'G', 0x82, 0x66}, {'H', 0x82, 0x67}, {'I', 0x82, 0x68}, {'J', 0x82, 0x69},
    {'K', 0x82, 0x6A}, {'L', 0x82, 0x6B}, {'M', 0x82, 0x6C}, {'N', 0x82, 0x6D}, {'O', 0x82, 0x6E},
    {'P', 0x82, 0x6F}, {'Q', 0x82, 0x70}, {'R', 0x82, 0x71}, {'S', 0x82, 0x72}, {'T', 0x82, 0x73},
    {'U', 0x82, 0x74}, {'V', 0x82, 0x75}, {'W', 0x82, 0x76}, {'X', 0x82, 0x77}, {'Y', 0x82, 0x78},
    {'Z', 0x82, 0x79},
    {'a', 0x82, 0x81}, {'b', 0x82, 0x82}, {'c', 0x82, 0x83}, {'d', 0x82, 0x84}, {'e', 0x82, 0x85},
    {'f', 0x82, 0x86}, {'g', 0x82, 0x87}, {'h', 0x82, 0x88}, {'i', 0x82, 0x89}, {'j', 0x82, 0x8A},
    {'k', 0x82, 0x8B}, {'l', 0x82, 0x8C}, {'m', 0x82, 0x8D}, {'n', 0x82, 0x8E}, {'o', 0x82, 0x8F},
    {'p', 0x82, 0x90}, {'q', 0x82, 0x91}, {'r', 0x82, 0x92}, {'s', 0x82, 0x93}, {'t', 0x82, 0x94},
    {'u', 0x82, 0x95}, {'v', 0x82, 0x96}, {'w', 0x82, 0x97}, {'x', 0x82, 0x98}, {'y', 0x82, 0x99},
    {'z', 0x82, 0x9A},
    {' ', 0x81, 0x40}, {',', 0x81, 0x43}, {'.', 0x81, 0x44}, {':', 0x81, 0x46}, {';', 0x81, 0x47},
    {'?', 0x81, 0x48}, {'!', 0x81, 0x49}, {'(', 0x81, 0x69}, {')', 0x81, 0x6A}, {'[', 0x81, 0x6D},
    {']', 0x81, 0x6E}, {'{', 0x81, 0x6F}, {'}', 0x81, 0x70}, {'<', 0x81, 0x71}, {'>', 0x81, 0x72},
    {'+', 0x81, 0x7B}, {'-', 0x81, 0x7C}, {'/', 0x81, 0x80}, {'=', 0x81, 0x81}, {'$', 0x81, 0x90},
    {'%', 0x81, 0x93}, {'#', 0x81, 0x94}, {'&', 0x81, 0x95}, {'*', 0x81, 0x96}, {'@', 0x81, 0x97},
};

} // namespace

// Each character found in the table becomes two bytes and others are dropped, so "A_" gives 0x82
// 0x60 and the terminator. dst needs up to twice the source length plus one byte.
int ZkString_AsciiToSjis(const char* src, uint8_t* dst)
{
    for (; *src; src++) {
        const uint8_t c = static_cast<uint8_t>(*src);
        for (const SjisEntry& e : kSjisTable) {
            if (e.ascii == c) {
                *dst++ = e.first;
                *dst++ = e.second;
                break;
            }
        }
    }
    *dst = 0;
    return 1;
}

// Reads an optional sign and then digits up to the first other character, skipping no leading
// blanks: "-12ab" gives -12, while " 5" and "" give 0.
int32_t Game_ParseInt(const char* text)
{
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Unsigned arithmetic: an over-long number wraps as a 32-bit register does.
    uint32_t value = 0;
    while (*text >= '0' && *text <= '9')
        value = value * 10u + static_cast<uint32_t>(*text++ - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

// Accepts a sign, digits and a decimal point but no exponent, so "1e5" reads as 1. Either side of
// the point may be empty: ".5" and "5." both parse.
float Game_ParseFloat(const char* text)
{
    float sign = 1.0f;
    if (*text == '+' || *text == '-')
        sign = *text++ == '-' ? -1.0f : 1.0f;
    bool anyDigit = false;
    float whole = 0.0f;
    while (*text >= '0' && *text <= '9') {
        whole = whole * 10.0f + static_cast<float>(*text++ - '0');
        anyDigit = true;
    }
    // Significant fraction digits beyond nine cannot change a single-precision
    // result but would overflow the integer they are gathered in, so they are
    // only skipped. Leading zeros only scale: "0.0000000001" is not 0.
    uint32_t fraction = 0;
    float scale = 1.0f;
    if (*text == '.') {
        text++;
        int taken = 0;
        while (*text >= '0' && *text <= '9') {
            if (taken < 9) {
                fraction = fraction * 10u + static_cast<uint32_t>(*text - '0');
                scale *= 10.0f;
                // Counting starts at the first nonzero digit, while scale grows for the zeros too.
                // For "0.05" fraction ends at 5 and scale at 100; nine counted digits reach at
                // most 999999999, which fits 32 bits.
                if (fraction != 0)
                    taken++;
            }
            text++;
            anyDigit = true;
        }
    }
    // Text such as "-" or "." gives plain 0, without the sign that "-0" keeps.
    if (!anyDigit)
        return 0.0f;
    return sign * (whole + static_cast<float>(fraction) / scale);
}
