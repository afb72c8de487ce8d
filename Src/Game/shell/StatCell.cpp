// The cell kinds of statistics tables and their number formats.
#include <cstdio>
#include <cstdlib>

#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/ShellGlyphText.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/StatTable.h"

namespace {

constexpr uint32_t kCellText = 0x80d4d4d4u;
constexpr uint32_t kGreyText = 0x80606060u;
constexpr uint32_t kHighlightText = 0x8055aabdu;
// Becomes padX, which the measure functions add to the width of text, number and check cells; the
// gauge adds no padding.
constexpr float kCellPadX = 6.0f;
constexpr float kCheckWidth = 32.0f;
constexpr float kCheckHeight = 21.0f;
constexpr float kGaugeWidth = 128.0f;
constexpr float kGaugeHeight = 16.0f;

float FontHeight(const ShellTableCell* c) { return c->font ? float(ZkFont_GetHeight(c->font)) : 0.0f; }

float WideWidth(ZkFont* font, const ZkWChar* text) { return ShellTable_TextWidth(font, text); }

const ZkWChar* WideValue(const ShellTableCell* c) { return reinterpret_cast<const ZkWChar*>(c->value); }
const char* NarrowValue(const ShellTableCell* c) { return reinterpret_cast<const char*>(c->value); }
// The kind decides how the stored word is read: an integer cell's word is converted from int, and
// one of another kind, or with no definition, is taken as a float. Integers beyond 16777216 can
// lose their last digits in the conversion.
float NumberOf(const ShellTableCell* c)
{
    return c->definition && c->definition->kind == STAT_CELL_INTEGER ? float(StatWord_ToInt(c->value))
                                                                     : StatWord_ToFloat(c->value);
}

// Runs the cell's call again on each use instead of reading c->value. Row, column and cell
// arguments come from the table's current position, not from c, so that position must be c's
// before a text that depends on it is measured or drawn.
const ZkWChar* CallText(ShellTable* t, const ShellTableCell* c)
{
    return c->definition ? reinterpret_cast<const ZkWChar*>(StatTable_EvalCall(t, &c->definition->value)) : nullptr;
}

// The text state of a cell's text at (x, y): the cell font, one drop
// shadow, the definition's justification and the colour of its state; the
// pen moves with the justification unless `penAtX`.
void InitCellText(ZkTextState* s, const ShellTable* t, const ShellTableCell* c, int highlighted, float x, float y,
                  bool penAtX)
{
    // A cell without a definition is laid out as start-justified.
    const int j = c->definition ? c->definition->justification : 1;
    ZkText_Init(s);
    ZkText_SetVerticalAlign(s, 0);
    ZkText_SetFont(s, c->font);
    ZkText_SetShadowMode(s, 1);
    ZkText_SetJustify(s, uint32_t(j));
    // The pen is the point the text is justified against: the cell's right edge for 2, its middle
    // for 3. With x = 100 and a width of 60 that gives 160 and 130, while 1 leaves it at 100.
    float penX = x;
    if (!penAtX && j == 2)
        penX = x + c->width;
    else if (!penAtX && j == 3)
        penX = x + c->width / 2.0f;
    ZkText_SetPosition(s, penX, y, 1.0f);
    // An inactive table is grey throughout, so its highlighted cell does not stand out either.
    ZkText_SetColor(s, !t->active ? kGreyText : highlighted ? kHighlightText : c->textColour);
}

// ---- Widths and heights ----------------------------------------------------

float LineHeight(ShellTable*, ShellTableCell* c) { return FontHeight(c) + c->padY; }
// Leaves room for two lines of the font, for call text that is wrapped when drawn.
float TwoLineHeight(ShellTable*, ShellTableCell* c) { return 2.0f * FontHeight(c) + c->padY; }
float WideTextWidth(ShellTable*, ShellTableCell* c) { return WideWidth(c->font, WideValue(c)) + c->padX; }

float NarrowTextWidth(ShellTable*, ShellTableCell* c)
{
    float w = 0.0f;
    // The cast to uint8_t keeps characters from 0x80 up from reaching the font as negative codes.
    // Null text or a missing font measures as the padding alone.
    for (const char* p = NarrowValue(c); p && *p; ++p)
        w += c->font ? float(ZkFont_GetCharWidth(c->font, uint8_t(*p))) : 0.0f;
    return w + c->padX;
}

// Measures the very text DrawNumber prints, because both go through StatCell_FormatNumber with the
// same format; a change to one must be made in the other or columns stop fitting.
float NumberWidth(ShellTable*, ShellTableCell* c)
{
    ZkWChar text[kStatCellTextLength];
    StatCell_FormatNumber(text, c->definition ? c->definition->numberFormat : 0, NumberOf(c));
    return WideWidth(c->font, text) + c->padX;
}

float CheckWidth(ShellTable*, ShellTableCell* c) { return c->padX + kCheckWidth; }
float CheckHeight(ShellTable*, ShellTableCell*) { return kCheckHeight; }
float GaugeWidth(ShellTable*, ShellTableCell*) { return kGaugeWidth; }
float GaugeHeight(ShellTable*, ShellTableCell*) { return kGaugeHeight; }

// ---- Drawing -----------------------------------------------------------------

void DrawWideText(ShellTable* t, ShellTableCell* c, int, int highlighted, int, int, float x, float y)
{
    ZkTextState s;
    InitCellText(&s, t, c, highlighted, x, y, false);
    if (WideValue(c))
        Shell_DrawGlyphTextW(&s, WideValue(c));
}

void DrawNarrowText(ShellTable* t, ShellTableCell* c, int, int highlighted, int, int, float x, float y)
{
    ZkTextState s;
    InitCellText(&s, t, c, highlighted, x, y, false);
    if (NarrowValue(c))
        ZkText_Draw(&s, NarrowValue(c));
}

void DrawNumber(ShellTable* t, ShellTableCell* c, int, int highlighted, int, int, float x, float y)
{
    ZkWChar text[kStatCellTextLength];
    StatCell_FormatNumber(text, c->definition ? c->definition->numberFormat : 0, NumberOf(c));
    ZkTextState s;
    InitCellText(&s, t, c, highlighted, x, y, false);
    ZkText_DrawW(&s, text);
}

void DrawCallText(ShellTable* t, ShellTableCell* c, int, int highlighted, int, int, float x, float y)
{
    // Fetched anew at each draw, so the text follows the data without the page being rebuilt; a
    // null result draws nothing.
    const ZkWChar* text = CallText(t, c);
    ZkTextState s;
    InitCellText(&s, t, c, highlighted, x, y, false);
    if (text)
        ZkText_DrawW(&s, text);
}

void DrawCheck(ShellTable*, ShellTableCell* c, int, int, int, int, float x, float y)
{
    // Corners of the two button images within one texture: the on image lies in the 0 to 0.5 part
    // of both axes, the off image in the rest.
    static const float kOn[4] = {0.0f, 0.0f, 0.5f, 0.5f};
    static const float kOff[4] = {0.5f, 0.5f, 0.999f, 0.999f};
    const int32_t v = StatWord_ToInt(c->value);
    // Values other than 0 and 1 leave the cell blank, though it still takes up its width and
    // height.
    if (v != 0 && v != 1)
        return;
    auto* texture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "listbutton"));
    // The region is placed by its centre, so half the button's size is added to the cell's corner:
    // 16 of 32 across and 11 of 21 down.
    const float centre[3] = {x + 16.0f, y + 11.0f, 1.0f};
    Shell_DrawTextureRegion(centre, texture, kZkBlendAlpha, v == 1 ? kOn : kOff);
}

