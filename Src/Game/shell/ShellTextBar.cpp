/*
 * Lays out and draws a horizontal chooser: the current string sits at centreX and the others
 * spread outwards from it. The setters for strings, rectangle and centre only store values;
 * ShellTextBar_Update or ShellTextBar_SetCurrent turns them into positions and side counts, which
 * ShellTextBar_Draw reads back. Those results live in globals and not in the bar, so with several
 * bars each needs its update directly before its draw.
 */
#include "Game/shell/ShellTextBar.h"

#include <cstdint>

#include "Game/audio/SoundEvents.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgets.h"

TextBarSideCounts g_TextBarSideCounts = {0, 0};
int32_t g_TextBarLeftX[kTextBarMaxNeighbours];
int32_t g_TextBarRightX[kTextBarMaxNeighbours];
TextBarGlyphSize g_TextBarTriggerGlyphSize = {0, 0};

namespace {

constexpr int kGlyphLeftTrigger = 10;
constexpr int kGlyphRightTrigger = 11;
constexpr int32_t kGlyphGap = 2;
constexpr int32_t kNeighbourGap = 15;
constexpr float kScaleX = 0.8f;
constexpr float kScaleY = 0.7f;
constexpr uint32_t kCurrentColour = 0x80d2d2d2u;
constexpr uint32_t kNeighbourColour = 0x80505050u;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;

// The values double as signs: a distance multiplied by the side points left or right, so one
// routine serves both directions.
enum TextBarSide : int32_t { SIDE_LEFT = -1, SIDE_RIGHT = 1 };

// Measured without the bar's scaleX. A null string or a missing font counts as 0, so a layout can
// run before the font is set.
int32_t Width(const ShellTextBar* bar, int32_t i)
{
    const char* text = bar->strings[i];
    if (!text || !bar->font)
        return 0;
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetFont(&state, bar->font);
    return ZkText_GetWidth(&state, text);
}

// The entry one step along the circle.
int32_t Step(const ShellTextBar* bar, int32_t i, int32_t side)
{
    if (side == SIDE_RIGHT)
        Shell_StepUp(&i, bar->count - 1, 1, 1, 0);
    else
        Shell_StepDown(&i, 0, 1, 1, bar->count - 1);
    return i;
}

int32_t* Centres(int32_t side) { return side == SIDE_RIGHT ? g_TextBarRightX : g_TextBarLeftX; }

int32_t Neighbours(const ShellTextBar* bar)
{
    const int32_t n = bar->count - 1;
    return n > kTextBarMaxNeighbours ? kTextBarMaxNeighbours : n;
}

int32_t Capped(int32_t n) { return n > kTextBarMaxNeighbours ? kTextBarMaxNeighbours : n; }

// Walks outwards, adding half of one string, the gap and half of the next. With centreX 320, a
// glyph 20 wide, a current string 100 wide and a next one 60 wide, the right side starts at 342,
// goes to 407 and stores 437; the left side stores 203. Each side gets positions for all
// neighbours up to the cap, since ShellTextBar_FitNeighbours may hand it strings meant for the
// other.
void ShellTextBar_PlaceNeighbours(const ShellTextBar* bar, int32_t side)
{
    // Summed wide so that long lists of wide strings cannot overflow.
    int64_t p = int64_t(bar->centreX) + side * (g_TextBarTriggerGlyphSize.width + kGlyphGap);
    int32_t i = bar->current;
    int32_t* centres = Centres(side);
    for (int32_t k = 0; k < Neighbours(bar); ++k) {
        p += (side * int64_t(Width(bar, i))) / 2 + side * kNeighbourGap;
        i = Step(bar, i, side);
        p += (side * int64_t(Width(bar, i))) / 2;
        centres[k] = int32_t(p < INT32_MIN ? INT32_MIN : p > INT32_MAX ? INT32_MAX : p);
    }
}

// How many of the n strings on that side, counted from the first that
// runs outside the bar, do not fit.
int32_t Excess(const ShellTextBar* bar, int32_t side, int32_t n)
{
    const int32_t* centres = Centres(side);
    int32_t i = bar->current;
    for (int32_t k = 1; k <= n; ++k) {
        i = Step(bar, i, side);
        const int64_t edge = int64_t(centres[k - 1]) + side * (Width(bar, i) / 2);
        // Only the outer edge is tested, and one exactly on the bar's border still fits. With n 3
        // and the second string outside, the answer is 2: that string and the one beyond it go
        // together.
        if (edge < bar->x || edge > int64_t(bar->x) + bar->width)
            return n - (k - 1);
    }
    return 0;
}

// Halves the count - 1 neighbours, the odd one going right: 6 strings start as 2 left and 3 right.
// If one of the 3 does not fit, right becomes 2 and left is tried with 3. Strings only change
// sides or drop out, so left + right stays within count - 1 and no entry is shown on both sides.
// The positions must be placed first, since Excess reads them.
void ShellTextBar_FitNeighbours(const ShellTextBar* bar)
{
    int32_t left = Capped((bar->count - 1) / 2);
    int32_t right = Capped(bar->count - 1 - (bar->count - 1) / 2);
    // Strings that do not fit on one side go to the other when they fit
    // there, else they are left out.
    if (const int32_t excess = Excess(bar, SIDE_RIGHT, right)) {
        right -= excess;
        left = Capped(left + excess);
        left -= Excess(bar, SIDE_LEFT, left);
    }
    // Finds nothing after a move to the left, as left was just cut to what fits; it matters when
    // the right side had room.
    if (const int32_t excess = Excess(bar, SIDE_LEFT, left)) {
        left -= excess;
        right = Capped(right + excess);
        right -= Excess(bar, SIDE_RIGHT, right);
    }
    g_TextBarSideCounts.left = left;
    g_TextBarSideCounts.right = right;
}

void Layout(const ShellTextBar* bar)
{
    ShellTextBar_PlaceNeighbours(bar, SIDE_RIGHT);
    ShellTextBar_PlaceNeighbours(bar, SIDE_LEFT);
    ShellTextBar_FitNeighbours(bar);
}

void ShellTextBar_DrawEntry(const ShellTextBar* bar, int32_t i, int32_t centre, uint32_t color, bool current)
{
    const char* text = bar->strings[i];
    if (!text)
        return;
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetVerticalAlign(&state, 0);
    ZkText_SetShadowMode(&state, 0);
    ZkText_SetFont(&state, bar->font);
    ZkText_SetColor(&state, color);
    ZkText_SetJustify(&state, kZkJustifyCentreOnPen);
    float m[16];
    // Centres the scaled text height in the bar; the fraction is dropped below. With y 400, height
    // 40, font height 20 and scaleY 0.7 the text starts at 413.
    const float top = float(bar->y) + (float(bar->height) - bar->scaleY * float(ZkFont_GetHeight(bar->font))) / 2.0f;
    Shell_SetScaleTranslate(m, bar->scaleX, bar->scaleY, float(centre), float(int32_t(top)));
    ZkText_SetTransform(&state, m);
    ZkText_SetPosition(&state, 0.0f, 0.0f, 0.0f);
    ZkText_Draw(&state, text);
    if (!current)
        return;
    const int32_t w = Width(bar, i);
    const int32_t gw = Shell_GetButtonGlyphWidth(kGlyphLeftTrigger);
    const int32_t gy = bar->y + (bar->height - Shell_GetButtonGlyphHeight(kGlyphLeftTrigger)) / 2;
    // The left trigger is moved out by its own width as well, so that its right edge, not its
    // left, ends 2 pixels before the string.
    Shell_DrawButtonGlyph(kGlyphLeftTrigger, float(bar->centreX - w / 2 - gw - kGlyphGap), float(gy));
    Shell_DrawButtonGlyph(kGlyphRightTrigger, float(bar->centreX + w / 2 + kGlyphGap), float(gy));
}

} // namespace

