// The printf engine of the support library. One implementation serves byte and
// wide strings; floats are printed from the exact decimal expansion of their
// single-precision bits, so the digits do not depend on the host's printf.
#include "Game/core/zksprintf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

// Enough for a sign and the longest conversion.
constexpr int kScratchChars = 64;
constexpr int kFloatDigits = 64;
constexpr int kTempChars = 512;
constexpr int kWTempChars = 1024;
constexpr size_t kNoBound = ~static_cast<size_t>(0);

// Added to (or taken from) a value before its digits are cut at the precision:
// the single-precision numbers nearest to 0.5 x 10^-precision.
constexpr float kFloatRounding[16] = {
    0.5f,   0.05f,  5e-3f,  5e-4f,  5e-5f,  5e-6f,  5e-7f,  5e-8f,
    5e-9f,  5e-10f, 5e-11f, 5e-12f, 5e-13f, 5e-14f, 5e-15f, 5e-16f,
};

// One conversion: filled by the conversion step, consumed by the driver.
template <class C>
struct PrintfState {
    const C* format; // in: after "%"; out: after the conversion letter
    const C* text;
    int textLength;
    va_list* args;
    int leftPadCount;
    C leftPadChar;
    int rightPadCount;
    C rightPadChar;
    C scratch[kScratchChars];
};

using ZkSprintfState = PrintfState<char>;
using ZkWSprintfState = PrintfState<ZkWChar>;

template <class C>
int TextLength(const C* s)
{
    if constexpr (std::is_same_v<C, char>)
        return static_cast<int>(std::strlen(s));
    const C* p = s;
    while (*p)
        p++;
    return static_cast<int>(p - s);
}

// n characters copied or filled: blocks of bytes for either width.
template <class C>
void CopyChars(C* out, const C* text, size_t n)
{
    if (n)
        std::memcpy(out, text, n * sizeof(C));
}

