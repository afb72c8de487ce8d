// The IOP build of the support library: assertions, checked memory
// operations, strings, the printf engine without floating point, CRC-32.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkaudio/zkassert.h"
#include "../../ps2/iop/code/irx/zkaudio/zkchecksum.h"
#include "../../ps2/iop/code/irx/zkaudio/zkmem.h"
#include "../../ps2/iop/code/irx/zkaudio/zksprintf.h"
#include "../../ps2/iop/code/irx/zkaudio/zkstring.h"

#include <string>

using iop_test::IopTest;

namespace {

// Asserts drains the console through Iop_TakeConsoleText, so a count covers only what was printed
// since the previous drain, and text taken afterwards no longer holds those messages.
class IopSupport : public IopTest {
protected:
    // Assertions printed since the last call.
    int Asserts() { return CountOf(Iop_TakeConsoleText(), "Assertion failed in "); }
};

TEST_F(IopSupport, AnAssertionPrintsWhereAndWhatAndReturnsOne)
{
    EXPECT_EQ(iop::ZkAssert("a/b.cpp", 12, "Fn", "went wrong"), 1);
    EXPECT_EQ(Iop_TakeConsoleText(), "Assertion failed in a/b.cpp(12)::Fn()\nwent wrong\n");
    iop::ZkAssert_DisplayMessage("hello");
    EXPECT_EQ(Iop_TakeConsoleText(), "hello\n");
    EXPECT_TRUE(iop::ZkAssert_IsPointerValid(this));
    EXPECT_FALSE(iop::ZkAssert_IsPointerValid(nullptr));
}

TEST_F(IopSupport, U32toaPadsGroupsAndReportsBadResults)
{
    char buf[64];
    struct Case {
        uint32_t value, base;
        const char* digits;
        int minimum;
        char separator;
        const char* text;
    } cases[] = {
        {1234567, 10, "0123456789abcdef", 1, ',', "1,234,567"},
        {1234567, 10, "0123456789abcdef", 8, 0, "01234567"},
        {0, 10, "0123456789abcdef", 0, 0, "0"},
        {0xBEEF, 16, "0123456789ABCDEF", 6, 0, "00BEEF"},
        {5, 2, "01", 1, 0, "101"},
        {999, 10, "0123456789", 1, ',', "999"},
        {1000, 10, "0123456789", 1, ',', "1,000"},
    };
    // The minimum counts digits and pads with zeros: 0xBEEF has four, so a minimum of 6 gives
    // 00BEEF, while a minimum of 0 still prints one digit for zero. The result is the length
    // without the terminator.
    for (const Case& c : cases) {
        int n = iop::ZkSprintf_u32toa(c.value, buf, c.base, c.digits, c.minimum, c.separator);
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(n, int(std::strlen(c.text)));
    }
    EXPECT_EQ(Asserts(), 0);
    // 32 binary digits with separators are longer than 32 characters.
    iop::ZkSprintf_u32toa(0xFFFFFFFFu, buf, 2, "01", 1, ',');
    // Grouped in threes as in the table, 32 digits take 10 separators, 42 characters in all. The
    // 64 bytes of buf hold that, so the assertion concerns the function's own limit.
    EXPECT_EQ(Asserts(), 1);
    EXPECT_EQ(iop::ZkSprintf_u32toa(7, buf, 0, "01", 1, 0), 0); // no base: nothing, no crash
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Asserts(), 1);
}

TEST_F(IopSupport, PrintfKnowsTheIopConversionsAndNoFloatingPoint)
{
    char buf[128];
    struct Case {
        std::string got, want;
    };
    // Each result is copied into its own string because the rows share buf; kept pointers would
    // all show the last text.
    auto fmt = [&](const char* f, auto... args) {
        iop::ZkString_Printf(buf, f, args...);
        return std::string(buf);
    };
    // The comma groups %d and %u but leaves %x alone. Zero padding goes in front of the sign, so
    // -42 in five places is 00-42, and a precision adds no digits. The unknown %o and %g and a
    // lone percent at the end are copied as they stand.
    Case cases[] = {
        {fmt("%5s|%-5s|", "ab", "ab"), "   ab|ab   |"},
        {fmt("%05d %05d", 42, -42), "00042 00-42"},
        {fmt("%,d %,u %,x", 1234567, 1000u, 74565u), "1,234,567 1,000 12345"},
        {fmt("%+d %_d % d", 5, 5, 5), "+5  5  5"},
        {fmt("%p", reinterpret_cast<void*>(31)), "0x0000001F"},
        {fmt("%c%c", 'A', 'b'), "Ab"},
        {fmt("%s", static_cast<const char*>(nullptr)), "(NULL)"},
        {fmt("%o %g %%", 1, 2), "%o %g %"},
        {fmt("%5.2d|%ld", 7, 8L), "    7|8"},
        {fmt("%X %x %i", 0xABCu, 0xABCu, -1), "ABC abc -1"},
        {fmt("end%"), "end%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(Asserts(), 0);
    // A float prints nothing, one assertion, and the arguments after it stay in place.
    EXPECT_EQ(fmt("[%f][%d]", 1.5, 7), "[][7]");
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "Floating point is not supported on IOP"), 1);
}

