/*
 * Keeps a bar's range and position for the widget that owns it and draws the bar from them. The
 * owner sets orientation, range, length and place after Init, then steps the position; a step that
 * moves starts an arrow flash, which Update counts down and Draw shows. The thumb is sized from
 * the owner grid's counts when its content overflows, otherwise from the range alone. The arrow
 * textures are one set shared by all bars.
 */
#include "Game/shell/ShScrollBar.h"

#include "Game/core/zkres.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr int32_t kArrowSize = 12;
constexpr int32_t kThumbInset = 2;
constexpr int32_t kFlashFrames = 15;
constexpr int32_t kMinThumb = 2;
constexpr uint32_t kTrackColour = 0x50a06464u;
constexpr uint32_t kTrackInnerColour = 0x323c2828u;
constexpr uint32_t kThumbColour = 0x64ffa078u;
constexpr uint32_t kArrowFlashColour = 0x8064ffffu;
constexpr uint32_t kArrowColour = 0x80329696u;
constexpr uint32_t kArrowEndColour = 0x80c86464u;

enum ArrowIndex : int { ARROW_UP, ARROW_DOWN, ARROW_LEFT, ARROW_RIGHT, ARROW_COUNT };

// Shared by every bar; each Init loads them again from the current mode.
struct ArrowArt {
    ZkTexture* textures[ARROW_COUNT];
};
ArrowArt gs_art = {};

constexpr const char* kArrowNames[ARROW_COUNT] = {"arrow_u", "arrow_d", "arrow_l", "arrow_r"};
constexpr const char* kArrowWarnings[ARROW_COUNT] = {
    "ShScrollBar warning: Couldn't load up arrow\n", "ShScrollBar warning: Couldn't load down arrow\n",
    "ShScrollBar warning: Couldn't load left arrow\n", "ShScrollBar warning: Couldn't load right arrow\n"};

// The vertical bar is a third wider than its arrow size.
int32_t VerticalSide() { return int32_t(float(kArrowSize) * 1.333f); }

void LoadArt()
{
    // The group follows the in-game flag at the moment of the call, so a bar initialised after
    // that flag changes swaps the arrows of the bars that already exist too.
    const char* group = Shell_GetAssetGroupName(Shell_IsInGame() ? SHELL_ASSETS_GAME : SHELL_ASSETS_SHELL);
    for (int i = 0; i < ARROW_COUNT; ++i) {
        gs_art.textures[i] = static_cast<ZkTexture*>(ZkRes_FindItem(group, ZkRes_FourCC("TXTR"), kArrowNames[i]));
        // A missing arrow is logged and stays null; Arrow() then skips it, and the rest of the bar
        // is still drawn.
        if (!gs_art.textures[i])
            ShObjPool_GetLogFunction()(kArrowWarnings[i]);
    }
}

uint32_t ArrowColour(int32_t flashing, bool atEnd)
{
    // The end colour wins over a flash: the step that reaches max does start a flash, but the
    // arrow already shows that there is nothing further that way.
    if (atEnd)
        return kArrowEndColour;
    return flashing ? kArrowFlashColour : kArrowColour;
}

void Arrow(int index, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color)
{
    if (gs_art.textures[index])
        Shell_DrawWholeTexture(x0, y0, x1, y1, color, gs_art.textures[index]);
}

// Counts the ratio's r > 1 offsets are taken against.
int32_t OwnerCount(const ShScrollBar* bar)
{
    // Has to count along the same axis as ShScrollBar_GetContentRatio, since GetThumb combines the
    // two.
    if (!bar->owner)
        return 0;
    return bar->orientation == SH_SCROLLBAR_VERTICAL ? ShellGrid_GetNumRows(bar->owner)
                                                     : ShellGrid_GetNumColumns(bar->owner);
}

void Flash(int32_t* flag, int32_t* counter)
{
    if (!*flag)
        return;
    // The count goes up before the test, so the 15th update after a step ends the flash. A new
    // step sets the count back to 0 and so prolongs a running flash.
    if (++*counter >= kFlashFrames) {
        *counter = 0;
        *flag = 0;
    }
}

} // namespace

void ShScrollBar_Reset(ShScrollBar* bar)
{
    *bar = ShScrollBar{SH_SCROLLBAR_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0};
}

void ShScrollBar_Init(ShScrollBar* bar)
{
    // Leaves the orientation at none and the length at 0, and Draw shows nothing until both are
    // set.
    ShScrollBar_Reset(bar);
    LoadArt();
}

void ShScrollBar_SetOrientation(ShScrollBar* bar, int32_t orientation) { bar->orientation = orientation; }

void ShScrollBar_SetOwner(ShScrollBar* bar, ShellGrid* grid)
{
    if (grid)
        bar->owner = grid;
}

void ShScrollBar_SetRange(ShScrollBar* bar, int32_t min, int32_t max)
{
    bar->min = min;
    bar->max = max;
}

void ShScrollBar_SetLength(ShScrollBar* bar, int32_t length) { bar->length = length; }

void ShScrollBar_SetLocation(ShScrollBar* bar, int32_t x, int32_t y)
{
    bar->x = x;
    bar->y = y;
}

void ShScrollBar_StepForward(ShScrollBar* bar)
{
    // Also brings back a position left beyond a shrunken range: at 10 with a new max of 4, the
    // step gives 11, which is cut to 4 without a flash.
    if (++bar->position > bar->max) {
        bar->position = bar->max;
        return;
    }
    bar->forwardFlashCount = 0;
    bar->forwardFlash = 1;
}

