/*
 * Steps and wraps integer values, converts texts between 16 and 8 bits, and shortens names and
 * numbers to fit their place on the screen. The name functions share FitName, which tries ever
 * shorter forms and hands the last one to Shell_FitTextToWidth. Nothing is kept between calls:
 * results go into the caller's buffers, and the functions that take a size count the terminator in
 * it.
 */
#include "Game/shell/ShellUtil.h"

#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zktext.h"

namespace {

// Statistics columns show at most four characters.
constexpr int kDecimalColumn = 4;
// The shortened text keeps this margin to the max width.
constexpr int32_t kFitMargin = 4;

// Measures with a freshly initialised state, so a scale the caller later draws with is not part of
// the width.
int32_t TextWidth(ZkFont* font, const char* text)
{
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetFont(&state, font);
    return ZkText_GetWidth(&state, text);
}

// Null text gives an empty string, which FitName relies on for a missing name. A size of 5 leaves
// room for 4 characters.
void CopyBounded(char* out, int32_t size, const char* text)
{
    if (!out || size <= 0)
        return;
    int32_t i = 0;
    for (; text && text[i] && i < size - 1; ++i)
        out[i] = text[i];
    out[i] = 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

void ChangeCase(char* text, char (*change)(char))
{
    for (; *text; ++text)
        *text = change(*text);
}

struct NameParts {
    const char* separator;   // between the names
    char (*firstCase)(char);
    char (*lastCase)(char);
};

char Unchanged(char c) { return c; }

// Works on copies, so the caller's names keep their case. "John" and "Smith" in the cased form are
// tried as "johnSMITH", then "j. SMITH", and the latter is shortened if it is still too wide. A
// width equal to maxWidth already counts as too wide. Without a font or any name, out is left
// untouched.
void FitName(char* out, int32_t size, const char* first, const char* last, ZkFont* font, int32_t maxWidth,
             const NameParts& parts)
{
    if (!out || size <= 0 || (!first && !last) || !font)
        return;
    char firstCased[256];
    char lastCased[256];
    CopyBounded(firstCased, sizeof firstCased, first);
    CopyBounded(lastCased, sizeof lastCased, last);
    ChangeCase(firstCased, parts.firstCase);
    ChangeCase(lastCased, parts.lastCase);
    if (!first || !last) {
        CopyBounded(out, size, first ? firstCased : lastCased);
        Shell_FitTextToWidth(out, size, font, maxWidth);
        return;
    }
    ZkString_PrintfMax(out, size, "%s%s%s", firstCased, parts.separator, lastCased);
    if (TextWidth(font, out) < maxWidth)
        return;
    char initial[2] = {firstCased[0], 0};
    ZkString_PrintfMax(out, size, "%s. %s", initial, lastCased);
    if (TextWidth(font, out) < maxWidth)
        return;
    Shell_FitTextToWidth(out, size, font, maxWidth);
}

} // namespace

// Reaching max exactly still answers 1. Any overshoot is dropped: with max 5, 4 plus step 3 gives
// 5, or wrapValue when wrapping.
int32_t Shell_StepUp(int32_t* value, int32_t max, int32_t step, int32_t wrap, int32_t wrapValue)
{
    *value += step;
    if (*value > max) {
        *value = wrap ? wrapValue : max;
        return 0;
    }
    return 1;
}

int32_t Shell_StepDown(int32_t* value, int32_t min, int32_t step, int32_t wrap, int32_t wrapValue)
{
    *value -= step;
    if (*value < min) {
        *value = wrap ? wrapValue : min;
        return 0;
    }
    return 1;
}

// With 0..9 and wrap, 8 + 3 = 11 becomes 1, and 1 - 3 = -2 becomes 8. Only one turn is taken off,
// so delta must not exceed the size of the range. Without wrap an overshoot keeps the old value
// instead of stopping at the edge.
void Shell_WrapAdd(int32_t* value, int32_t delta, int32_t min, int32_t max, int32_t wrap)
{
    const int32_t old = *value;
    int32_t v = old + delta;
    if (v < min)
        v = wrap ? v - min + 1 + max : old;
    if (v > max)
        v = wrap ? v - max - 1 + min : old;
    *value = v;
}

void Shell_StringToWide(const char* text, ZkWChar* out)
{
    int i = 0;
    // The cast to uint8_t prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9. The
    // caller provides room for the length plus one.
    for (; text[i]; ++i)
        out[i] = ZkWChar(uint8_t(text[i]));
    out[i] = 0;
}

void Shell_WideToString(const ZkWChar* text, char* out)
{
    int i = 0;
    for (; text[i]; ++i)
        out[i] = char(text[i] & 0xFF);
    out[i] = 0;
}

void Shell_WideToStringN(const ZkWChar* text, char* out, int32_t size)
{
    if (!out || size <= 0)
        return;
    int32_t i = 0;
    for (; text && text[i] && i < size - 1; ++i)
        out[i] = char(text[i] & 0xFF);
    out[i] = 0;
}

void Shell_WideToUpper(ZkWChar* text)
{
    for (; text && *text; ++text)
        if (*text >= u'a' && *text <= u'z')
            *text = ZkWChar(*text - u'a' + u'A');
}

void Shell_FitTextToWidth(char* text, int32_t size, ZkFont* font, int32_t maxWidth)
{
    if (!text || size <= 0)
        return;
    if (maxWidth <= 0) {
        text[0] = 0;
        return;
    }
    if (TextWidth(font, text) < maxWidth)
        return;
    // The margin applies only once shortening starts: with maxWidth 100, a text 99 wide is kept,
    // but one 100 wide shrinks to 96 or less. "Jackson" goes to "Jac...", "Ja...", "J..." and at
    // last "..". Each pass writes within the old length, so the buffer cannot overflow.
    while (TextWidth(font, text) > maxWidth - kFitMargin) {
        // A lone ">" cannot get shorter: it stays as it is.
        if (text[0] == '>' && text[1] == 0)
            return;
        const int32_t length = ZkString_GetLength(text);
        if (length < 5) {
            CopyBounded(text, size, "..");
            return;
        }
        // One character shorter per pass: the last pass's "..." goes too.
        ZkString_Copy(text + length - 4, "...");
    }
}

void Shell_FitNameToWidth(char* out, int32_t size, const char* first, const char* last, ZkFont* font,
                          int32_t maxWidth)
{
    FitName(out, size, first, last, font, maxWidth, NameParts{" ", Unchanged, Unchanged});
}

void Shell_FitNameToWidthCased(char* out, int32_t size, const char* first, const char* last,
                               ZkFont* font, int32_t maxWidth)
{
    FitName(out, size, first, last, font, maxWidth, NameParts{"", Lower, Upper});
}

void Shell_FormatDecimal(char* out, int32_t size, int32_t decimals, float value)
{
    if (!out || size <= 0)
        return;
    const char* format = decimals == 0 ? "%.0f" : decimals == 1 ? "%.1f" : decimals == 2 ? "%.2f" : "%.3f";
    char text[64];
    ZkString_PrintfMax(text, sizeof text, format, double(value));
    // Dropping the zero leaves more of the four characters for digits: 0.325 with 3 decimals shows
    // ".325". Longer results are cut, not rounded again: 12.375 shows "12.3".
    const char* start = text[0] == '0' ? text + 1 : text;
    char column[kDecimalColumn + 1];
    CopyBounded(column, sizeof column, start);
    CopyBounded(out, size, column);
}

float Shell_Ratio(int32_t a, int32_t b)
{
    const int32_t sum = a + b;
    if (sum == 0)
        return 0.0f;
    // Both are converted before dividing, as integer division would lose the fraction: 3 and 1
    // give 0.75.
    return float(a) / float(sum);
}