TEST_F(IopSupport, BoundedPrintfStopsAtItsRoom)
{
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    // The room includes the terminator: 4 bytes take three letters and a zero. The result is the 3
    // characters written, not the 6 that snprintf would return for the full text.
    EXPECT_EQ(iop::ZkString_PrintfMax(buf, 4, "abcdef"), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(iop::ZkString_PrintfMax(buf, 1, "abcdef"), 0);
    EXPECT_STREQ(buf, "");
    // With no room even the terminator must not be written, which a marker in the first byte
    // shows.
    buf[0] = 'q';
    EXPECT_EQ(iop::ZkString_PrintfMax(buf, 0, "abcdef"), 0);
    EXPECT_EQ(buf[0], 'q');
    std::string long600(600, 'z');
    char* t = iop::ZkString_TempPrintf("%s", long600.c_str());
    EXPECT_EQ(std::strlen(t), 511u);
}

TEST_F(IopSupport, CheckedMemoryRefusesNullsAndOverlaps)
{
    uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t b[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Swap exchanges two separate areas whichever lies first.
    iop::ZkMem_SwapDebug(b, a, 8);
    EXPECT_EQ(a[0], 9);
    EXPECT_EQ(b[7], 8);
    iop::ZkMem_SwapDebug(a, b, 8);
    EXPECT_EQ(a[7], 8);
    EXPECT_EQ(Asserts(), 0);
    // The areas a[0..4] and a[4..8] share one byte; a length of 4 would have made them just
    // separate.
    iop::ZkMem_SwapDebug(a, a + 4, 5); // overlapping: refused
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(Asserts(), 1);
    // Copy refuses a destination inside the source; move handles it.
    iop::ZkMem_CopyDebug(a + 2, a, 4);
    EXPECT_EQ(a[2], 3);
    EXPECT_EQ(Asserts(), 1);
    iop::ZkMem_CopyDebug(a, a + 2, 4); // below the source is allowed
    EXPECT_EQ(a[0], 3);
    // a is now 3 4 5 6 5 6 7 8. Moving six bytes up by one gives 3 3 4 5 6 5 6 8; a plain copy
    // from the front would read bytes it had just written and leave 3 in a[6].
    iop::ZkMem_MoveDebug(a + 1, a, 6);
    EXPECT_EQ(a[1], 3);
    EXPECT_EQ(a[6], 6);
    EXPECT_EQ(iop::ZkMem_CompareDebug("abc", "abd", 3), 'c' - 'd');
    EXPECT_EQ(iop::ZkMem_CompareDebug("\xff", "\x01", 1), 0xFE); // unsigned bytes
    EXPECT_EQ(Asserts(), 0);
    iop::ZkMem_SetDebug(nullptr, 0, 4);
    iop::ZkMem_CopyDebug(nullptr, a, 4);
    // A null argument gives 0, the same as equal memory, so only the console tells the two apart.
    EXPECT_EQ(iop::ZkMem_CompareDebug(a, nullptr, 4), 0);
    const std::string text = Iop_TakeConsoleText();
    EXPECT_EQ(CountOf(text, "INVALID POINTER"), 3);
}

TEST_F(IopSupport, StringsCompareAsSignedBytesAndReportBadArguments)
{
    EXPECT_EQ(iop::ZkString_CompareSensitive("abc", "abd"), 'c' - 'd');
    // As a signed char 0xC0 is -64, and -64 - 97 is below zero. ZkMem_CompareDebug takes unsigned
    // bytes and would put the same byte above the letter.
    EXPECT_LT(iop::ZkString_CompareSensitive("\xc0", "a"), 0); // a byte above 127 is negative
    EXPECT_EQ(iop::ZkString_CompareInsensitive("Hello", "hELLO"), 0);
    EXPECT_EQ(iop::ZkString_CompareInsensitiveMax("cdrom0:", "CDROM", 5), 0);
    EXPECT_EQ(iop::ZkString_CompareSensitiveMax("abX", "abY", 2), 0);
    EXPECT_EQ(iop::ZkString_GetLength("four"), 4);
    char buf[16] = "ab";
    iop::ZkString_Concatenate(buf, "cd");
    EXPECT_STREQ(buf, "abcd");
    const char* s = "abcabc";
    EXPECT_EQ(iop::ZkString_FindFirstChar(s, 'c'), s + 2);
    // Unlike strchr, a search for the zero character does not find the terminator.
    EXPECT_EQ(iop::ZkString_FindFirstChar(s, 0), nullptr);
    EXPECT_EQ(iop::ZkString_FindFirstString(s, "ca"), s + 2);
    EXPECT_EQ(iop::ZkString_FindFirstString(s, ""), s);
    EXPECT_EQ(iop::ZkString_FindFirstString(s, "x"), nullptr);
    char up[] = "Mixed1";
    iop::ZkString_MakeUppercase(up);
    EXPECT_STREQ(up, "MIXED1");
    iop::ZkString_MakeLowercase(up);
    EXPECT_STREQ(up, "mixed1");
    char cut[8];
    std::memset(cut, 'x', sizeof cut);
    iop::ZkString_CopyMax(cut, "abcdef", 3);
    EXPECT_EQ(std::string(cut, 4), "abcx"); // not terminated when the source is longer
    EXPECT_EQ(Asserts(), 0);
    EXPECT_EQ(iop::ZkString_GetLength(nullptr), 0);
    EXPECT_EQ(iop::ZkString_Copy(nullptr, "x"), nullptr);
    EXPECT_EQ(iop::ZkString_CompareSensitive("a", nullptr), 0);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "INVALID POINTER"), 3);
    // Overlapping copies are reported and still leave a proper string.
    char over[16] = "hello";
    // A byte loop from the front would overwrite the terminator at over[5] before reading it, and
    // so would miss the end of the source.
    iop::ZkString_Copy(over + 1, over);
    EXPECT_STREQ(over + 1, "hello");
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "strings overlap"), 1);
}