void ShScrollBar_StepBack(ShScrollBar* bar)
{
    // Checks min only. A position of 10 with max 4 goes to 9 and still lies outside the range.
    if (--bar->position < bar->min) {
        bar->position = bar->min;
        return;
    }
    bar->backFlashCount = 0;
    bar->backFlash = 1;
}

void ShScrollBar_ScrollToEnd(ShScrollBar* bar) { bar->position = bar->max; }

int32_t ShScrollBar_GetPosition(const ShScrollBar* bar) { return bar->position; }

int32_t ShScrollBar_GetRangeSize(const ShScrollBar* bar) { return bar->max - bar->min + 1; }

float ShScrollBar_GetContentRatio(const ShScrollBar* bar)
{
    if (!bar->owner)
        return 0.0f;
    // With 20 rows of which 5 are visible the ratio is 4. A visible count of 0 answers 0 instead
    // of dividing by it, which sends GetThumb to its range-based branch. Orientations other than
    // vertical count columns.
    if (bar->orientation == SH_SCROLLBAR_VERTICAL) {
        const int32_t visible = ShellGrid_GetVisibleRows(bar->owner);
        return visible > 0 ? float(ShellGrid_GetNumRows(bar->owner)) / float(visible) : 0.0f;
    }
    const int32_t visible = ShellGrid_GetVisibleColumns(bar->owner);
    return visible > 0 ? float(ShellGrid_GetNumColumns(bar->owner)) / float(visible) : 0.0f;
}

ShScrollBarThumb ShScrollBar_GetThumb(const ShScrollBar* bar)
{
    const int32_t track = bar->length - 2 * kArrowSize;
    const int32_t n = ShScrollBar_GetRangeSize(bar);
    const float r = ShScrollBar_GetContentRatio(bar);
    const int32_t count = OwnerCount(bar);
    ShScrollBarThumb thumb = {0, 0};
    // Overflowing content: a length of 124 leaves a track of 100. With 40 rows, 10 visible, r is 4
    // and the thumb 25 long; position 30 puts it at 100 * 30 / 40 = 75, so it ends exactly at the
    // track's end. The product is taken in 64 bits so that a long track times a large position
    // cannot overflow.
    if (r > 1.0f && count > 0) {
        thumb.length = int32_t(float(track) / r);
        thumb.offset = int32_t(int64_t(track) * bar->position / count);
    } else if (n > 0) {
        // No owner, or content that fits: the track is split evenly over the positions. A track of
        // 100 with 5 positions gives a thumb of 20, and position 2 puts it at 40.
        thumb.length = track / n;
        thumb.offset = int32_t(float(bar->position) * (float(track) / float(n)));
    }
    // Keeps the thumb visible when the division gives 0 or 1, and lifts the negative length that a
    // bar shorter than its two arrows would give.
    if (thumb.length < kMinThumb)
        thumb.length = kMinThumb;
    return thumb;
}

void ShScrollBar_Update(ShScrollBar* bar)
{
    Flash(&bar->backFlash, &bar->backFlashCount);
    Flash(&bar->forwardFlash, &bar->forwardFlashCount);
}

void ShScrollBar_Draw(ShScrollBar* bar)
{
    // A range of one position (or a reversed one) has nothing to scroll.
    if (bar->min >= bar->max || bar->length == 0)
        return;
    if (bar->orientation != SH_SCROLLBAR_VERTICAL && bar->orientation != SH_SCROLLBAR_HORIZONTAL)
        return;
    const int32_t t = bar->length - 2 * kArrowSize;
    const ShScrollBarThumb thumb = ShScrollBar_GetThumb(bar);
    const uint32_t back = ArrowColour(bar->backFlash, bar->position == bar->min);
    const uint32_t forward = ArrowColour(bar->forwardFlash, bar->position == bar->max);
    const int32_t x = bar->x, y = bar->y;
    if (bar->orientation == SH_SCROLLBAR_VERTICAL) {
        // 12 * 1.333 is 15.996, cut to 15. This is the width of the whole bar and the height of
        // each arrow, while the track length t is still reckoned from kArrowSize.
        const int32_t s = VerticalSide();
        Arrow(ARROW_UP, x, y, x + s, y + s, back);
        Shell_DrawPixelRect(x, y + s, x + s, y + s + t, kTrackColour);
        Shell_DrawPixelRect(x + 1, y + s + 1, x + s - 1, y + s + t - 1, kTrackInnerColour);
        Shell_DrawPixelRect(x + kThumbInset, y + s + thumb.offset, x + s - kThumbInset, y + s + thumb.offset + thumb.length,
             kThumbColour);
        Arrow(ARROW_DOWN, x, y + s + t, x + s, y + 2 * s + t, forward);
        return;
    }
    const int32_t s = kArrowSize;
    Arrow(ARROW_LEFT, x, y, x + s, y + s, back);
    Shell_DrawPixelRect(x + s, y, x + s + t, y + s, kTrackColour);
    Shell_DrawPixelRect(x + s + 1, y + 1, x + s + t - 1, y + s - 1, kTrackInnerColour);
    Shell_DrawPixelRect(x + s + thumb.offset, y + kThumbInset, x + s + thumb.offset + thumb.length, y + s - kThumbInset,
         kThumbColour);
    Arrow(ARROW_RIGHT, x + s + t, y, x + 2 * s + t, y + s, forward);
}
