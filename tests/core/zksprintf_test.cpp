// The printf engines: every conversion, the wide engine, the bounded forms and
// the float paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Game/core/zksprintf.h"

namespace {

// Formats into a local buffer and hands back a copy, so expectations can compare whole strings. No
// size goes into the call, so a format used here must produce fewer than 1024 characters.
std::string Fmt(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = ZkString_PrintfVAL(buffer, format, args);
    va_end(args);
    // The returned count is checked against the terminator's position, so each case that goes
    // through this helper also tests the return value. The check is non-fatal: the text still
    // comes back and is compared by the caller.
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer))) << format;
    return buffer;
}

// Wide counterpart of Fmt. It goes through the bounded call, with the limit given in 16-bit units
// rather than bytes.
std::u16string WFmt(const ZkWChar* format, ...)
{
    ZkWChar buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = ZkWString_PrintfVALMax(buffer, 1024, format, args);
    va_end(args);
    EXPECT_EQ(n, ZkWString_GetLength(buffer));
    return buffer;
}

// Turns a byte string into 16-bit units one for one, so the narrow tables can serve as formats and
// expectations for the wide engine. It does no decoding and therefore suits plain ASCII text.
std::u16string Widen(const char* s)
{
    std::u16string w;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended to
    // 0xFFxx where char is signed.
    for (; *s; s++)
        w += static_cast<char16_t>(static_cast<unsigned char>(*s));
    return w;
}

// A row for conversions that take one 32-bit signed argument. %c rows use it too, since a
// character travels through the variable arguments as an int.
struct SignedCase {
    const char* format;
    int32_t value;
    const char* expected;
};

// Zero padding is put in front of the finished number, sign included: -42 at width 5 is "-42" plus
// two zeros, giving "00-42". With "-" the fill is spaces even if a 0 precedes the width. The
// grouping comma follows the width, and separators count towards it: 1,234,567 is nine characters,
// so "%12,d" adds three spaces. The wide engine runs over these rows as well.
const SignedCase kSignedCases[] = {
    {"%d", 0, "0"},
    {"%d", 42, "42"},
    {"%i", -42, "-42"},
    {"%d", std::numeric_limits<int32_t>::min(), "-2147483648"},
    {"%d", std::numeric_limits<int32_t>::max(), "2147483647"},
    {"%05d", 42, "00042"},
    {"%05d", -42, "00-42"},
    {"%05d", -3, "000-3"},
    {"%5d", -42, "  -42"},
    {"%-5d|", 42, "42   |"},
    {"%-05d|", 42, "42   |"},
    {"%2d", 12345, "12345"},
    {"%,d", 1234567, "1,234,567"},
    {"%,d", -1234567, "-1,234,567"},
    {"%,d", 123, "123"},
    {"%,d", 1000, "1,000"},
    {"%12,d", 1234567, "   1,234,567"},
    {"%+d", 5, "+5"},
    {"%+d", 0, "+0"},
    {"%+d", -5, "-5"},
    {"%_d", 5, " 5"},
    {"% d", 5, " 5"},
    {"% d", -5, "-5"},
    {"%+05d", 5, "000+5"},
    {"%ld", 77, "77"},
    {"%c", 65, "A"},
    {"%3c|", 'z', "  z|"},
    {"%-3c|", 'z', "z  |"},
    // One flag at most: the second is read as the conversion letter.
    {"%+-5d", 5, "%+-5d"},
    // "#" is no flag.
    {"%#x", 255, "%#x"},
};