TEST_F(IopSupport, AsciiToSjisGivesFullWidthCodesHighByteFirst)
{
    uint8_t out[16];
    std::memset(out, 0xAA, sizeof out);
    iop::ZkString_AsciiToSjis(out, "A1");
    // Each character becomes two bytes, A being 0x8260 and 1 being 0x8250, and two zero bytes end
    // the text. The buffer was filled with 0xAA, so those zeros must come from the call.
    const uint8_t want[] = {0x82, 0x60, 0x82, 0x50, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(out, want, sizeof want), 0);
    iop::ZkString_AsciiToSjis(out, "z_\x01");
    // 0x01 has no full-width form and comes out as 0x8140, the full-width space.
    const uint8_t want2[] = {0x82, 0x9A, 0x81, 0x51, 0x81, 0x40, 0, 0};
    EXPECT_EQ(std::memcmp(out, want2, sizeof want2), 0);
}

TEST_F(IopSupport, ChecksumIsTheStandardCrc32AndTheHashItsLowerCaseForm)
{
    EXPECT_EQ(iop::ZkChecksum_Memory("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(iop::ZkChecksum_Memory("", 0), 0u);
    uint32_t st;
    iop::ZkChecksum_Reset(&st);
    iop::ZkChecksum_AddBytes(&st, "1234", 4);
    // AddByte takes the state by value and returns the new one, while AddBytes updates it through
    // the pointer; without the assignment the 5 would be lost.
    st = iop::ZkChecksum_AddByte(st, '5');
    iop::ZkChecksum_AddBytes(&st, "6789", 4);
    EXPECT_EQ(iop::ZkChecksum_GetValue(&st), 0xCBF43926u);
    EXPECT_EQ(iop::ZkString_Hash("abc"), 0xCA6598D0u);
    EXPECT_EQ(iop::ZkString_Hash("aBc"), 0xCA6598D0u);
    EXPECT_EQ(iop::ZkString_Hash(""), 0u);
}

} // namespace