template <class C>
void FillChars(C* out, size_t n, C c)
{
    if constexpr (std::is_same_v<C, char>) {
        std::memset(out, c, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            out[i] = c;
    }
}

template <class C>
const C* NullText()
{
    if constexpr (std::is_same_v<C, char>)
        return "(NULL)";
    else
        return u"(NULL)";
}

// Shared by every float conversion of one character width.
template <class C>
C* FloatDigitBuffer()
{
    static C s_digits[kFloatDigits + 1];
    return s_digits;
}

template <class C>
bool IsDigit(C c)
{
    return c >= '0' && c <= '9';
}

// Widths and precisions saturate instead of overflowing.
int AccumulateDecimal(int value, int digit)
{
    return value < 100000000 ? value * 10 + digit : value;
}

// Digits least significant first into a work area, then reversed into out;
// with a separator, one goes before every digit that follows three digits.
template <unsigned Base, class C>
int FormatUnsigned(C* out, uint64_t v, bool upper, C separator)
{
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* set = upper ? kUpper : kLower;
    C work[kScratchChars];
    int n = 0;
    int inGroup = 0;
    do {
        if (separator && inGroup == 3) {
            work[n++] = separator;
            inGroup = 0;
        }
        work[n++] = static_cast<C>(set[v % Base]);
        v /= Base;
        inGroup++;
    } while (v && n < kScratchChars - 1);
    for (int i = 0; i < n; i++)
        out[i] = work[n - 1 - i];
    return n;
}

template <class C>
int CopySpecialText(C* digits, int maxDigits, const char* text)
{
    int i = 0;
    for (; text[i] && i < maxDigits; i++)
        digits[i] = static_cast<C>(text[i]);
    digits[i] = 0;
    return 1;
}

template <class C>
void DropLeadingDigits(C* d, int& n, int count)
{
    std::memmove(d, d + count, size_t(n - count) * sizeof(C));
    n -= count;
}

// Up to this many doublings or halvings are done in one pass over the digits
// (digit x 2^56 plus a carry still fits in 64 bits). A pass is taken only when
// the string has room for every digit it can add (one per step at most), so
// it gives exactly the digits of as many single steps, and it cannot pass the
// step at which the string first fills up: the digits do not depend on how
// the steps are grouped.
constexpr int kMaxBatchSteps = 56;

template <class C>
void DropLeadingZeros(C* d, int& n, int& exp10)
{
    int lead = 0;
    while (lead < n - 1 && d[lead] == 0)
        lead++;
    if (lead) {
        DropLeadingDigits(d, n, lead);
        exp10 -= lead;
    }
}

template <class C>
void MultiplyByPowerOfTwo(C* d, int& n, int& exp10, int k)
{
    // Two digits a turn (below 100 x 2^56 plus a carry: still 64 bits), so
    // half as many divisions wait on the one before.
    uint64_t carry = 0;
    int i = n - 1;
    for (; i >= 1; i -= 2) {
        const uint64_t pair = static_cast<uint64_t>(d[i - 1]) * 10 + static_cast<uint64_t>(d[i]);
        const uint64_t v = (pair << k) + carry;
        carry = v / 100;
        const uint32_t r = static_cast<uint32_t>(v - carry * 100);
        d[i - 1] = static_cast<C>(r / 10);
        d[i] = static_cast<C>(r % 10);
    }
    if (i == 0) {
        const uint64_t v = (static_cast<uint64_t>(d[0]) << k) + carry;
        carry = v / 10;
        d[0] = static_cast<C>(v - carry * 10);
    }
    C head[20];
    int h = 0;
    for (; carry; carry /= 10)
        head[h++] = static_cast<C>(carry % 10);
    if (h) {
        for (int i = n - 1; i >= 0; i--)
            d[i + h] = d[i];
        for (int j = 0; j < h; j++)
            d[j] = head[h - 1 - j];
        n += h;
        exp10 += h;
    }
}

// Divides the n digits by 2^k in place and answers the remainder.
template <class C>
uint64_t DivideDigits(C* d, int n, int k)
{
    // Two digits a turn (a remainder below 2^56 times 100 is still 64 bits).
    const uint64_t mask = (uint64_t{1} << k) - 1;
    uint64_t remainder = 0;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const uint64_t pair = static_cast<uint64_t>(d[i]) * 10 + static_cast<uint64_t>(d[i + 1]);
        const uint64_t v = remainder * 100 + pair;
        const uint32_t q = static_cast<uint32_t>(v >> k); // below 100
        remainder = v & mask;
        d[i] = static_cast<C>(q / 10);
        d[i + 1] = static_cast<C>(q % 10);
    }
    if (i < n) {
        const uint64_t v = remainder * 10 + static_cast<uint64_t>(d[i]);
        d[i] = static_cast<C>(v >> k);
        remainder = v & mask;
    }
    return remainder;
}

template <class C>
void DivideByPowerOfTwo(C* d, int& n, int k)
{
    const uint64_t mask = (uint64_t{1} << k) - 1;
    uint64_t remainder = DivideDigits(d, n, k);
    while (remainder) {
        const uint64_t v = remainder * 10;
        d[n++] = static_cast<C>(v >> k);
        remainder = v & mask;
    }
}

