// The Shell's helpers: bounded counters, text conversions, fitting names and
// texts into a width, and the decimals of statistics columns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/gfx/zkfont.h"
#include "Game/shell/ShellUtil.h"

namespace {

// A font without glyphs: every character is as wide as the line height
// (10), a space 5.
ZkFont TenPixelFont()
{
    // The braces set each field to zero, so whatever is not filled in below, glyphs included,
    // stays empty.
    ZkFont f{};
    f.spaceWidth = 5;
    f.height = 10;
    f.ascent = 8;
    return f;
}

// One call of a step function. "limit" is the maximum for StepUp and the minimum for StepDown, and
// "wrapValue" counts only when "wrap" is set. "result" is 1 for a step that stayed in range and 0
// for one that hit the end.
struct StepCase {
    const char* what;
    int32_t (*step)(int32_t*, int32_t, int32_t, int32_t, int32_t);
    int32_t start, limit, by, wrap, wrapValue;
    int32_t value, result;
};

// Landing exactly on the limit still counts as a step: 8 + 1 gives 9 and returns 1. From 9, one
// more would be 10, so the value wraps to 0 or is held at 9. Both return 0, so a caller cannot use
// the result to tell whether the value changed.
const StepCase kSteps[] = {
    {"up inside", Shell_StepUp, 3, 9, 2, 0, 0, 5, 1},
    {"up onto max", Shell_StepUp, 8, 9, 1, 0, 0, 9, 1},
    {"up past max, wrapping", Shell_StepUp, 9, 9, 1, 1, 0, 0, 0},
    {"up past max, held", Shell_StepUp, 9, 9, 1, 0, 0, 9, 0},
    {"down inside", Shell_StepDown, 5, 0, 1, 0, 0, 4, 1},
    {"down past min, held", Shell_StepDown, 0, 0, 1, 0, 0, 0, 0},
    {"down past min, wrapping", Shell_StepDown, 0, 0, 1, 1, 7, 7, 0},
};

TEST(ShellUtil, StepUpAndDownHoldOrWrapAtTheEnds)
{
    for (const StepCase& c : kSteps) {
        int32_t v = c.start;
        EXPECT_EQ(c.step(&v, c.limit, c.by, c.wrap, c.wrapValue), c.result) << c.what;
        EXPECT_EQ(v, c.value) << c.what;
    }
}

TEST(ShellUtil, WrapAddWrapsRoundOrKeepsTheOldValue)
{
    struct Case {
        int32_t start, delta, min, max, wrap, value;
    };
    // Both ends belong to the range, so 0 to 5 has six values. With wrapping 5 + 1 becomes 0, and
    // 1 - 3 = -2 becomes -2 + 6 = 4. Without it, a sum outside the range leaves the value as it
    // was.
    const Case cases[] = {
        {5, 1, 0, 5, 1, 0}, {5, 1, 0, 5, 0, 5}, {0, -1, 0, 5, 1, 5}, {0, -1, 0, 5, 0, 0},
        {2, 2, 0, 5, 0, 4}, {1, -3, 0, 5, 1, 4}, {3, 0, 0, 5, 0, 3},
    };
    for (const Case& c : cases) {
        int32_t v = c.start;
        Shell_WrapAdd(&v, c.delta, c.min, c.max, c.wrap);
        EXPECT_EQ(v, c.value) << c.start << " + " << c.delta << " wrap " << c.wrap;
    }
}

TEST(ShellUtil, WideTextsConvertOneCharacterForOne)
{
    ZkWChar wide[16];
    // The byte 0xE9 is negative where char is signed. It must widen to 0x00E9 and not be
    // sign-extended to 0xFFE9.
    Shell_StringToWide("Ab\xe9", wide);
    EXPECT_EQ(wide[0], u'A');
    EXPECT_EQ(wide[2], ZkWChar(0xE9));
    EXPECT_EQ(wide[3], 0);
    char narrow[16];
    // Narrowing keeps the low byte only: 0x1234 becomes 0x34, the digit 4.
    const ZkWChar text[] = {u'x', ZkWChar(0x1234), u'y', 0};
    Shell_WideToString(text, narrow);
    EXPECT_EQ(std::string(narrow), "x\x34y");
    char small[3];
    // The size counts the terminator, so three bytes hold two characters.
    Shell_WideToStringN(text, small, sizeof small);
    EXPECT_EQ(std::string(small), "x\x34");
    // "{" comes directly after "z" in the character table, so it would change if the upper bound
    // were one too high.
    ZkWChar upper[] = {u'a', u'z', u'Q', u'1', u'{', 0};
    Shell_WideToUpper(upper);
    EXPECT_EQ(std::u16string(upper), u"AZQ1{");
}

TEST(ShellUtil, FormatDecimalDropsTheLeadingZeroAndKeepsFourCharacters)
{
    struct Case {
        int32_t decimals;
        float value;
        const char* text;
    };
    // The number is rounded to its decimals, loses a leading zero and is then cut to four
    // characters. So 0.4567 with 3 gives 0.457 and then ".457", while 123.456 with 2 gives 123.46
    // and then "123.". With no decimals 0.4 rounds to "0", and dropping that zero leaves an empty
    // text.
    const Case cases[] = {
        {3, 0.4567f, ".457"}, {2, 123.456f, "123."}, {0, 0.4f, ""}, {1, 7.24f, "7.2"},
        {3, 0.456f, ".456"}, {7, 1.5f, "1.50"}, {0, 42.0f, "42"},
    };
    for (const Case& c : cases) {
        char out[16];
        // Filled with x so that a missing terminator shows up as trailing characters in the
        // comparison.
        std::memset(out, 'x', sizeof out);
        Shell_FormatDecimal(out, sizeof out, c.decimals, c.value);
        EXPECT_STREQ(out, c.text) << c.value << " with " << c.decimals;
    }
    // A small output is filled, never overrun.
    char tiny[3] = {'x', 'x', 'x'};
    // A size of 2 leaves room for one character and the terminator. The third byte is a guard that
    // must keep its x.
    Shell_FormatDecimal(tiny, 2, 3, 0.4567f);
    EXPECT_STREQ(tiny, ".");
    EXPECT_EQ(tiny[2], 'x');
}

TEST(ShellUtil, RatioOfTwoCounts)
{
    // The first count is divided by the sum of both: 1 / (1 + 3) = 0.25. A sum of zero gives 0 and
    // no division, also when the counts cancel out as 2 and -2 do.
    EXPECT_FLOAT_EQ(Shell_Ratio(1, 3), 0.25f);
    EXPECT_FLOAT_EQ(Shell_Ratio(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(Shell_Ratio(2, -2), 0.0f);
}

TEST(ShellUtil, FitTextShortensWithDotsOneCharacterAPass)
{
    ZkFont font = TenPixelFont();
    struct Case {
        const char* text;
        int32_t maxWidth;
        const char* fitted;
    };
    // Dots are as wide as letters in this font, so "ABC..." is six characters and 60 wide. If no
    // letter can stay, the dots alone remain, and a width of 0 leaves nothing.
    const Case cases[] = {
        {"ABCDEFGH", 100, "ABCDEFGH"},   // 80 < 100: stays
        {"ABCDEFGH", 70, "ABC..."},      // 60 <= 66
        {"ABCDEFGH", 20, ".."},          // never fits
        {"ABC", 0, ""},
        {">", 5, ">"},                   // a lone ">" cannot shrink: the loop ends
    };
    for (const Case& c : cases) {
        char text[32];
        // The text is shortened in place, so each literal is copied into a writable buffer first.
        std::strcpy(text, c.text);
        Shell_FitTextToWidth(text, sizeof text, &font, c.maxWidth);
        EXPECT_STREQ(text, c.fitted) << c.text << " in " << c.maxWidth;
    }
    // ".." in a buffer too small for it is cut, not overrun.
    char two[3] = {'A', 0, 'x'};
    // "A" is 10 wide and does not fit into 5, so the dots replace it, but two bytes hold just one
    // of them and the terminator.
    Shell_FitTextToWidth(two, 2, &font, 5);
    EXPECT_STREQ(two, ".");
    EXPECT_EQ(two[2], 'x');
}

TEST(ShellUtil, FitNameTriesFullThenInitialThenShortens)
{
    ZkFont font = TenPixelFont();
    struct Case {
        const char* first;
        const char* last;
        int32_t maxWidth;
        const char* plain;
        const char* cased;
    };
    // The cased form drops the space between the full names, as the change of case separates them,
    // but keeps it after an initial. At 80 the full name is too wide in both forms and the initial
    // fits at 75. At 40 even that is too wide, and shortening ends at the dots. A null name leaves
    // the other one alone, without a space.
    const Case cases[] = {
        // "John Smith" is 95 wide, "J. Smith" 75, "johnSMITH" 90.
        {"John", "Smith", 100, "John Smith", "johnSMITH"},
        {"John", "Smith", 80, "J. Smith", "j. SMITH"},
        {"John", "Smith", 40, "..", ".."},
        {nullptr, "Smith", 100, "Smith", "SMITH"},
        {"John", nullptr, 100, "John", "john"},
    };
    for (const Case& c : cases) {
        // The old content would show up in the comparison if the function wrote nothing.
        char out[32] = "unchanged";
        Shell_FitNameToWidth(out, sizeof out, c.first, c.last, &font, c.maxWidth);
        EXPECT_STREQ(out, c.plain) << c.maxWidth;
        std::strcpy(out, "unchanged");
        Shell_FitNameToWidthCased(out, sizeof out, c.first, c.last, &font, c.maxWidth);
        EXPECT_STREQ(out, c.cased) << c.maxWidth;
    }
    // With both names null, or without a font to measure by, the output is left untouched, so the
    // caller must have put something valid there.
    char out[8] = "same";
    Shell_FitNameToWidth(out, sizeof out, nullptr, nullptr, &font, 100);
    EXPECT_STREQ(out, "same");
    Shell_FitNameToWidth(out, sizeof out, "A", "B", nullptr, 100);
    EXPECT_STREQ(out, "same");
    // A long name into a small output stays inside it.
    char small[6];
    // The full name is 21 letters and a space, 215 wide, so it fits into 1000 and only the buffer
    // cuts it: five characters and the terminator.
    Shell_FitNameToWidth(small, sizeof small, "Bartholomew", "Montgomery", &font, 1000);
    EXPECT_STREQ(small, "Barth");
}

} // namespace