TEST(ZkSprintfTest, SignedConversions)
{
    for (const SignedCase& c : kSignedCases)
        EXPECT_EQ(Fmt(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// A separate row type from SignedCase so that values above 2147483647 reach the variable arguments
// as unsigned.
struct UnsignedCase {
    const char* format;
    uint32_t value;
    const char* expected;
};

// Grouping depends on the base: decimal and binary digits are split in threes, while hexadecimal
// ignores the comma. Thus 255 in binary, eight ones, prints as "11,111,111". A "+" flag adds
// nothing to an unsigned number.
const UnsignedCase kUnsignedCases[] = {
    {"%u", 0, "0"},
    {"%u", 4294967295u, "4294967295"},
    {"%,u", 1000, "1,000"},
    {"%,u", 4294967295u, "4,294,967,295"},
    {"%x", 74565, "12345"},
    {"%,x", 74565, "12345"},
    {"%x", 0xDEADBEEF, "deadbeef"},
    {"%X", 0xDEADBEEF, "DEADBEEF"},
    {"%08X", 0xBEEF, "0000BEEF"},
    {"%x", 0, "0"},
    {"%b", 5, "101"},
    {"%b", 0, "0"},
    {"%,b", 255, "11,111,111"},
    {"%b", 0x80000000u, "10000000000000000000000000000000"},
    {"%,b", 0xFFFFFFFFu, "11,111,111,111,111,111,111,111,111,111,111"},
    {"%+u", 7, "7"},
    {"%lx", 0xAB, "ab"},
};

TEST(ZkSprintfTest, UnsignedConversions)
{
    for (const UnsignedCase& c : kUnsignedCases)
        EXPECT_EQ(Fmt(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// %p gives "0x" and eight uppercase hex digits, ten characters in all, so width 12 adds two
// spaces. The values fit in 32 bits to match that form.
TEST(ZkSprintfTest, PointersStringsAndLiterals)
{
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(31)), "0x0000001F");
    EXPECT_EQ(Fmt("%p", static_cast<void*>(nullptr)), "0x00000000");
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(0x89ABCDEFu)), "0x89ABCDEF");
    EXPECT_EQ(Fmt("%12p|", reinterpret_cast<void*>(31)), "  0x0000001F|");

    EXPECT_EQ(Fmt("%s", "ab"), "ab");
    EXPECT_EQ(Fmt("%5s", "ab"), "   ab");
    EXPECT_EQ(Fmt("%-5s|", "ab"), "ab   |");
    EXPECT_EQ(Fmt("%1s", "abc"), "abc");
    // A null string pointer prints as the six characters "(NULL)" and is padded like ordinary
    // text, hence two spaces at width 8.
    EXPECT_EQ(Fmt("%s", static_cast<const char*>(nullptr)), "(NULL)");
    EXPECT_EQ(Fmt("[%8s]", static_cast<const char*>(nullptr)), "[  (NULL)]");

    // "%%" takes a width like other conversions. A specification that ends in an unknown letter,
    // or that the end of the format interrupts, is copied out exactly as written. In "%lld" one
    // "l" is accepted as a size prefix and the second is then read as the unknown letter.
    EXPECT_EQ(Fmt("%%"), "%");
    EXPECT_EQ(Fmt("100%%!"), "100%!");
    EXPECT_EQ(Fmt("%5%"), "    %");
    EXPECT_EQ(Fmt("%q"), "%q");
    EXPECT_EQ(Fmt("%5o"), "%5o");
    EXPECT_EQ(Fmt("%-,o"), "%-,o");
    EXPECT_EQ(Fmt("%lld", 5), "%lld");
    EXPECT_EQ(Fmt("abc%"), "abc%");
    EXPECT_EQ(Fmt("abc%5"), "abc%5");
    EXPECT_EQ(Fmt(""), "");
}

TEST(ZkSprintfTest, UnrecognisedLetterConsumesNoArgument)
{
    // If %q took an argument, %d would receive the string pointer and %s would have nothing left
    // to read.
    EXPECT_EQ(Fmt("%q %d %s", 7, "x"), "%q 7 x");
}

TEST(ZkSprintfTest, MixedConversionsReadArgumentsInOrder)
{
    // Integers, a pointer and a double are interleaved because reading one with the wrong type or
    // size would shift those that follow.
    EXPECT_EQ(Fmt("%s=%d (%x) %c %.2f %u%%", "n", -7, 255u, 'Q', 2.5, 9u), "n=-7 (ff) Q 2.50 9%");
    char buffer[64];
    EXPECT_EQ(ZkString_Printf(buffer, "%d-%s", 12, "ab"), 5);
    EXPECT_STREQ(buffer, "12-ab");
}

// The value is passed as a double, but the expected text holds the digits of the nearest
// single-precision number.
struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

// Single precision shows through in the longer results: 5.5e9 lies halfway between two floats 512
// apart and becomes 5500000256. The choice between fixed and exponent form also follows that
// conversion: 9999999999.0 turns into exactly 1e10 and so leaves the fixed range. Exponents have
// at least three digits. In the fixed form, half a unit of the last place is added before the cut,
// so 2.5 at precision 0 becomes 3.0 and prints "3".
const FloatCase kFloatCases[] = {
    {"%f", 1.5, "1.500000"},
    {"%f", -1.5, "-1.500000"},
    {"%+f", 1.5, "+1.500000"},
    {"% f", 1.5, " 1.500000"},
    {"%_f", 1.5, " 1.500000"},
    {"%f", 0.0, "0.000000"},
    {"%f", 0.1, "0.100000"},
    {"%.0f", 2.5, "3"},
    {"%.0f", -2.5, "-3"},
    {"%.0f", 0.4, "0"},
    {"%e", 125.0, "1.250000e+002"},
    {"%E", 125.0, "1.250000E+002"},
    {"%e", 0.0, "0.000000e+000"},
    {"%e", -0.001, "-1.000000e-003"},
    {"%.3e", 9.9999999, "1.000e+001"},
    {"%.0e", 123.456, "1e+002"},
    {"%.1e", 123.456, "1.2e+002"},
    {"%.7e", 123.456, "1.2345600e+002"},
    {"%.15e", 123.456, "1.234560012817383e+002"},
    {"%.2e", 0.999, "9.99e-001"},
    {"%e", 3.4e38, "3.400000e+038"},
    // Fixed form from 10^-8 up to below 10^10, exponent form outside.
    {"%f", 1e12, "1.000000e+012"},
    {"%F", 1e12, "1.000000E+012"},
    {"%f", 1e-10, "1.000000e-010"},
    {"%f", 1e-9, "1.000000e-009"},
    {"%f", 123456789.0, "123456792.000000"},
    {"%.0f", 987654321.0, "987654336"},
    {"%.2f", -5.5e9, "-5500000256.00"},
    {"%.2f", 1.5e10, "1.50e+010"},
    {"%f", 9999999999.0, "1.000000e+010"},
    {"%.10f", 1.25e-8, "0.0000000125"},
    {"%.2f", 0.9999999, "1.00"},
    {"%.2f", 3.14159, "3.14"},
    {"%10.2f", 3.14159, "      3.14"},
    {"%010.2f", -3.14159, "00000-3.14"},
    {"%-10.2f|", 3.14159, "3.14      |"},
    {"%,f", 1234567.0, "1,234,567.000000"},
    {"%.0,f", 123456.0, "123,456"},
    {"%.1,f", 999.0, "999.0"},
    // The separator comes after the precision in the syntax.
    {"%,.1f", 999.0, "%,.1f"},
    {"%.15f", 0.3, "0.300000011920928"},
    {"%.20f", 0.3, "0.30000001192092895507"},
    // Denormals of single precision.
    {"%e", 1e-45, "1.401298e-045"},
    {"%.15f", 1e-45, "1.401298464324817e-045"},
    {"%e", 1.2e-40, "1.200002e-040"},
    {"%f", -1.2e-40, "-1.200002e-040"},
    {"%.10f", 1e-40, "9.9999461011e-041"},
    {"%e", 1e-38, "9.999999e-039"},
    // Beyond single precision.
    {"%f", 1e300, "INF"},
    {"%f", 1e-300, "0.000000"},
};

TEST(ZkSprintfTest, FloatConversions)
{
    for (const FloatCase& c : kFloatCases)
        EXPECT_EQ(Fmt(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// Infinities and NaN print as words in either float form. Sign, "+" flag and width still apply to
// an infinity: "-INF" is four characters and gets two spaces at width 6.
TEST(ZkSprintfTest, FloatSpecialValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Fmt("%f", inf), "INF");
    EXPECT_EQ(Fmt("%f", -inf), "-INF");
    EXPECT_EQ(Fmt("%e", inf), "INF");
    EXPECT_EQ(Fmt("%+f", inf), "+INF");
    EXPECT_EQ(Fmt("%6f", -inf), "  -INF");
    EXPECT_EQ(Fmt("%f", std::numeric_limits<double>::quiet_NaN()), "QNAN");
}

// Precisions 0 to 15 each round at their own digit; the digits past the
// single-precision value are its exact expansion.
TEST(ZkSprintfTest, FloatPrecisionsZeroToFifteen)
{
    // The index is the precision. Entry 7 shows the half unit being added in single precision:
    // 2.718281828 + 0.00000005 rounds to the next float, 2.71828198..., and the cut leaves
    // "2.7182819", although the unadjusted float starts 2.71828174.
    const char* const positive[16] = {
        "3", "2.7", "2.72", "2.718", "2.7183", "2.71828", "2.718282", "2.7182819",
        "2.71828174", "2.718281745", "2.7182817459", "2.71828174591", "2.718281745910",
        "2.7182817459106", "2.71828174591064", "2.718281745910644",
    };
    // The minus sign is kept even when the digits that remain are all zero, as in "-0" for
    // precision 0. At precision 4, 0.000123456 + 0.00005 is 0.000173456, which is cut to 0.0001.
    const char* const negative[16] = {
        "-0", "-0.0", "-0.00", "-0.000", "-0.0001", "-0.00012", "-0.000123", "-0.0001235",
        "-0.00012346", "-0.000123456", "-0.0001234560", "-0.00012345600", "-0.000123456004",
        "-0.0001234560040", "-0.00012345600407", "-0.000123456004075",
    };
    for (int p = 0; p < 16; p++) {
        char format[16];
        // The doubled percent sign leaves a literal one, so p = 7 builds the format "%.7f".
        std::snprintf(format, sizeof format, "%%.%df", p);
        EXPECT_EQ(Fmt(format, 2.718281828), positive[p]) << format;
        EXPECT_EQ(Fmt(format, -0.000123456), negative[p]) << format;
    }
}

TEST(ZkSprintfTest, FloatLargePrecisionStaysInsideScratch)
{
    // A sign and the longest float text share 64 characters: 63 and the terminator.
    const std::string fixed = Fmt("%.100f", -1.5);
    EXPECT_EQ(fixed.size(), 63u);
    // Four characters of "-1.5" and 59 zeros make 63, so the 100 requested decimals end where the
    // scratch space does.
    EXPECT_EQ(fixed, "-1.5" + std::string(59, '0'));

    const std::string grouped = Fmt("%.80,f", 1234567.0);
    EXPECT_EQ(grouped.size(), 63u);
    EXPECT_EQ(grouped.substr(0, 10), "1,234,567.");

    // No room is left for the exponent, so it is left out.
    const std::string exponent = Fmt("%+.70e", 125.0);
    EXPECT_EQ(exponent.size(), 63u);
    EXPECT_EQ(exponent.substr(0, 7), "+1.2500");

    // With room for exactly the five exponent characters they are kept.
    const std::string exact = Fmt("%.56e", 125.0);
    // One digit, the point and 56 decimals are 58 characters; "e+002" brings them to 63, the last
    // length that fits.
    EXPECT_EQ(exact, "1.25" + std::string(54, '0') + "e+002");

    // Sixty decimals with the first digit and the point take 62 characters. The five of the
    // exponent do not fit behind them, so the length stays at 62.
    EXPECT_EQ(Fmt("%.60e", 1e-45).size(), 62u);
}

// Calls the float formatter directly, where size counts the terminator and the result is the
// number of characters stored. A size of 0 must leave the buffer alone, since there is no room
// even for a terminator.
TEST(ZkSprintfTest, FormatFloatRespectsItsSize)
{
    char buffer[32];
    for (int size = 0; size <= 20; size++) {
        std::memset(buffer, '#', sizeof buffer);
        // The last argument selects the exponent form. The calls below pass 0 there and get fixed
        // text even with 'e', which only supplies the letter.
        const int n = ZkSprintf_FormatFloat(125.0, buffer, size, 6, 'e', 0, 1);
        if (size == 0) {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(buffer[0], '#');
            continue;
        }
        EXPECT_LE(n, size - 1);
        EXPECT_EQ(buffer[n], '\0');
        // The first character past the allowed size must still hold the fill pattern.
        EXPECT_EQ(buffer[size], '#') << size;
        // The mantissa is cut first; the exponent only appears whole.
        const std::string text(buffer);
        // The full text has 13 characters and needs a size of 14. Sizes 9 to 13 all give the eight
        // characters "1.250000", because part of an exponent would read as a different number.
        if (size >= 14)
            EXPECT_EQ(text, "1.250000e+002");
        else
            EXPECT_EQ(text, std::string("1.250000").substr(0, size - 1)) << size;
    }
    // A precision of -1 stands for the default of six decimals.
    EXPECT_EQ(ZkSprintf_FormatFloat(-2.5, buffer, 32, -1, 'e', 0, 0), 8);
    EXPECT_STREQ(buffer, "2.500000"); // the magnitude; the sign is the caller's
    // The separator is the caller's character and is inserted as given, even when it equals the
    // decimal point.
    EXPECT_EQ(ZkSprintf_FormatFloat(1234.5, buffer, 32, 1, 'e', '.', 0), 7);
    EXPECT_STREQ(buffer, "1.234.5");
    EXPECT_EQ(ZkSprintf_FormatFloat(std::numeric_limits<double>::infinity(), buffer, 3, 2, 'e', 0, 0), 2);
    EXPECT_STREQ(buffer, "IN");
}

// Input is the raw exponent and mantissa fields of a float. Expected are the significant digits
// without a point and the power of ten of the first digit. A result of 1 marks infinity or NaN,
// where the digits are a word instead.
struct DigitCase {
    uint32_t exponent;
    uint32_t mantissa;
    int result;
    int decimalExponent;
    const char* digits;
};

const DigitCase kDigitCases[] = {
    {0, 0, 0, 0, "0"},
    {127, 0, 0, 0, "1"},
    {127, 0x400000, 0, 0, "15"},
    {133, 0x7A0000, 0, 2, "125000000"},
    {128, 0x490FDB, 0, 0, "314159274101257324218750"},
    {123, 0x4CCCCD, 0, -1, "100000001490116119384765625"},
    {0, 1, 0, -45, "1401298464324817070923729583289916131280261941876515771757068265"},
    {254, 0x7FFFFF, 0, 38, "34028234663852885981170418348451692544000000000000000000000000"},
    {255, 0, 1, 0, "INF"},
    {255, 0x400000, 1, 0, "QNAN"},
    {255, 0x400001, 1, 0, "QNAN"},
    {255, 1, 1, 0, "SNAN"},
    {255, 0x3FFFFF, 1, 0, "SNAN"},
};

TEST(ZkSprintfTest, FloatDigitsOfBitFields)
{
    for (const DigitCase& c : kDigitCases) {
        // The digit limit does not include the terminator, so 64 digits need 65 characters.
        char digits[65];
        // Starts at a value that no row expects, so an exponent that is never written shows up as
        // a mismatch.
        int exp10 = 99;
        EXPECT_EQ(ZkSprintf_FormatFloatDigits(digits, 64, &exp10, c.exponent, 8, c.mantissa, 23), c.result);
        EXPECT_STREQ(digits, c.digits) << c.exponent << " " << c.mantissa;
        // For infinity and NaN the decimal exponent is left unchecked; only the word and the
        // result matter.
        if (c.result == 0) {
            EXPECT_EQ(exp10, c.decimalExponent) << c.exponent << " " << c.mantissa;
        }

        ZkWChar wide[65];
        EXPECT_EQ(ZkWSprintf_FormatFloatDigits(wide, 64, &exp10, c.exponent, 8, c.mantissa, 23), c.result);
        EXPECT_EQ(std::u16string(wide), Widen(c.digits));
    }
}

TEST(ZkSprintfTest, FloatDigitsStopAtTheirMaximum)
{
    char digits[8];
    std::memset(digits, '#', sizeof digits);
    int exp10 = 0;
    // The input is pi, stored as 1.5707963... times 2. Five digits of the significand, 15707, are
    // kept and doubled to 31414, where cutting the finished expansion would give 31415.
    EXPECT_EQ(ZkSprintf_FormatFloatDigits(digits, 5, &exp10, 128, 8, 0x490FDB, 23), 0);
    EXPECT_STREQ(digits, "31414"); // the significand is cut before the doubling
    EXPECT_EQ(exp10, 0);
    // Five digits and the terminator fill places 0 to 5, so place 6 must be untouched.
    EXPECT_EQ(digits[6], '#');
    EXPECT_EQ(ZkSprintf_FormatFloatDigits(digits, 2, &exp10, 255, 8, 1, 23), 1);
    EXPECT_STREQ(digits, "SN");
    EXPECT_EQ(ZkSprintf_FormatFloatDigits(digits, 0, &exp10, 255, 8, 0, 23), 1);
    EXPECT_STREQ(digits, "");
    // Bits above the field widths are ignored.
    EXPECT_EQ(ZkSprintf_FormatFloatDigits(digits, 7, &exp10, 0x100 | 127, 8, 0x800000 | 0x400000, 23), 0);
    EXPECT_STREQ(digits, "15");
}

// The expansion against the host's exact decimal printing for a spread of
// bit patterns. Digits past the 64th are cut during halving and doubling, so
// only the leading digits are compared.
TEST(ZkSprintfTest, FloatDigitsMatchExactExpansion)
{
    // A fixed seed makes the patterns the same on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int i = 0; i < 4000; i++) {
        seed = seed * 1664525u + 1013904223u;
        // The sign bit is cleared because the digit routine receives only exponent and mantissa.
        const uint32_t bits = seed & 0x7FFFFFFFu;
        const uint32_t exponent = bits >> 23;
        if (exponent == 255)
            continue;
        float f;
        std::memcpy(&f, &bits, 4);
        if (f == 0.0f)
            continue;
        char reference[200];
        // With 150 decimals the host prints the complete expansion of a single-precision value;
        // the longest has fewer significant digits than that.
        std::snprintf(reference, sizeof reference, "%.150e", static_cast<double>(f));
        // Drops the point after the first digit so that both strings hold bare digits and can be
        // compared by index.
        std::string refDigits = std::string(1, reference[0]) + std::string(reference + 2, 150);
        const int refExp = std::atoi(std::strchr(reference, 'e') + 1);

        char digits[65];
        int exp10 = 0;
        ASSERT_EQ(ZkSprintf_FormatFloatDigits(digits, 64, &exp10, exponent, 8, bits & 0x7FFFFF, 23), 0);
        ASSERT_EQ(exp10, refExp) << reference;
        const std::string got(digits);
        // Only 55 of up to 64 digits are compared, which leaves a margin for what the cuts change
        // at the end.
        const size_t compare = std::min<size_t>(got.size(), 55);
        EXPECT_EQ(got.substr(0, compare), refDigits.substr(0, compare)) << reference;
        // Short expansions are exact and complete.
        if (got.size() < 60) {
            // A result below 60 digits never reached the limit, so whatever the reference has
            // beyond it can only be zeros.
            EXPECT_EQ(refDigits.find_first_not_of('0', got.size()), std::string::npos) << reference;
        }
    }
}

// The printed text by the library's rules, from the host's exact digits of
// the single-precision value: exponent form rounds half up at the digit after
// the precision; fixed form first adds half a unit of its last place in
// single precision, then cuts.
std::string ReferenceFloat(double value, int precision, bool exponentForm)
{
    float single = static_cast<float>(value);
    const float magnitude = std::fabs(single);
    // The form is chosen from the single-precision magnitude before any rounding is added. Zero is
    // named separately because it lies below the lower bound and yet prints in fixed form.
    const bool useExponent = exponentForm || !(magnitude == 0.0f || (magnitude >= 1e-8 && magnitude < 1e10));
    // Taken from the original value, so a negative number that rounds to zero keeps its minus,
    // while negative zero gets none.
    const std::string sign = value < 0 ? "-" : "";
    char text[400];
    if (!useExponent) {
        const float half = static_cast<float>(0.5 * std::pow(10.0, -precision));
        // The half unit moves away from zero on either side, and the sum is narrowed to float
        // again. That narrowing can shift the later digits and must happen before the text is cut.
        single = static_cast<float>(value >= 0 ? value + half : value - half);
        // The lowest bit of a float is 2^-149, so 160 decimals hold the value exactly and the host
        // does no rounding of its own.
        std::snprintf(text, sizeof text, "%.160f", std::fabs(static_cast<double>(single)));
        std::string fixed(text);
        const size_t point = fixed.find('.');
        // The length precision + 1 counts the point itself. At precision 0 the point is dropped
        // too.
        return sign + fixed.substr(0, point) + (precision > 0 ? fixed.substr(point, size_t(precision) + 1) : "");
    }
    std::snprintf(text, sizeof text, "%.120e", std::fabs(static_cast<double>(single)));
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 120);
    int exp10 = std::atoi(std::strchr(text, 'e') + 1);
    // Index 0 is the digit before the point, so the first digit to be dropped sits at precision +
    // 1. The digits are exact, so a 5 there means at least half a unit.
    if (digits[size_t(precision) + 1] >= '5') {
        int i = precision;
        // The carry runs left through nines. For 9.996 at precision 2 the dropped digit is 6, all
        // three kept nines become zero and i ends at -1; the first digit is then set to 1 and the
        // exponent raised, giving 1.00e+001.
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i >= 0) {
            digits[size_t(i)]++;
        } else {
            digits[0] = '1';
            exp10++;
        }
    }
    std::string out = sign + digits.substr(0, 1);
    if (precision > 0)
        out += "." + digits.substr(1, size_t(precision));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%03d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
    return out + exponent;
}

// Both float forms at precisions 0 to 16 against that reference, on bit
// patterns of every exponent (denormals and the largest values included), on
// short decimals as the game prints them, and next to each power of ten,
// where the first digit moves up a place.
TEST(ZkSprintfTest, FloatTextMatchesTheHostsExactDigits)
{
    std::vector<double> values;
    uint32_t seed = 2024;
    for (int i = 0; i < 6000; i++) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t bits = seed;
        // Flipping bit 30 turns the exponent field 255 into 127, so the pattern becomes a value of
        // magnitude 1 to 2 instead of being lost.
        if ((bits & 0x7F800000u) == 0x7F800000u)
            bits ^= 0x40000000u; // no infinities or NaNs
        float f;
        std::memcpy(&f, &bits, 4);
        values.push_back(f);
        // Whole numbers from -1000000 to 999999 divided by a power of ten up to 10^8.
        values.push_back(static_cast<double>(int32_t(seed >> 8) % 2000000 - 1000000) /
                         std::pow(10.0, int(seed % 9)));
    }
    // The range keeps the neighbours finite and positive. 1e-44 is bit pattern 7, so two below it
    // is still 5; 1e-45 is pattern 1, where subtracting two would wrap round.
    for (int p = -44; p <= 38; p++) {
        const float power = static_cast<float>(std::pow(10.0, p));
        uint32_t bits;
        std::memcpy(&bits, &power, 4);
        // Visits the float nearest the power and two neighbours on each side. The test for
        // inequality with bits + 3 includes bits + 2.
        for (uint32_t b = bits - 2; b != bits + 3; b++) {
            float f;
            std::memcpy(&f, &b, 4);
            values.push_back(f);
        }
    }
    int checked = 0;
    for (size_t i = 0; i < values.size(); i++) {
        // Precision follows the index, so 17 successive values cover 0 to 16 without multiplying
        // the number of runs.
        const int precision = int(i % 17);
        for (int exponentForm = 0; exponentForm < 2; exponentForm++) {
            if (!exponentForm && precision > 15)
                continue;
            char format[16];
            std::snprintf(format, sizeof format, "%%.%d%c", precision, exponentForm ? 'e' : 'f');
            ASSERT_EQ(Fmt(format, values[i]), ReferenceFloat(values[i], precision, exponentForm))
                << format << " " << std::hexfloat << values[i];
            checked++;
        }
    }
    // Guards against the loops skipping most of their work. There are 12415 values, each printed
    // in exponent form and all but 730 in fixed form, so 24100 comparisons are expected.
    EXPECT_GT(checked, 20000);
}