// Exact binary to decimal: the significand's digits, then the digit string is
// doubled or halved once per power of two (several at a time while it has room). The digits hold values
// 0-9 while they are worked on and become characters at the end.
template <class C>
int FormatFloatDigits(C* d, int maxDigits, int* decimalExponent, uint32_t biasedExponent,
                      int exponentBits, uint32_t mantissa, int mantissaBits)
{
    int exp10 = 0;
    if (decimalExponent)
        *decimalExponent = 0;
    if (!d || maxDigits < 0)
        return 0;
    if (exponentBits < 1 || exponentBits > 11 || mantissaBits < 1 || mantissaBits > 32) {
        d[0] = 0;
        return 0;
    }
    const uint32_t allOnes = (1u << exponentBits) - 1;
    const uint64_t mantissaMask = (uint64_t{1} << mantissaBits) - 1;
    const uint32_t e = biasedExponent & allOnes;
    const uint64_t m = mantissa & mantissaMask;

    if (e == allOnes) {
        const char* text = m == 0 ? "INF" : ((m >> (mantissaBits - 1)) & 1) ? "QNAN" : "SNAN";
        return CopySpecialText(d, maxDigits, text);
    }
    if (maxDigits == 0) {
        d[0] = 0;
        return 0;
    }
    if (e == 0 && m == 0) {
        d[0] = '0';
        d[1] = 0;
        return 0;
    }

    // Denormals have no hidden bit and count as exponent 1.
    const uint64_t significand = e == 0 ? m : (m | (uint64_t{1} << mantissaBits));
    int steps = (e == 0 ? 1 : static_cast<int>(e)) - static_cast<int>((1u << (exponentBits - 1)) - 1);

    int n = 0;
    d[n++] = static_cast<C>(significand >> mantissaBits);
    uint64_t fraction = significand & mantissaMask;
    while (fraction && n < maxDigits) {
        fraction *= 10;
        d[n++] = static_cast<C>(fraction >> mantissaBits);
        fraction &= mantissaMask;
    }

    while (steps > 0) {
        const int k = std::min({steps, kMaxBatchSteps, maxDigits - n});
        if (k > 0) {
            MultiplyByPowerOfTwo(d, n, exp10, k);
            steps -= k;
            continue;
        }
        // The string is full: its last digit drops when a carry leaves the front.
        int carry = 0;
        for (int i = n - 1; i >= 0; i--) {
            int v = d[i] * 2 + carry;
            carry = v >= 10;
            d[i] = static_cast<C>(carry ? v - 10 : v);
        }
        if (carry) {
            for (int i = n - 1; i > 0; i--)
                d[i] = d[i - 1];
            d[0] = 1;
            exp10++;
        }
        steps--;
    }
    while (steps < 0) {
        DropLeadingZeros(d, n, exp10);
        const int k = std::min({-steps, kMaxBatchSteps, maxDigits - n});
        if (k > 0) {
            DivideByPowerOfTwo(d, n, k);
            DropLeadingZeros(d, n, exp10);
            steps += k;
            continue;
        }
        // The string is full: the remainder of each halving is lost. Halvings
        // that keep a leading digit, and the one that clears it, are taken
        // at once: floor(floor(D / 2) / 2) is floor(D / 4), and the leading
        // digit tells how many there are (it is at least 2, 4 or 8 for one,
        // two or three that keep it).
        const int lead = d[0];
        const int run = std::min(-steps, lead >= 8 ? 4 : lead >= 4 ? 3 : lead >= 2 ? 2 : 1);
        DivideDigits(d, n, run);
        DropLeadingZeros(d, n, exp10);
        steps += run;
    }

    for (int i = 0; i < n; i++)
        d[i] = static_cast<C>(d[i] + '0');
    d[n] = 0;
    if (decimalExponent)
        *decimalExponent = exp10;
    return 0;
}

// Writes that stop one short of the end, leaving room for the terminator.
template <class C>
struct BoundedOut {
    C* buffer;
    int pos;
    int limit;

    void Put(C c)
    {
        if (pos < limit)
            buffer[pos++] = c;
    }
    bool Full() const { return pos >= limit; }
    int Room() const { return limit - pos; }
};

// ---- The leading digits by one exact product ----
//
// The printed text needs only the first few digits of the expansion: the
// precision plus two in exponent form, the places down to the precision in
// fixed form. For a float M x 2^s those are floor(M x 2^s x 10^p), one product
// of 5^p and a shift (or one division by 10^-p for large values), exact. The
// expansion above is exact except that a full string (64 digits) loses less
// than 2 x 10^-63 of its value at each of at most 126 halvings; the remainder
// below the digits taken here is either zero or at least 2^(p - 149) x 10^-p,
// far above that loss while at most kQuickDigits digits are taken, so both
// give the same leading digits and the same decimal exponent.

constexpr int kQuickDigits = 18; // floor(...) stays below 10^19, within 64 bits
constexpr int kMaxQuickPowerOfFive = 55; // 5^55 < 2^128

using Wide = unsigned __int128;

constexpr uint64_t kPowersOfTen[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull,
};

struct WideTable {
    Wide powersOfFive[kMaxQuickPowerOfFive + 1];
    Wide powersOfTen[39];
};

constexpr WideTable MakeWideTable()
{
    WideTable t{};
    Wide five = 1, ten = 1;
    for (int i = 0; i <= kMaxQuickPowerOfFive; i++, five *= 5)
        t.powersOfFive[i] = five;
    for (int i = 0; i < 39; i++, ten *= 10)
        t.powersOfTen[i] = ten;
    return t;
}