void DrawGauge(ShellTable*, ShellTableCell* c, int, int, int, int, float x, float y)
{
    // The bar takes the cell's own width and height, not the 128 by 16 that the measure functions
    // ask for.
    Menu_DrawGauge(0x30400000u, 0x50400000u, 0x10c0c000u, 0x6000d0d0u, 0x50e0ffffu, 0x50608080u, x, y, 1.0f,
                   c->width, c->height, StatWord_ToFloat(c->value));
}

// ---- Comparing: non-zero when b sorts before a -----------------------------------

int CompareWide(ShellTable*, ShellTableCell* a, ShellTableCell* b)
{
    // Null text compares as empty, so it sorts before text that has characters.
    const ZkWChar* p = WideValue(a) ? WideValue(a) : u"";
    const ZkWChar* q = WideValue(b) ? WideValue(b) : u"";
    // Skips the common start. Stopping at the end of p is enough, since q then stands on its own
    // terminator or on a character that differs.
    while (*p && *p == *q) {
        ++p;
        ++q;
    }
    // Equal texts stop on two terminators and give 0. For "abd" against "abc" the loop stops at d
    // and c, and c < d gives 1, so b goes first.
    return uint16_t(*q) < uint16_t(*p);
}

// Works as CompareWide does, but on bytes; the unsigned casts put characters from 0x80 up after
// plain ASCII ones.
int CompareNarrow(ShellTable*, ShellTableCell* a, ShellTableCell* b)
{
    const char* p = NarrowValue(a) ? NarrowValue(a) : "";
    const char* q = NarrowValue(b) ? NarrowValue(b) : "";
    while (*p && *p == *q) {
        ++p;
        ++q;
    }
    return uint8_t(*q) < uint8_t(*p);
}