int ShellTextBar_CreateForLayer(ShellLayer* layer)
{
    ShellTextBar* bar = ShObjPool_TakeTextBar();
    if (!bar)
        return 0;
    layer->textBar = bar;
    bar->font = nullptr;
    bar->texture = nullptr;
    bar->x = Shell_ToPixel(layer->topLeft[0]);
    bar->y = Shell_ToPixel(layer->topLeft[1]);
    bar->width = Shell_GetLayerWidth(layer);
    bar->height = Shell_GetLayerHeight(layer);
    // Reset derives centreX from x and width, so it has to come after them. It leaves font,
    // texture and scale alone.
    ShellTextBar_Reset(bar);
    g_TextBarTriggerGlyphSize.width = Shell_GetButtonGlyphWidth(kGlyphLeftTrigger);
    g_TextBarTriggerGlyphSize.height = Shell_GetButtonGlyphHeight(kGlyphLeftTrigger);
    bar->scaleX = kScaleX;
    bar->scaleY = kScaleY;
    bar->count = 0;
    return 1;
}

// The centre is the left edge and the width halved together, not the
// middle of the bar; owners that need another set it.
void ShellTextBar_Reset(ShellTextBar* bar)
{
    if (!bar)
        return;
    bar->visible = 1;
    bar->strings = nullptr;
    bar->count = 0;
    bar->current = 0;
    bar->centreX = (bar->x + bar->width) / 2;
}