constexpr WideTable kWide = MakeWideTable();

// floor(M x 2^s x 10^p) into *out; false when it does not fit in 64 bits or
// the power is beyond the tables (the caller takes the long expansion).
bool ScaledFloor(uint32_t significand, int s, int p, uint64_t* out)
{
    if (p >= 0) {
        if (p > kMaxQuickPowerOfFive)
            return false;
        // M x 5^p as hi x 2^64 + lo (below 2^152), then x 2^(s + p).
        const Wide five = kWide.powersOfFive[p];
        const Wide low = Wide(uint64_t(five)) * significand;
        const Wide hi = Wide(uint64_t(five >> 64)) * significand + uint64_t(low >> 64);
        const uint64_t lo = uint64_t(low);
        const int shift = s + p;
        if (shift >= 0) {
            if (hi != 0 || shift >= 64 || (shift > 0 && (lo >> (64 - shift)) != 0))
                return false;
            *out = lo << shift;
            return true;
        }
        const int r = -shift;
        Wide v;
        if (r >= 192)
            v = 0;
        else if (r >= 64)
            v = r - 64 >= 128 ? 0 : hi >> (r - 64);
        else if ((hi >> (64 + r)) != 0)
            return false;
        else
            v = (hi << (64 - r)) | (lo >> r);
        if (v >> 64)
            return false;
        *out = uint64_t(v);
        return true;
    }
    const int q = -p;
    if (q > 38)
        return false;
    if (s >= 0) {
        if (s > 104)
            return false;
        const Wide v = (Wide(significand) << s) / kWide.powersOfTen[q];
        if (v >> 64)
            return false;
        *out = uint64_t(v);
        return true;
    }
    // floor(floor(M / 2^-s) / 10^q): whole divisions nest.
    const uint64_t whole = -s >= 32 ? 0 : uint64_t(significand >> -s);
    *out = q >= 20 ? 0 : whole / kPowersOfTen[q];
    return true;
}

template <class C>
int WriteDecimal(C* d, uint64_t v, int count)
{
    for (int i = count - 1; i >= 0; i--, v /= 10)
        d[i] = static_cast<C>('0' + v % 10);
    d[count] = 0;
    return count;
}

int DecimalLength(uint64_t v)
{
    int n = 1;
    while (n < 20 && v >= kPowersOfTen[n])
        n++;
    return n;
}

// The digits the printed text reads, with *n and *exp10 as the expansion
// gives them; false for the values (zero, infinities, NaN) and precisions the
// quick route leaves to the expansion.
template <class C>
bool QuickFloatDigits(C* d, int* n, int* exp10, uint32_t bits, bool useExponent, int precision)
{
    const uint32_t e = (bits >> 23) & 0xFF;
    const uint32_t m = bits & 0x7FFFFF;
    if (e == 0xFF || (e == 0 && m == 0))
        return false;
    const uint32_t significand = e == 0 ? m : (m | (1u << 23));
    const int s = (e == 0 ? 1 : static_cast<int>(e)) - 127 - 23;
    // The value lies at 2^x to 2^(x+1), so its first digit at 10^e10 or 10^(e10+1).
    const int x = s + static_cast<int>(std::bit_width(significand)) - 1;
    const int e10 = (x * 78913) >> 18; // floor(x log10 2) for |x| < 1650
    uint64_t t = 0;
    if (useExponent) {
        const int k = precision + 2;
        if (k > kQuickDigits || !ScaledFloor(significand, s, k - 1 - e10, &t))
            return false;
        *exp10 = e10;
        if (t >= kPowersOfTen[k]) {
            t /= 10;
            *exp10 = e10 + 1;
        }
        *n = WriteDecimal(d, t, k);
        return true;
    }
    if (e10 + 2 + precision > kQuickDigits || !ScaledFloor(significand, s, precision, &t))
        return false;
    if (t == 0) {
        // Below the last place: every printed digit is a zero.
        d[0] = '0';
        d[1] = 0;
        *n = 1;
        *exp10 = -1 - precision;
        return true;
    }
    const int length = DecimalLength(t);
    *n = WriteDecimal(d, t, length);
    *exp10 = length - 1 - precision;
    return true;
}

