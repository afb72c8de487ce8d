/*
 * Breaks a text into lines at spaces and newlines, draws the lines that the scroll position brings
 * into the box, and keeps a scroll bar whose range is the number of lines that do not fit.
 * Measuring and drawing share InitLayout and ForEachLine, so both break the text alike. The range
 * is worked out only in ShellTextBox_SetText, so font, scale and rectangle have to be set before
 * the text. Input moves the scroll bar, and the next draw reads its position.
 */
#include "Game/shell/ShellTextBox.h"

#include "Game/core/GameServices.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/shell/ShellTypes.h"

namespace {

constexpr uint32_t kDefaultColour = 0x80d2d2d2u;
constexpr uint32_t kBracketColour = 0x8000d2d2u;   // yellow '<' and '>'
constexpr int32_t kScrollBarGap = 5;

bool IsSpace(char c) { return c == ' '; }

// Goes through unsigned char so that a character such as 0xE9 does not turn negative and become
// the code 0xFFE9.
int64_t Advance(const ZkFont* font, char c) { return ZkFont_GetCharWidth(font, uint16_t(static_cast<unsigned char>(c))); }

// One line of a paragraph [p, end): its characters [first, last), its width
// and where the next line's search starts. False when the paragraph has no
// word left. Words join while the line stays narrower than `room`; a first
// word too wide for it stands alone.
bool NextLine(const ZkFont* font, int64_t room, const char* p, const char* end, const char** first,
              const char** last, int64_t* width, const char** next)
{
    while (p < end && IsSpace(*p))
        ++p;
    if (p >= end)
        return false;
    *first = p;
    int64_t w = 0;
    const char* q = p;
    bool any = false;
    while (q < end) {
        int64_t add = 0;
        const char* r = q;
        while (r < end && IsSpace(*r))
            add += Advance(font, *r++);
        // Only blanks are left. They stay out of the width, so right and centre alignment go by
        // the last word; the next call skips them and answers false.
        if (r >= end)
            break;
        while (r < end && !IsSpace(*r))
            add += Advance(font, *r++);
        // The blanks before a word count with it. With room 100, words 40 wide and blanks 5 wide,
        // the line grows to 40, then 85; a third word would make 130, so it moves to the next
        // line. A sum of exactly 100 breaks too. Without the test of `any`, a word wider than the
        // room would never be consumed and the caller would loop for ever.
        if (any && w + add >= room)
            break;
        w += add;
        q = r;
        any = true;
    }
    *last = q;
    *width = w;
    *next = q;
    return true;
}

// origin + int(size / scale) as a 16-bit clip edge; a scale that is not
// above 0 leaves no room.
int16_t ClipEdge(int32_t origin, int32_t size, float scale)
{
    double edge = double(origin);
    if (scale > 0.0f) {
        const double span = double(size) / double(scale);
        // Bounded before the conversion, as a tiny scale can push the quotient past what int64_t
        // holds. Origin 100, size 300 and scale 0.5 give 100 + 600 = 700.
        edge += double(int64_t(span > 1e9 ? 1e9 : span < -1e9 ? -1e9 : span));
    }
    return int16_t(edge < -32768.0 ? -32768 : edge > 32767.0 ? 32767 : edge);
}

struct Layout {
    ZkTextState state;
    float transform[16];
    int32_t room;      // clip right - clip left
    int32_t limit;     // a line whose top is here or lower does not fit
    int32_t lineHeight;
};

// The text state the box lays out and draws its text with: the clip box
// enlarged by the scale, drawn through a scale about the box's corner.
void InitLayout(const ShellTextBox* box, Layout* l)
{
    ZkTextState* s = &l->state;
    ZkText_Init(s);
    ZkText_SetVerticalAlign(s, 0);
    ZkText_SetFont(s, box->font);
    ZkText_SetJustify(s, box->justification == SHELL_JUSTIFY_RIGHT    ? kZkJustifyClipRight
                         : box->justification == SHELL_JUSTIFY_CENTRE ? kZkJustifyClipCentre
                                                                      : kZkJustifyClipLeft);
    const int16_t left = ClipEdge(box->x, 0, 1.0f);
    const int16_t right = ClipEdge(box->x, box->width, box->scaleX);
    const int16_t top = ClipEdge(box->y, 0, 1.0f);
    const int16_t bottom = ClipEdge(box->y, box->height, box->scaleY);
    s->clipLeft = left;
    s->clipRight = right;
    s->clipTop = top;
    s->clipBottom = bottom;
    ZkText_SetPosition(s, float(left), float(top), 0.0f);
    // Keeps the box's corner in place: for x 100 and scale 0.5 the shift is 50, so 100 maps to 100
    // and a clip edge of 700 maps to 400, the right edge of a box 300 wide.
    Shell_SetScaleTranslate(l->transform, box->scaleX, box->scaleY, float(box->x) - float(box->x) * box->scaleX,
                            float(box->y) - float(box->y) * box->scaleY);
    ZkText_SetTransform(s, l->transform);
    ZkText_SetColor(s, box->color);
    ZkText_SetShadowMode(s, uint32_t(box->shadow));
    // Room and line height are in unscaled font units, like the character widths they are compared
    // with.
    l->room = int32_t(right) - int32_t(left);
    l->lineHeight = ZkFont_GetHeight(box->font);
    l->limit = int32_t(bottom) - l->lineHeight;
}

// Walks every line of the text in order: fn(paragraph, first, last, width)
// answers false to stop. A box without room has no lines.
template <class Fn>
void ForEachLine(const ShellTextBox* box, const Layout& l, Fn fn)
{
    if (l.room <= 0)
        return;
    const char* p = box->text;
    for (;;) {
        // A newline at the very end of the text opens one more, empty paragraph, so an 'a' and a
        // newline make two lines; an empty text makes one.
        const char* end = p;
        while (*end && *end != '\n')
            ++end;
        const char *first, *last, *next;
        int64_t width;
        bool any = false;
        for (const char* q = p; NextLine(box->font, l.room, q, end, &first, &last, &width, &next); q = next) {
            any = true;
            if (!fn(p, first, last, width))
                return;
        }
        // An empty paragraph is one empty line.
        if (!any && !fn(p, p, p, int64_t(0)))
            return;
        if (!*end)
            return;
        p = end + 1;
    }
}

int32_t LineX(const Layout& l, int64_t width)
{
    const ZkTextState& s = l.state;
    const int64_t w = width;
    switch (s.justify) {
    case kZkJustifyClipRight: return int32_t(int64_t(s.clipRight) - w);
    case kZkJustifyClipCentre: {
        const int64_t sum = int64_t(s.clipLeft) + s.clipRight - w;
        // Rounds down for negative sums too, where plain division would round towards zero: -3
        // gives -2, not -1. A word wider than the room can make the sum negative.
        return int32_t(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
    }
    default: return s.clipLeft;
    }
}

// A character without a glyph gets the font's first page, and a font without pages the shared text
// material.
ZkMaterial* PageOf(ZkFont* font, char c)
{
    if (const ZkGlyph* g = ZkFont_FindGlyph(font, uint16_t(static_cast<unsigned char>(c))))
        return ZkFont_GetMaterial(font, g->material);
    return font->materialCount ? ZkFont_GetMaterial(font, 0) : &g_ZkTextMaterial;
}

void ShellTextBox_DrawText(ShellTextBox* box)
{
    Layout l;
    InitLayout(box, &l);
    ZkTextState* s = &l.state;
    const int32_t firstLine = ShScrollBar_GetPosition(&box->scrollBar);
    int32_t line = 0;
    int32_t top = s->clipTop;
    // One batch a paragraph, begun with its first character's page.
    const char* batchParagraph = nullptr;
    ZkMaterial* current = nullptr;
    // Does nothing when no batch is open, so it can run before each new batch and once after the
    // last line.
    auto endBatch = [&] {
        if (batchParagraph)
            ZkPrim_End();
        batchParagraph = nullptr;
    };
    ForEachLine(box, l, [&](const char* paragraph, const char* first, const char* last, int64_t width) {
        if (line++ < firstLine)
            return true;
        if (first < last) {
            if (batchParagraph != paragraph) {
                endBatch();
                current = PageOf(box->font, *paragraph);
                ZkPrim_Begin(current);
                batchParagraph = paragraph;
            }
            s->x = float(LineX(l, width));
            s->y = float(top);
            for (const char* c = first; c < last; ++c) {
                // Set for each character because only the brackets themselves change colour, not
                // the text between them.
                ZkText_SetColor(s, *c == '<' || *c == '>' ? kBracketColour : box->color);
                s->x += float(ZkText_DrawChar(s, uint16_t(static_cast<unsigned char>(*c)), &current));
            }
        }
        top += l.lineHeight;
        // With clip top 0, bottom 100 and line height 20 the limit is 80, so lines are drawn at 0,
        // 20, 40 and 60 and the walk ends.
        return top < l.limit;
    });
    endBatch();
}

} // namespace

int ShellTextBox_CreateForLayer(ShellLayer* layer)
{
    ShellTextBox* box = ShObjPool_TakeTextBox();
    if (!box)
        return 0;
    layer->textBox = box;
    // Reset covers only the flags and the scroll bar, so the other fields are set one by one
    // below. The box starts inactive and takes no input until ShellTextBox_SetActive.
    ShellTextBox_Reset(box);
    box->text = nullptr;
    box->font = nullptr;
    box->shadow = 0;
    box->justification = SHELL_JUSTIFY_LEFT;
    box->scaleX = box->scaleY = 1.0f;
    box->color = kDefaultColour;
    box->x = Shell_ToPixel(layer->topLeft[0]);
    box->y = Shell_ToPixel(layer->topLeft[1]);
    box->width = Shell_GetLayerWidth(layer);
    box->height = Shell_GetLayerHeight(layer);
    return 1;
}

void ShellTextBox_Reset(ShellTextBox* box)
{
    if (!box)
        return;
    box->visible = 1;
    box->active = 0;
    ShScrollBar_Init(&box->scrollBar);
    ShScrollBar_SetOrientation(&box->scrollBar, SH_SCROLLBAR_VERTICAL);
}

ShellTextBoxLines ShellTextBox_MeasureLines(const ShellTextBox* box)
{
    ShellTextBoxLines lines = {0, 0};
    if (!box || !box->text || !box->font)
        return lines;
    Layout l;
    InitLayout(box, &l);
    int32_t top = l.state.clipTop;
    ForEachLine(box, l, [&](const char*, const char*, const char*, int64_t) {
        ++lines.total;
        // Uses the drawing's limit but counts from the start of the text, whatever the scroll
        // position. The walk goes on below the box because total needs every line.
        if (top < l.limit)
            ++lines.visible;
        top += l.lineHeight;
        return true;
    });
    return lines;
}

void ShellTextBox_SetText(ShellTextBox* box, const char* text)
{
    if (!box)
        return;
    // Only the pointer is kept, so the characters must stay valid while the box draws them.
    box->text = text;
    const ShellTextBoxLines lines = ShellTextBox_MeasureLines(box);
    ShScrollBar* bar = &box->scrollBar;
    ShScrollBar_Init(bar);
    ShScrollBar_SetOrientation(bar, SH_SCROLLBAR_VERTICAL);
    ShScrollBar_SetRange(bar, 0, lines.total - lines.visible);
    ShScrollBar_SetLength(bar, box->height);
    ShScrollBar_SetLocation(bar, box->x + box->width + kScrollBarGap, box->y);
}

void ShellTextBox_SetActive(ShellTextBox* box, int32_t flag)
{
    if (box)
        box->active = flag;
}

void ShellTextBox_SetVisible(ShellTextBox* box, int32_t flag)
{
    if (box)
        box->visible = flag;
}

int32_t ShellTextBox_IsVisible(const ShellTextBox* box) { return box ? box->visible : 0; }

void ShellTextBox_SetFont(ShellTextBox* box, ZkFont* font)
{
    if (box)
        box->font = font;
}

void ShellTextBox_SetColor(ShellTextBox* box, uint32_t color)
{
    if (box)
        box->color = color;
}

void ShellTextBox_SetShadow(ShellTextBox* box, int shadow)
{
    if (box)
        box->shadow = shadow;
}

void ShellTextBox_SetScale(ShellTextBox* box, float x, float y)
{
    if (!box)
        return;
    // Changes the next draw's line breaks at once, but the scroll range stays as it was until
    // ShellTextBox_SetText runs again.
    box->scaleX = x;
    box->scaleY = y;
}

void ShellTextBox_SetJustify(ShellTextBox* box, int justification)
{
    if (box)
        box->justification = justification;
}

void ShellTextBox_HandleInput(ShellTextBox* box, int controller)
{
    if (!box || !box->active || !box->visible)
        return;
    const uint32_t buttons = Input_GetPressedOrRepeat(controller, 0);
    // Up wins when both buttons are reported. An inactive box gets no steps but is still drawn.
    if (buttons & kShellButtonUp)
        ShScrollBar_StepBack(&box->scrollBar);
    else if (buttons & kShellButtonDown)
        ShScrollBar_StepForward(&box->scrollBar);
}

void ShellTextBox_Update(ShellTextBox* box)
{
    if (box && box->visible)
        ShScrollBar_Update(&box->scrollBar);
}

void ShellTextBox_Draw(ShellTextBox* box)
{
    if (!box || !box->visible || !box->font)
        return;
    if (box->text)
        ShellTextBox_DrawText(box);
    // Drawn even without a text; without a font the box shows nothing, the scroll bar included.
    ShScrollBar_Draw(&box->scrollBar);
}