int32_t ShellTextBar_CountStrings(const char* const* strings)
{
    int32_t n = 0;
    while (strings && strings[n])
        ++n;
    return n;
}

void ShellTextBar_SetStrings(ShellTextBar* bar, const char* const* strings)
{
    if (!bar)
        return;
    bar->strings = strings;
    // Counted once, here; the side counts and positions stay those of the previous layout until
    // the next one.
    bar->count = ShellTextBar_CountStrings(strings);
    bar->current = 0;
}

void ShellTextBar_SetCurrent(ShellTextBar* bar, int32_t index)
{
    if (!bar)
        return;
    // The upper clamp runs first: an empty list yields -1, which the lower clamp turns into 0.
    if (index >= bar->count)
        index = bar->count - 1;
    bar->current = index < 0 ? 0 : index;
    if (bar->count > 0)
        Layout(bar);
    ShObjPool_PlaySound(AUDIO_EVENT_MENU_MOVE_CURSOR);
}

int32_t ShellTextBar_GetCurrent(const ShellTextBar* bar) { return bar ? bar->current : 0; }

void ShellTextBar_SetCenterX(ShellTextBar* bar, int32_t x)
{
    if (bar)
        bar->centreX = x;
}

// Leaves centreX where it was, so a moved bar keeps its old centre until that is set too.
void ShellTextBar_SetRect(ShellTextBar* bar, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!bar)
        return;
    bar->x = x;
    bar->y = y;
    bar->width = width;
    bar->height = height;
}

void ShellTextBar_SetVisible(ShellTextBar* bar, int32_t flag)
{
    if (bar)
        bar->visible = flag;
}

void ShellTextBar_SetFont(ShellTextBar* bar, ZkFont* font)
{
    if (bar)
        bar->font = font;
}

void ShellTextBar_SetTexture(ShellTextBar* bar, ZkTexture* texture)
{
    if (bar)
        bar->texture = texture;
}

void ShellTextBar_HandleInput(ShellTextBar*, int) {}

void ShellTextBar_Update(ShellTextBar* bar)
{
    if (bar && bar->visible && bar->count > 0)
        Layout(bar);
}

void ShellTextBar_Draw(ShellTextBar* bar)
{
    if (!bar || !bar->visible)
        return;
    Shell_DrawWholeTexture(bar->x, bar->y, bar->x + bar->width, bar->y + bar->height, kOpaqueWhite, bar->texture);
    if (!bar->font || bar->count <= 0)
        return;
    // A current entry set past a list that shrank is drawn as the last.
    const int32_t current = bar->current < bar->count ? bar->current : bar->count - 1;
    ShellTextBar_DrawEntry(bar, current, bar->centreX, kCurrentColour, true);
    // Capped again because the counts are public globals and bound the index into fixed arrays.
    const int32_t counts[2] = {Capped(g_TextBarSideCounts.left), Capped(g_TextBarSideCounts.right)};
    static constexpr int32_t kSides[2] = {SIDE_LEFT, SIDE_RIGHT};
    for (int32_t side : kSides) {
        const int32_t* centres = Centres(side);
        int32_t i = current;
        // The comparison picks index 0 for left and 1 for right. Stepping must follow the order of
        // the placing, as centres[k] belongs to the string k + 1 steps away.
        for (int32_t k = 0; k < counts[side == SIDE_RIGHT]; ++k) {
            i = Step(bar, i, side);
            ShellTextBar_DrawEntry(bar, i, centres[k], kNeighbourColour, false);
        }
    }
}