// Prints the magnitude of value; the caller has written any sign.
template <class C>
int FormatFloat(double value, C* buffer, int size, int precision, C expLetter, C separator,
                int exponentForm)
{
    if (!buffer || size <= 0)
        return 0;
    if (precision < 0)
        precision = 6;

    float single = static_cast<float>(value);
    // Fixed form while the value's first digit lies at 10^-8 to 10^9. The
    // choice is made before rounding: rounding at the precision would lift
    // every small value to 5 x 10^-(precision+1).
    const float magnitude = std::fabs(single);
    const bool useExponent =
        exponentForm || !(magnitude == 0.0f || (magnitude >= 1e-8 && magnitude < 1e10));
    if (!useExponent && precision < 16) {
        const double half = kFloatRounding[precision];
        single = static_cast<float>(value >= 0 ? value + half : value - half);
    }

    const uint32_t bits = std::bit_cast<uint32_t>(single);
    int exp10 = 0;
    int n = 0;
    BoundedOut<C> out{buffer, 0, size - 1};
    C quick[kQuickDigits + 2];
    C* d = quick;
    if (!QuickFloatDigits(d, &n, &exp10, bits, useExponent, precision)) {
        d = FloatDigitBuffer<C>();
        if (FormatFloatDigits(d, kFloatDigits, &exp10, (bits >> 23) & 0xFF, 8, bits & 0x7FFFFF, 23)) {
            for (int i = 0; d[i]; i++)
                out.Put(d[i]);
            buffer[out.pos] = 0;
            return out.pos;
        }
        n = TextLength(d);
    }

    if (!useExponent) {
        if (exp10 >= 0) {
            for (int i = 0; i <= exp10 && !out.Full(); i++) {
                if (separator && i > 0 && (exp10 + 1 - i) % 3 == 0)
                    out.Put(separator);
                out.Put(i < n ? d[i] : C('0'));
            }
        } else {
            out.Put('0');
        }
        if (precision > 0) {
            out.Put('.');
            for (int j = 1; j <= precision && !out.Full(); j++) {
                const int at = exp10 + j;
                out.Put(at >= 0 && at < n ? d[at] : C('0'));
            }
        }
    } else {
        // Round half away from zero at the last printed digit of the exact
        // digits; a table constant would round at a fixed decimal place.
        if (precision < n - 1) {
            if (d[precision + 1] >= '5') {
                int i = precision;
                while (i >= 0 && d[i] == '9')
                    d[i--] = '0';
                if (i >= 0) {
                    d[i]++;
                } else {
                    d[0] = '1';
                    exp10++;
                }
            }
            n = precision + 1;
        }
        out.Put(d[0]);
        if (precision > 0) {
            out.Put('.');
            for (int j = 1; j <= precision && !out.Full(); j++)
                out.Put(j < n ? d[j] : C('0'));
        }
        if (out.Room() >= 5) {
            const int a = exp10 < 0 ? -exp10 : exp10;
            out.Put(expLetter);
            out.Put(exp10 < 0 ? '-' : '+');
            out.Put(static_cast<C>('0' + a / 100 % 10));
            out.Put(static_cast<C>('0' + a / 10 % 10));
            out.Put(static_cast<C>('0' + a % 10));
        }
    }
    buffer[out.pos] = 0;
    return out.pos;
}