int CompareFloat(ShellTable*, ShellTableCell* a, ShellTableCell* b)
{
    return StatWord_ToFloat(b->value) < StatWord_ToFloat(a->value);
}

int CompareInt(ShellTable*, ShellTableCell* a, ShellTableCell* b)
{
    return StatWord_ToInt(b->value) < StatWord_ToInt(a->value);
}

// The callbacks that StatTable_SetCell copies into a cell according to its kind.
struct CellKind {
    ShellTableMeasureFn width;
    ShellTableMeasureFn height;
    ShellTableDrawFn draw;
    ShellTableCompareFn compare;
};

// Indexed by StatCellKind, so the rows must stay in the order of that enum and a new kind needs a
// row at its own number. The two call text kinds have no comparison.
const CellKind kKinds[] = {
    {WideTextWidth, LineHeight, DrawWideText, CompareWide},                   // wide text
    {StatCell_CallTextWidth, TwoLineHeight, StatCell_DrawWrappedCallText, nullptr},
    {NarrowTextWidth, LineHeight, DrawNarrowText, CompareNarrow},             // narrow text
    {NumberWidth, LineHeight, DrawNumber, CompareFloat},                      // float number
    {NumberWidth, LineHeight, DrawNumber, CompareInt},                        // integer number
    {CheckWidth, CheckHeight, DrawCheck, CompareInt},                         // check button
    {GaugeWidth, GaugeHeight, DrawGauge, CompareFloat},                       // gauge
    {StatCell_CallTextWidth, LineHeight, DrawCallText, nullptr},              // call text
};

// Copies at most 63 characters and then the terminator, so out must hold kStatCellTextLength
// characters. Going through uint8_t keeps high bytes from being sign-extended.
void Widen(ZkWChar* out, const char* in)
{
    int i = 0;
    for (; in[i] && i < kStatCellTextLength - 1; ++i)
        out[i] = ZkWChar(uint8_t(in[i]));
    out[i] = 0;
}

} // namespace

// Does nothing when the position has no cell or d is null. The cell keeps the pointer d and reads
// it again when measured and drawn, so the definition must outlive the page.
void StatTable_SetCell(ShellTable* t, int row, int column, const StatColumnDef* d)
{
    ShellTableCell* c = ShellTable_GetCell(t, row, column);
    if (!c || !d)
        return;
    c->definition = d;
    c->textColour = kCellText;
    c->font = t->cellFont;
    c->padX = kCellPadX;
    c->padY = 0.0f;
    // A kind outside the table leaves the cell without callbacks: it takes
    // no room and draws nothing.
    if (d->kind < 0 || d->kind >= int(sizeof kKinds / sizeof kKinds[0]))
        return;
    const CellKind& k = kKinds[d->kind];
    c->widthFn = k.width;
    c->heightFn = k.height;
    c->drawFn = k.draw;
    c->compareFn = k.compare;
    // Call text gets no stored value, since its callbacks evaluate the call themselves each time.
    if (d->kind == STAT_CELL_CALL_TEXT)
        return;
    // Must come before the evaluation: row, column, cell and row value arguments are looked up at
    // the table's current position.
    ShellTable_SetCurrent(t, row, column);
    c->value = StatTable_EvalCall(t, &d->value);
}