// The limit includes the terminator, and the result is the number of characters stored, not the
// length the full text would have had. With a limit of zero or less nothing is written, not even a
// terminator.
TEST(ZkSprintfTest, BoundedPrintfCutsAndTerminates)
{
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(ZkString_PrintfMax(buffer, 4, "abcdef"), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(ZkString_PrintfMax(buffer, 1, "abcdef"), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '#');

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(ZkString_PrintfMax(buffer, 0, "abcdef"), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(ZkString_PrintfMax(buffer, -5, "abcdef"), 0);
    EXPECT_EQ(buffer[0], '#');
}

// Every cut of a format that pads, converts and prints floats is the prefix
// of the whole text, and nothing past max is touched.
TEST(ZkSprintfTest, BoundedPrintfEveryCutIsAPrefix)
{
    const char* format = "[%-6s|%05d|%,u|%8.3f|%e|%p|%q|%%]";
    // One place for the argument list, so the whole text and each cut are printed from identical
    // input.
    auto print = [&](char* out, int max) {
        return ZkString_PrintfMax(out, max, format, "ab", -42, 1234567u, -3.14159, 125.0,
                                  reinterpret_cast<void*>(31));
    };
    char whole[256];
    const int length = print(whole, sizeof whole);
    ASSERT_EQ(std::string(whole),
              "[ab    |00-42|1,234,567|  -3.142|1.250000e+002|0x0000001F|%q|%]");
    // Runs two past the full length, which covers the exact fit at length + 1 and one size with
    // room to spare.
    for (int max = 0; max <= length + 2; max++) {
        char buffer[256];
        std::memset(buffer, '#', sizeof buffer);
        const int n = print(buffer, max);
        const int expected = max == 0 ? 0 : std::min(length, max - 1);
        ASSERT_EQ(n, expected) << max;
        if (max > 0) {
            EXPECT_EQ(std::string(buffer), std::string(whole, expected)) << max;
        }
        // At max 0 this is the first character, so the same check shows that nothing was written.
        EXPECT_EQ(buffer[max], '#') << max;
    }
}

TEST(ZkSprintfTest, TempPrintfIsCutToItsBuffer)
{
    const std::string longText(600, 'x');
    const char* t = ZkString_TempPrintf("%s%d", longText.c_str(), 5);
    // The narrow buffer holds 512 characters with the terminator. The 600 from %s already fill it,
    // so the number after them is lost.
    EXPECT_EQ(std::strlen(t), 511u);
    // The same pointer comes back, so a result lasts only until the next call and has to be used
    // or copied before then.
    EXPECT_EQ(ZkString_TempPrintf("%d", 5), t); // one static buffer, overwritten
    EXPECT_STREQ(t, "5");

    std::u16string wideText(1100, u'y');
    const ZkWChar* w = ZkWString_TempPrintf(u"%s", wideText.c_str());
    // The wide buffer has its own size, 1024 units with the terminator.
    EXPECT_EQ(ZkWString_GetLength(w), 1023);
    EXPECT_EQ(std::u16string(ZkWString_TempPrintf(u"%d|%s", 7, u"ok")), u"7|ok");
}

// The wide engine gives the same text as the byte engine, as 16-bit units.
TEST(ZkSprintfTest, WideEngineMatchesNarrow)
{
    // Sharing the tables means a new row tests both engines. They hold no %s rows, because there
    // each engine needs a string of its own character type.
    for (const SignedCase& c : kSignedCases)
        EXPECT_EQ(WFmt(Widen(c.format).c_str(), c.value), Widen(c.expected)) << c.format;
    for (const UnsignedCase& c : kUnsignedCases)
        EXPECT_EQ(WFmt(Widen(c.format).c_str(), c.value), Widen(c.expected)) << c.format;
    for (const FloatCase& c : kFloatCases)
        EXPECT_EQ(WFmt(Widen(c.format).c_str(), c.value), Widen(c.expected)) << c.format;
}

TEST(ZkSprintfTest, WideStringsCharactersAndBounds)
{
    EXPECT_EQ(WFmt(u"%s!", u"\u30B2\u30FC\u30E0"), u"\u30B2\u30FC\u30E0!");
    EXPECT_EQ(WFmt(u"%5s", u"ab"), u"   ab");
    EXPECT_EQ(WFmt(u"%s", static_cast<const ZkWChar*>(nullptr)), u"(NULL)");
    // Wide %c prints one full 16-bit unit, so 0x3042 is not reduced to a byte.
    EXPECT_EQ(WFmt(u"%c%c", 0x3042, 'b'), u"\u3042b");
    EXPECT_EQ(WFmt(u"%p", reinterpret_cast<void*>(31)), u"0x0000001F");
    // The unknown %q is copied, "%%" becomes one percent sign, and the lone one at the end is
    // printed as it stands.
    EXPECT_EQ(WFmt(u"%q%%%"), u"%q%%");
    EXPECT_EQ(WFmt(u"\u00E9%d\u00E9", 3), u"\u00E93\u00E9");

    ZkWChar buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(ZkWString_PrintfMax(buffer, 4, u"abcdef"), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(buffer[4], u'#');
    EXPECT_EQ(ZkWString_PrintfMax(buffer, 1, u"%d", 123), 0);
    EXPECT_EQ(buffer[0], 0);
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(ZkWString_PrintfMax(buffer, 0, u"%d", 123), 0);
    EXPECT_EQ(buffer[0], u'#');
    // Here the limit falls inside the decimals of a converted float: seven units of text and the
    // terminator use up all eight.
    EXPECT_EQ(ZkWString_PrintfMax(buffer, 8, u"%.20f", 1.0), 7);
    EXPECT_EQ(std::u16string(buffer), u"1.00000");
    EXPECT_EQ(buffer[8], u'#');

    ZkWChar whole[64];
    EXPECT_EQ(ZkWString_Printf(whole, u"%s %,d", u"Pts", 12345), 10);
    EXPECT_EQ(std::u16string(whole), u"Pts 12,345");

    ZkWChar fl[16];
    // As in the narrow formatter, a final 0 selects fixed form, so the letter E does not appear.
    EXPECT_EQ(ZkWSprintf_FormatFloat(1234.5, fl, 16, 2, u'E', u',', 0), 8);
    EXPECT_EQ(std::u16string(fl), u"1,234.50");
}

TEST(ZkSprintfTest, DebugPrintDoesNothing)
{
    EXPECT_EQ(ZkLib_DebugPrint("%s %d", "ignored", 1), 1);
}

} // namespace

// ---- Every conversion as the engine printed it before its fast paths ----

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only the fields that kind selects are passed to the engine. max is the limit for the call, while
// length and text are what both engines must give.
struct GoldenCase {
    const char* format;
    int kind; // 0 int, 2 double, 3 string, 4 none, 5 the mixed line
    long long i;
    double d;
    int s;
    int max;
    int length;
    const char* text;
};

const GoldenCase kGolden[] = {
#include "core/zksprintf_cases.inc"
};

// Index to test string. An index outside 0 to 3 gives a null pointer, which exercises the
// null-string text. The long string is static so that its pointer stays valid after the return.
const char* GoldenString(int s)
{
    static const std::string longText(300, 'x');
    switch (s) {
    case 0: return "";
    case 1: return "a";
    case 2: return "Guard";
    case 3: return longText.c_str();
    default: return nullptr;
    }
}

// Must stay in step with GoldenString, index by index, because one expected text serves both
// engines.
const ZkWChar* GoldenWideString(int s)
{
    static const std::u16string longText(300, u'x');
    switch (s) {
    case 0: return u"";
    case 1: return u"a";
    case 2: return u"Guard";
    case 3: return longText.c_str();
    default: return nullptr;
    }
}

// Integers, floats of every magnitude and kind (zeros, denormals, infinities,
// NaN) at every precision, strings, flags, widths, grouping, unknown letters
// and cut-short buffers: the same text and length as before, byte for byte,
// from the narrow engine and from the wide one.
TEST(ZkPrintfGolden, EveryConversionPrintsAsItDidBefore)
{
    for (const GoldenCase& c : kGolden) {
        char out[600];
        // The fill pattern is what makes the check past the terminator possible.
        std::memset(out, 0x5A, sizeof out);
        int n = 0;
        switch (c.kind) {
        case 0: n = ZkString_PrintfMax(out, c.max, c.format, int(c.i)); break;
        case 2: n = ZkString_PrintfMax(out, c.max, c.format, c.d); break;
        case 3: n = ZkString_PrintfMax(out, c.max, c.format, GoldenString(c.s)); break;
        case 4: n = ZkString_PrintfMax(out, c.max, c.format); break;
        // The mixed line passes int, string, unsigned and double in this order, so its format must
        // read them in the same order.
        default: n = ZkString_PrintfMax(out, c.max, c.format, int(c.i), GoldenString(c.s), 0x1F3Au, c.d); break;
        }
        ASSERT_EQ(n, c.length) << c.format << " " << c.i << " " << c.d;
        ASSERT_STREQ(out, c.text) << c.format << " " << c.i << " " << c.d;
        ASSERT_EQ(out[n + 1], 0x5A) << c.format; // nothing written past the terminator

        std::u16string format16(c.format, c.format + std::strlen(c.format));
        ZkWChar wide[600];
        int w = 0;
        switch (c.kind) {
        case 0: w = ZkWString_PrintfMax(wide, c.max, format16.c_str(), int(c.i)); break;
        case 2: w = ZkWString_PrintfMax(wide, c.max, format16.c_str(), c.d); break;
        case 3: w = ZkWString_PrintfMax(wide, c.max, format16.c_str(), GoldenWideString(c.s)); break;
        case 4: w = ZkWString_PrintfMax(wide, c.max, format16.c_str()); break;
        default:
            w = ZkWString_PrintfMax(wide, c.max, format16.c_str(), int(c.i), GoldenWideString(c.s), 0x1F3Au, c.d);
            break;
        }
        ASSERT_EQ(w, c.length) << "wide " << c.format;
        // The string is built from the returned count, so the units are compared up to w without
        // relying on the terminator.
        ASSERT_EQ(std::u16string(wide, size_t(w)), std::u16string(c.text, c.text + std::strlen(c.text)))
            << "wide " << c.format;
    }
}

} // namespace

namespace {

// The expansion one power of two at a time, as the cut is defined: a full
// string loses the remainder of a halving and the last digit when a doubling
// carries out of the front; leading zeros go after every step.
std::string StepByStepDigits(uint32_t exponent, uint32_t mantissa, int maxDigits, int* exp10)
{
    // One decimal digit per element, most significant first, with the point understood after the
    // first one.
    std::vector<int> d;
    *exp10 = 0;
    // A normal number has a hidden leading bit that is added here. A denormal has none and uses
    // the scale of exponent field 1, which gives -126 steps.
    const uint64_t significand = exponent == 0 ? mantissa : (mantissa | (1u << 23));
    int steps = (exponent == 0 ? 1 : int(exponent)) - 127;
    d.push_back(int(significand >> 23));
    uint64_t fraction = significand & 0x7FFFFF;
    while (fraction && int(d.size()) < maxDigits) {
        // Each multiplication by ten moves the next decimal digit above bit 23. For mantissa
        // 0x400000, 4194304 * 10 is 41943040, whose upper part is 5 with nothing left, so the
        // digits are "15".
        fraction *= 10;
        d.push_back(int(fraction >> 23));
        fraction &= 0x7FFFFF;
    }
    auto dropZeros = [&] {
        // One digit always stays, so zero remains "0". Each zero removed moves the first digit one
        // power of ten down.
        while (d.size() > 1 && d[0] == 0) {
            d.erase(d.begin());
            --*exp10;
        }
    };
    for (; steps > 0; --steps) {
        int carry = 0;
        // Works from the last digit forward, as the carry moves left. A doubled digit plus carry
        // is at most 19, so the carry is 0 or 1.
        for (size_t i = d.size(); i-- > 0;) {
            const int v = d[i] * 2 + carry;
            carry = v / 10;
            d[i] = v % 10;
        }
        if (carry) {
            d.insert(d.begin(), carry);
            ++*exp10;
            // The new digit in front pushes the last one out of a full string. At a limit of 2,
            // "50" doubles to "100" and is kept as "10" with the exponent raised.
            if (int(d.size()) > maxDigits)
                d.pop_back();
        }
    }
    for (; steps < 0; ++steps) {
        dropZeros();
        int remainder = 0;
        for (int& x : d) {
            const int v = remainder * 10 + x;
            x = v / 2;
            remainder = v % 2;
        }
        // A remainder of one is half a unit of the last place, so the next digit is 5: "1" becomes
        // "05", then "5" with exponent -1. In a full string the remainder is lost.
        if (remainder && int(d.size()) < maxDigits)
            d.push_back(5);
        dropZeros();
    }
    std::string s;
    for (int x : d)
        s += char('0' + x);
    return s;
}

} // namespace

// Every digit, the cut ones included, as one step at a time gives them:
// values far above and below one, where the string fills long before the
// last power of two, at several string lengths.
TEST(ZkSprintfTest, FloatDigitsAreThoseOfOneStepAtATime)
{
    uint32_t seed = 99;
    for (int i = 0; i < 3000; i++) {
        seed = seed * 1664525u + 1013904223u;
        // A third of the exponent fields are 1 to 40, a third 200 to 254, and the rest 1 to 254.
        // Neither 0 nor 255 occurs, so a result of 0 is always expected.
        const uint32_t exponent = i % 3 == 0 ? 1 + seed % 40 : i % 3 == 1 ? 200 + seed % 55 : 1 + seed % 254;
        const uint32_t mantissa = (seed >> 5) & 0x7FFFFF;
        // Every fourth case uses the full 64 digits; the others vary from 1 to 64, so the cuts
        // begin at different steps.
        const int maxDigits = i % 4 == 0 ? 64 : 1 + int(seed >> 25) % 64;
        char digits[65];
        int exp10 = 0, wantExp = 0;
        ASSERT_EQ(ZkSprintf_FormatFloatDigits(digits, maxDigits, &exp10, exponent, 8, mantissa, 23), 0);
        const std::string want = StepByStepDigits(exponent, mantissa, maxDigits, &wantExp);
        // The whole string is compared, with no margin at the end, so a faster way of doing the
        // steps must lose exactly the same digits.
        ASSERT_EQ(std::string(digits), want) << exponent << " " << mantissa << " " << maxDigits;
        ASSERT_EQ(exp10, wantExp) << exponent << " " << mantissa << " " << maxDigits;
    }
}