// One conversion, in the order of the format syntax:
// flag, width, precision, group separator, "l", letter.
template <class C>
void PrintfFormat(PrintfState<C>* st)
{
    const C* const start = st->format;
    const C* f = start;
    st->text = st->scratch;
    st->textLength = 0;
    st->leftPadCount = 0;
    st->leftPadChar = ' ';
    st->rightPadCount = 0;
    st->rightPadChar = ' ';

    C flag = 0;
    if (*f == '+' || *f == ' ' || *f == '_' || *f == '-')
        flag = *f++;
    int width = 0;
    if (*f == '0')
        st->leftPadChar = '0';
    while (IsDigit(*f))
        width = AccumulateDecimal(width, *f++ - '0');
    int precision = -1;
    if (*f == '.') {
        f++;
        precision = 0;
        while (IsDigit(*f))
            precision = AccumulateDecimal(precision, *f++ - '0');
    }
    C separator = 0;
    if (*f == ',') {
        separator = ',';
        f++;
    }
    if (*f == 'l')
        f++;

    const C letter = *f;
    const C positiveSign = flag == '+' ? C('+') : (flag == ' ' || flag == '_') ? C(' ') : C(0);
    C* s = st->scratch;
    int n = 0;
    switch (letter) {
    case 'd':
    case 'i': {
        const int32_t v = va_arg(*st->args, int32_t);
        uint32_t magnitude = static_cast<uint32_t>(v);
        if (v < 0) {
            s[n++] = '-';
            magnitude = 0u - magnitude;
        } else if (positiveSign) {
            s[n++] = positiveSign;
        }
        n += FormatUnsigned<10>(s + n, magnitude, false, separator);
        break;
    }
    case 'u':
        n = FormatUnsigned<10>(s, va_arg(*st->args, uint32_t), false, separator);
        break;
    case 'x':
        n = FormatUnsigned<16>(s, va_arg(*st->args, uint32_t), false, C(0));
        break;
    case 'X':
        n = FormatUnsigned<16>(s, va_arg(*st->args, uint32_t), true, C(0));
        break;
    case 'b':
        n = FormatUnsigned<2>(s, va_arg(*st->args, uint32_t), false, separator);
        break;
    case 'p': {
        const auto address = reinterpret_cast<uintptr_t>(va_arg(*st->args, const void*));
        C hex[kScratchChars];
        const int digits = FormatUnsigned<16>(hex, address, true, C(0));
        s[n++] = '0';
        s[n++] = 'x';
        for (int i = digits; i < 8; i++)
            s[n++] = '0';
        for (int i = 0; i < digits; i++)
            s[n++] = hex[i];
        break;
    }
    case 'c':
        s[n++] = static_cast<C>(va_arg(*st->args, int));
        break;
    case 's': {
        const C* str = va_arg(*st->args, const C*);
        if (!str)
            str = NullText<C>();
        st->text = str;
        n = TextLength(str);
        break;
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F': {
        const double v = va_arg(*st->args, double);
        if (v < 0)
            s[n++] = '-';
        else if (positiveSign)
            s[n++] = positiveSign;
        const C expLetter = (letter == 'e' || letter == 'f') ? C('e') : C('E');
        n += FormatFloat<C>(v, s + n, kScratchChars - n, precision, expLetter, separator,
                            letter == 'e' || letter == 'E');
        break;
    }
    case '%':
        s[n++] = '%';
        break;
    default:
        // Echoed as written: "%" (the one pad character) and the text through
        // the letter. A format that ends here stops at its terminator.
        st->text = start;
        st->textLength = static_cast<int>(f - start) + (letter ? 1 : 0);
        st->leftPadCount = 1;
        st->leftPadChar = '%';
        st->format = letter ? f + 1 : f;
        return;
    }
    st->textLength = n;
    st->format = f + 1;
    if (n < width) {
        if (flag == '-')
            st->rightPadCount = width - n;
        else
            st->leftPadCount = width - n;
    }
}

void ZkSprintf_printf_format(ZkSprintfState* state) { PrintfFormat(state); }
void ZkWSprintf_printf_format(ZkWSprintfState* state) { PrintfFormat(state); }

template <class C>
C* WriteFill(C* out, size_t& room, C c, int count)
{
    const size_t n = count > 0 ? std::min(size_t(count), room) : 0;
    FillChars(out, n, c);
    room -= n;
    return out + n;
}

template <class C>
C* WriteText(C* out, size_t& room, const C* text, int count)
{
    const size_t n = count > 0 ? std::min(size_t(count), room) : 0;
    CopyChars(out, text, n);
    room -= n;
    return out + n;
}

// The format's characters up to the next "%" (or its end).
template <class C>
size_t PlainSpan(const C* f)
{
    if constexpr (std::is_same_v<C, char>) {
        return std::strcspn(f, "%");
    } else {
        const C* p = f;
        while (*p && *p != C('%'))
            ++p;
        return size_t(p - f);
    }
}