// Builds narrow text first and widens it at the end, except for the fraction format, which writes
// straight into the buffer. An unknown format gives the **NAN** text.
void StatCell_FormatNumber(ZkWChar* buffer, int format, float value)
{
    char text[kStatCellTextLength];
    switch (format) {
    case STAT_FORMAT_WHOLE: std::snprintf(text, sizeof text, "%.0f", double(value)); break;
    // The value is already a percentage and is not scaled: 62.5 gives "62.5%". The hundreds format
    // does scale, so 0.75 gives "75".
    case STAT_FORMAT_PERCENT: std::snprintf(text, sizeof text, "%.1f%%", double(value)); break;
    case STAT_FORMAT_HUNDREDS: std::snprintf(text, sizeof text, "%.0f", double(value * 100.0f)); break;
    case STAT_FORMAT_FIELD_SIDE:
        // The value is a signed distance from midfield: 20 gives "Opp 30", -20 gives "Own 30", and
        // 0 falls to the second branch as "Own 50".
        if (value > 0.0f)
            std::snprintf(text, sizeof text, "Opp %.0f", double(50.0f - value));
        else
            std::snprintf(text, sizeof text, "Own %.0f", double(value + 50.0f));
        break;
    case STAT_FORMAT_TENTHS: std::snprintf(text, sizeof text, "%.1f", double(value)); break;
    case STAT_FORMAT_FRACTION: StatCell_FormatFraction(buffer, value); return;
    default: std::snprintf(text, sizeof text, "**NAN**"); break;
    }
    Widen(buffer, text);
}

// Writes a value below one as a point and three digits without a leading zero: 0.3339 scales to
// 333 and gives ".333". A value of 1 scales to 1000 and gives "1.00".
void StatCell_FormatFraction(ZkWChar* buffer, float value)
{
    // Thousandths, truncated toward zero; a value past the integer range is
    // held at its edge rather than converted out of range.
    const float scaled = value * 1000.0f;
    // 2147483520 is the largest float below 2 to the power 31, so the cast stays in range. NaN is
    // the one value unequal to itself; it becomes 0 and prints ".000".
    const int32_t n = scaled >= 2147483520.0f ? 2147483520 : scaled <= -2147483520.0f ? -2147483520
                      : scaled != scaled   ? 0
                                           : int32_t(scaled);
    if ((n % 10000) / 1000 < 1) {
        // The digits of a negative fraction are its magnitude's.
        const int32_t m = std::abs(n % 1000);
        buffer[0] = u'.';
        buffer[1] = ZkWChar(u'0' + m / 100);
        buffer[2] = ZkWChar(u'0' + (m % 100) / 10);
        buffer[3] = ZkWChar(u'0' + m % 10);
        buffer[4] = 0;
        return;
    }
    Widen(buffer, "1.00");
}

// Null text is passed on to ShellTable_TextWidth, unlike in the draw functions, which test for it
// first.
float StatCell_CallTextWidth(ShellTable* t, ShellTableCell* c) { return WideWidth(c->font, CallText(t, c)) + c->padX; }

void StatCell_DrawWrappedCallText(ShellTable* t, ShellTableCell* c, int, int highlighted, int row, int column,
                                  float x, float y)
{
    ZkTextState s;
    // The pen stays at x whatever the justification, and the wrapped text is confined by the clip
    // rectangle set below.
    InitCellText(&s, t, c, highlighted, x, y, true);
    ZkText_SetLineHeight(&s, kShellTableLine);
    const float w = ShellTable_GetColumnWidth(t, column);
    const float h = ShellTable_GetRowHeight(t, row);
    // The rectangle spans the whole column and row, not the cell's own size; its edges are cut to
    // whole 16-bit units.
    ZkText_SetClipRect(&s, int16_t(x), int16_t(x + w), int16_t(y), int16_t(y + h));
    const ZkWChar* text = CallText(t, c);
    if (text)
        ZkText_DrawWrappedW(&s, text);
}