// Writes at most room characters and always the terminator.
template <class C>
int PrintfDriver(C* buffer, size_t room, const C* format, va_list args)
{
    va_list ap;
    va_copy(ap, args);
    PrintfState<C> st;
    st.args = &ap;
    C* out = buffer;
    const C* f = format;
    while (*f && room) {
        if (*f != '%') {
            const size_t n = std::min(PlainSpan(f), room);
            CopyChars(out, f, n);
            out += n;
            f += n;
            room -= n;
            continue;
        }
        if (f[1] == '%') {
            *out++ = '%';
            room--;
            f += 2;
            continue;
        }
        st.format = f + 1;
        if constexpr (std::is_same_v<C, char>)
            ZkSprintf_printf_format(&st);
        else
            ZkWSprintf_printf_format(&st);
        f = st.format;
        out = WriteFill(out, room, st.leftPadChar, st.leftPadCount);
        out = WriteText(out, room, st.text, st.textLength);
        out = WriteFill(out, room, st.rightPadChar, st.rightPadCount);
    }
    *out = 0;
    va_end(ap);
    return static_cast<int>(out - buffer);
}

template <class C>
int PrintfDriverMax(C* buffer, int max, const C* format, va_list args)
{
    if (!buffer || max <= 0)
        return 0;
    return PrintfDriver(buffer, static_cast<size_t>(max - 1), format, args);
}

char s_ZkStringTempBuffer[kTempChars];
ZkWChar s_ZkWStringTempBuffer[kWTempChars];

} // namespace

int ZkString_Printf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = PrintfDriver(buffer, kNoBound, format, args);
    va_end(args);
    return n;
}

int ZkString_PrintfVAL(char* buffer, const char* format, va_list args)
{
    return PrintfDriver(buffer, kNoBound, format, args);
}

int ZkString_PrintfVALMax(char* buffer, int max, const char* format, va_list args)
{
    return PrintfDriverMax(buffer, max, format, args);
}

int ZkString_PrintfMax(char* buffer, int max, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = PrintfDriverMax(buffer, max, format, args);
    va_end(args);
    return n;
}

char* ZkString_TempPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintfDriverMax(s_ZkStringTempBuffer, kTempChars, format, args);
    va_end(args);
    return s_ZkStringTempBuffer;
}

int ZkWString_Printf(ZkWChar* buffer, const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = PrintfDriver(buffer, kNoBound, format, args);
    va_end(args);
    return n;
}

int ZkWString_PrintfVALMax(ZkWChar* buffer, int max, const ZkWChar* format, va_list args)
{
    return PrintfDriverMax(buffer, max, format, args);
}

int ZkWString_PrintfMax(ZkWChar* buffer, int max, const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = PrintfDriverMax(buffer, max, format, args);
    va_end(args);
    return n;
}

ZkWChar* ZkWString_TempPrintf(const ZkWChar* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintfDriverMax(s_ZkWStringTempBuffer, kWTempChars, format, args);
    va_end(args);
    return s_ZkWStringTempBuffer;
}

int ZkSprintf_FormatFloat(double value, char* buffer, int size, int precision, char expLetter,
                          char groupSeparator, int exponentForm)
{
    return FormatFloat<char>(value, buffer, size, precision, expLetter, groupSeparator, exponentForm);
}

int ZkWSprintf_FormatFloat(double value, ZkWChar* buffer, int size, int precision,
                           ZkWChar expLetter, ZkWChar groupSeparator, int exponentForm)
{
    return FormatFloat<ZkWChar>(value, buffer, size, precision, expLetter, groupSeparator,
                                exponentForm);
}

int ZkSprintf_FormatFloatDigits(char* digits, int maxDigits, int* decimalExponent,
                                uint32_t biasedExponent, int exponentBits, uint32_t mantissa,
                                int mantissaBits)
{
    return FormatFloatDigits(digits, maxDigits, decimalExponent, biasedExponent, exponentBits,
                             mantissa, mantissaBits);
}

int ZkWSprintf_FormatFloatDigits(ZkWChar* digits, int maxDigits, int* decimalExponent,
                                 uint32_t biasedExponent, int exponentBits, uint32_t mantissa,
                                 int mantissaBits)
{
    return FormatFloatDigits(digits, maxDigits, decimalExponent, biasedExponent, exponentBits,
                             mantissa, mantissaBits);
}

int ZkLib_DebugPrint(const char* /*format*/, ...)
{
    return 1;
}
