#include "Game/shell/ShellGrid.h"

#include <cstring>

#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/ShObjPool.h"
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgets.h"

namespace {


constexpr int32_t kAlphaLow = 70;
constexpr int32_t kAlphaHigh = 140;
constexpr int32_t kAlphaStep = 4;
constexpr int32_t kScrollBarGap = 5;
constexpr int32_t kBarIndent = 10;
constexpr int32_t kHeaderPadding = 10;
constexpr uint32_t kBackgroundColour = 0x6e280a0au;
constexpr uint32_t kBandColour = 0x326e6464u;
constexpr uint32_t kCursorRgb = 0x003232b4u;
constexpr uint32_t kLockColour = 0x2800ffffu;
constexpr uint32_t kHeaderBackColour = 0x80000000u;
constexpr uint32_t kHeaderCurrentColour = 0x80ffffffu;
constexpr uint32_t kHeaderColour = 0x80aaaaaau;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
constexpr uint32_t kBarFrameColour = 0x40808080u;
constexpr uint32_t kBarEmptyColour = 0x80400000u;
constexpr uint32_t kBarFullColour = 0x80ff8080u;
constexpr float kHeaderScaleY = 0.85f;
constexpr float kCellScaleY = 0.9f;

enum PulseDirection : int32_t { PULSE_RISING = 0, PULSE_FALLING = 1 };
enum StepSound : int { STEP_SILENT = 0, STEP_SOUND = 1 };

bool IsColumn(int32_t c) { return c >= 0 && c < kShellGridMaxColumns; }

int32_t Width(const ShellGrid* g, int32_t c) { return IsColumn(c) ? g->columns[c].width : 0; }

void Sound() { ShObjPool_PlaySound(AUDIO_EVENT_MENU_MOVE_CURSOR); }

// Any justification but left and right counts as centred.
int32_t KnownJustify(int32_t j)
{
    return j == SHELL_JUSTIFY_LEFT || j == SHELL_JUSTIFY_RIGHT ? j : SHELL_JUSTIFY_CENTRE;
}

uint32_t TextJustify(int32_t j)
{
    switch (KnownJustify(j)) {
    case SHELL_JUSTIFY_LEFT: return kZkJustifyLeft;
    case SHELL_JUSTIFY_RIGHT: return kZkJustifyEndAtPen;
    default: return kZkJustifyCentreOnPen;
    }
}

int32_t CountList(const char* const* list)
{
    int32_t n = 0;
    while (list && list[n])
        ++n;
    return n;
}

// One line of cell or header text, shortened to the column's width first.
void DrawFitted(ZkFont* font, const char* text, int32_t width, int32_t x, float top, int32_t justify,
                uint32_t color, float scaleY)
{
    char fitted[256];
    std::strncpy(fitted, text, sizeof fitted - 1);
    fitted[sizeof fitted - 1] = '\0';
    Shell_FitTextToWidth(fitted, int32_t(sizeof fitted), font, width);
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetShadowMode(&state, 0);
    ZkText_SetFont(&state, font);
    ZkText_SetColor(&state, color);
    ZkText_SetJustify(&state, TextJustify(justify));
    float m[16];
    Shell_SetScaleTranslate(m, 1.0f, scaleY, float(x), float(int32_t(top)));
    ZkText_SetTransform(&state, m);
    ZkText_SetPosition(&state, 0.0f, 0.0f, 0.0f);
    ZkText_Draw(&state, fitted);
}

// The option strip follows the current column: hidden, then shown over an
// option column with that column's list.
void ShowColumnOptions(ShellGrid* g)
{
    if (!g->textBar)
        return;
    ShellTextBar_SetVisible(g->textBar, 0);
    const int32_t c = g->currentColumn;
    if (!ShellGrid_HasColumnOptions(g, c))
        return;
    ShellTextBar_SetCenterX(g->textBar, g->x + ShellGrid_GetColumnOffset(g, c, SHELL_JUSTIFY_CENTRE));
    ShellTextBar_SetVisible(g->textBar, 1);
    ShellTextBar_SetStrings(g->textBar, g->columns[c].options);
    ShellTextBar_SetCurrent(g->textBar, g->columns[c].option);
}

// One row step down (+1) or up (-1); 1 when the cursor or the view moved.
int StepRow(ShellGrid* g, int32_t dir, int sound)
{
    if (g->locked || g->rowCount <= 0)
        return 0;
    const int32_t oldRow = g->currentRow, oldFirst = g->firstRow;
    const int32_t row = g->currentRow + dir;
    if (row >= 0 && row < g->rowCount)
        g->currentRow = row;
    ShScrollBar* bar = &g->verticalBar;
    if (g->rowSelect) {
        if (sound && g->currentRow != oldRow)
            Sound();
        if (dir > 0 && g->currentRow - g->firstRow >= ShellGrid_GetVisibleRows(g)) {
            ShScrollBar_StepForward(bar);
            g->firstRow = ShScrollBar_GetPosition(bar);
        } else if (dir < 0 && g->currentRow < g->firstRow) {
            ShScrollBar_StepBack(bar);
            g->firstRow = ShScrollBar_GetPosition(bar);
        }
    } else {
        (dir > 0 ? ShScrollBar_StepForward : ShScrollBar_StepBack)(bar);
        g->firstRow = ShScrollBar_GetPosition(bar);
        if (sound && g->firstRow != oldFirst)
            Sound();
    }
    return g->currentRow != oldRow || g->firstRow != oldFirst;
}

int StepDown(ShellGrid* g, int sound) { return StepRow(g, +1, sound); }
int StepUp(ShellGrid* g, int sound) { return StepRow(g, -1, sound); }

bool ColumnsLocked(const ShellGrid* g)
{
    return g->locked || (ShScrollBar_GetRangeSize(&g->horizontalBar) < 2 && !g->columnSelect && !g->cellSelect);
}

int StepRight(ShellGrid* g, int sound)
{
    if (ColumnsLocked(g))
        return 0;
    const int32_t oldColumn = g->currentColumn, oldFirst = g->firstColumn;
    if (g->currentColumn < g->columnCount - 1)
        ++g->currentColumn;
    if (sound && g->currentColumn != oldColumn)
        Sound();
    int32_t target = -1;
    if (g->columnSelect || g->cellSelect)
        target = g->currentColumn;
    else if (g->firstColumn + ShellGrid_GetVisibleColumns(g) < g->columnCount)
        target = g->firstColumn + ShellGrid_GetVisibleColumns(g);
    while (target >= 0 && target >= g->firstColumn + ShellGrid_GetVisibleColumns(g)) {
        ShScrollBar_StepForward(&g->horizontalBar);
        const int32_t first = ShScrollBar_GetPosition(&g->horizontalBar);
        if (first == g->firstColumn)
            break;   // the range ends before the column comes into view
        g->firstColumn = first;
    }
    ShowColumnOptions(g);
    return g->currentColumn != oldColumn || g->firstColumn != oldFirst;
}

int StepLeft(ShellGrid* g, int sound)
{
    if (ColumnsLocked(g))
        return 0;
    const int32_t oldColumn = g->currentColumn, oldFirst = g->firstColumn;
    if (g->currentColumn > 0)
        --g->currentColumn;
    if (sound && g->currentColumn != oldColumn)
        Sound();
    if (!(g->columnSelect || g->cellSelect) || g->currentColumn < g->firstColumn) {
        ShScrollBar_StepBack(&g->horizontalBar);
        g->firstColumn = ShScrollBar_GetPosition(&g->horizontalBar);
    }
    ShowColumnOptions(g);
    return g->currentColumn != oldColumn || g->firstColumn != oldFirst;
}

// Repeats silent steps toward the target while they move, then one sound.
void StepTo(ShellGrid* g, int32_t target, int32_t* current, int (*forward)(ShellGrid*, int),
            int (*back)(ShellGrid*, int))
{
    if (target < 0 || target == *current)
        return;
    while (*current != target) {
        const int32_t before = *current;
        (target > *current ? forward : back)(g, STEP_SILENT);
        if (*current == before)
            break;
    }
    Sound();
}

void StepOption(ShellGrid* g, int32_t delta)
{
    const int32_t c = g->currentColumn;
    if (g->columnCount <= 0 || !IsColumn(c))
        return;
    const int32_t n = CountList(g->columns[c].options);
    if (n < 2)
        return;
    int32_t option = g->columns[c].option + delta;
    if (option >= n)
        option = 0;
    else if (option < 0)
        option = n - 1;
    g->columns[c].option = option;
    if (g->textBar)
        ShellTextBar_SetCurrent(g->textBar, option);
}

// How many columns from `from` on, in steps of `dir`, fit the grid width.
int32_t FittingColumns(const ShellGrid* g, int32_t from, int32_t dir)
{
    int32_t n = 0;
    int64_t sum = 0;   // widths are the screens' own: keep their sum from overflowing
    for (int32_t c = from; c >= 0 && c < g->columnCount; c += dir) {
        sum += int64_t(Width(g, c)) + kShellGridColumnGap;
        if (sum > g->width)
            break;
        ++n;
    }
    return n;
}

int32_t TrailingColumns(const ShellGrid* g) { return FittingColumns(g, g->columnCount - 1, -1); }

int32_t HeaderTextWidth(const ShellGrid* g, const char* text)
{
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetFont(&state, g->headerFont);
    return ZkText_GetWidth(&state, text);
}

void LayOutColumns(ShellGrid* g)
{
    const int32_t count = g->columnCount;
    if (count == 1) {
        if (g->columns[0].width <= 0)
            g->columns[0].width = g->width - kShellGridColumnGap;
        return;
    }
    bool automatic[kShellGridMaxColumns] = {};
    int32_t autoCount = 0, fixedSum = 0;
    const int32_t headerCount = CountList(g->headers);
    for (int32_t c = 0; c < count; ++c) {
        automatic[c] = g->columns[c].width <= 0;
        if (!automatic[c]) {
            fixedSum += g->columns[c].width;
            continue;
        }
        ++autoCount;
        if (g->headers && g->headerFont && c < headerCount)
            g->columns[c].width = HeaderTextWidth(g, g->headers[c]) + kHeaderPadding;
    }
    if (autoCount == 0)
        return;
    if (ShellGrid_GetVisibleColumns(g) < count) {
        const int32_t trailing = TrailingColumns(g);
        int32_t spare = g->width - kShellGridColumnGap;
        bool anyAuto = false;
        for (int32_t c = count - trailing; c < count; ++c) {
            spare -= g->columns[c].width + kShellGridColumnGap;
            anyAuto = anyAuto || automatic[c];
        }
        while (anyAuto && spare > 0)
            for (int32_t c = count - trailing; c < count && spare > 0; ++c)
                if (automatic[c]) {
                    ++g->columns[c].width;
                    --spare;
                }
        return;
    }
    const int32_t room = g->width - fixedSum - kShellGridColumnGap * count;
    const int32_t each = room / autoCount;
    int32_t remainder = room - each * autoCount;
    for (int32_t c = 0; c < count; ++c) {
        if (!automatic[c])
            continue;
        g->columns[c].width = each;
        if (remainder > 0) {
            ++g->columns[c].width;
            --remainder;
        }
        // A grid too narrow for its columns still gives each a pixel, so a
        // later refresh keeps it rather than laying it out again.
        if (g->columns[c].width < 1)
            g->columns[c].width = 1;
    }
}

void DrawHeader(ShellGrid* g, int32_t c)
{
    if (!ShellGrid_IsColumnVisible(g, c) || !g->headerFont || !g->cellFont || !g->headers[c])
        return;
    const uint32_t color = g->columnSelect && c == g->currentColumn ? kHeaderCurrentColour : kHeaderColour;
    const int32_t x = g->x + ShellGrid_GetColumnOffset(g, c, SHELL_JUSTIFY_CENTRE);
    const float top = float(g->y + g->rowHeight) - float(ZkFont_GetAscent(g->cellFont)) * kHeaderScaleY - 1.0f;
    DrawFitted(g->cellFont, g->headers[c], g->columns[c].width, x, top, SHELL_JUSTIFY_CENTRE, color, kHeaderScaleY);
    const char* const* options = g->columns[c].options;
    const int32_t option = g->columns[c].option;
    if (options && option >= 0 && option < CountList(options))
        DrawFitted(g->cellFont, options[option], g->columns[c].width, x, top + float(g->rowHeight),
                   SHELL_JUSTIFY_CENTRE, color, kHeaderScaleY);
}

void DrawCursor(ShellGrid* g)
{
    const uint32_t color = uint32_t((g->cursorAlpha + 1) / 2) << 24 | kCursorRgb;
    const int32_t v = ShellGrid_GetVisibleRows(g);
    if (g->columnSelect && g->columnCount > 0) {
        const int32_t left = g->x + ShellGrid_GetColumnOffset(g, g->currentColumn, SHELL_JUSTIFY_LEFT);
        const int32_t top = g->y + 3 + ShellGrid_GetHeaderHeight(g);
        Shell_DrawPixelRect(left, top, left + Width(g, g->currentColumn), top + v * g->rowHeight, color);
    }
    if (g->rowSelect && g->rowCount > 0) {
        const int32_t top = g->y + ShellGrid_GetRowOffset(g, g->currentRow) + 4;
        Shell_DrawPixelRect(g->x + 2, top, g->x + 2 + g->width - 7, top + g->rowHeight - 5, color);
    }
    float tl[3], br[3];
    if (g->cellSelect) {
        ShellGrid_GetCellRect(g, g->currentColumn, g->currentRow, tl, br);
        Shell_DrawRect(tl, br, color);
    }
    if (g->locked && g->columnSelect && g->rowSelect && g->rowCount > 0 && g->columnCount > 0) {
        ShellGrid_GetCellRect(g, g->currentColumn, g->currentRow, tl, br);
        Shell_DrawRect(tl, br, kLockColour);
    }
}

bool CellVisible(const ShellGrid* g, int32_t row, int32_t column)
{
    return ShellGrid_IsRowVisible(g, row) && ShellGrid_IsColumnVisible(g, column);
}

} // namespace

int ShellGrid_CreateForLayer(ShellLayer* layer)
{
    ShellGrid* grid = ShObjPool_TakeGrid();
    if (!grid)
        return 0;
    layer->grid = grid;
    ShellGrid_Init(grid);
    grid->x = Shell_ToPixel(layer->topLeft[0]);
    grid->y = Shell_ToPixel(layer->topLeft[1]);
    grid->width = Shell_GetLayerWidth(layer);
    grid->height = Shell_GetLayerHeight(layer);
    grid->headerFont = grid->cellFont = nullptr;
    grid->locked = 0;
    // A pooled record may still hold an earlier screen's strip and callback.
    grid->textBar = nullptr;
    grid->cellCallBack = nullptr;
    grid->rowHeight = kShellGridRowHeight;
    ShScrollBar_Init(&grid->verticalBar);
    ShScrollBar_SetOrientation(&grid->verticalBar, SH_SCROLLBAR_VERTICAL);
    ShScrollBar_SetOwner(&grid->verticalBar, grid);
    ShScrollBar_Init(&grid->horizontalBar);
    ShScrollBar_SetOrientation(&grid->horizontalBar, SH_SCROLLBAR_HORIZONTAL);
    return 1;
}

void ShellGrid_SetHeaderFont(ShellGrid* grid, ZkFont* font) { grid->headerFont = font; }
void ShellGrid_SetCellFont(ShellGrid* grid, ZkFont* font) { grid->cellFont = font; }

ShellGrid* ShellGrid_FindOnLayer(ShellScreen* screen, const char* name, const char* module, bool* noGrid)
{
    ShellLayer* layer = Shell_FindLayer(screen, name);
    if (!layer)
        return nullptr;
    if (!layer->grid) {
        Game_DebugPrintf("%s warning: Custom layer '%s' has no grid object\n", module, name);
        if (noGrid)
            *noGrid = true;
    }
    return layer->grid;
}

void ShellGrid_Init(ShellGrid* grid)
{
    if (!grid)
        return;
    grid->active = 0;
    grid->visible = 1;
    grid->controller = -1;
    grid->rowSelect = 1;
    grid->columnSelect = 1;
    grid->cellSelect = 0;
    grid->showScrollBars = 1;
    grid->pulseDirection = PULSE_RISING;
    grid->headers = nullptr;
    grid->rowCount = grid->columnCount = 0;
    grid->rowHeight = kShellGridRowHeight;
    grid->currentRow = grid->currentColumn = 0;
    grid->cursorAlpha = kAlphaHigh;
    grid->firstRow = grid->firstColumn = 0;
    for (ShellGridColumn& c : grid->columns)
        c = ShellGridColumn{nullptr, 0, -1, SHELL_JUSTIFY_CENTRE};
}

void ShellGrid_Refresh(ShellGrid* grid)
{
    if (grid->columnCount > 0) {
        ShowColumnOptions(grid);
        LayOutColumns(grid);
        ShScrollBar_SetRange(&grid->horizontalBar, 0, ShellGrid_GetMaxFirstColumn(grid));
    }
    if (grid->rowCount > 0)
        ShScrollBar_SetRange(&grid->verticalBar, 0, grid->rowCount - ShellGrid_GetVisibleRows(grid));
}

void ShellGrid_SetActive(ShellGrid* grid, int32_t flag) { grid->active = flag; }
void ShellGrid_SetVisible(ShellGrid* grid, int32_t flag) { grid->visible = flag; }
void ShellGrid_SetController(ShellGrid* grid, int32_t controller) { grid->controller = controller; }

void ShellGrid_SetRowSelect(ShellGrid* grid, int32_t flag)
{
    grid->rowSelect = flag;
    if (flag)
        grid->cellSelect = 0;
}

void ShellGrid_SetColumnSelect(ShellGrid* grid, int32_t flag)
{
    grid->columnSelect = flag;
    if (flag)
        grid->cellSelect = 0;
}

void ShellGrid_SetCellSelect(ShellGrid* grid, int32_t flag)
{
    grid->cellSelect = flag;
    if (flag)
        grid->rowSelect = grid->columnSelect = 0;
}

void ShellGrid_ShowScrollBars(ShellGrid* grid, int32_t flag) { grid->showScrollBars = flag; }
void ShellGrid_SetLocked(ShellGrid* grid, int32_t flag) { grid->locked = flag; }
void ShellGrid_SetCellCallBack(ShellGrid* grid, ShellGridCellFn callback) { grid->cellCallBack = callback; }
void ShellGrid_SetTextBar(ShellGrid* grid, ShellTextBar* bar) { grid->textBar = bar; }
void ShellGrid_SetColumnHeaders(ShellGrid* grid, const char* const* headers) { grid->headers = headers; }

void ShellGrid_SetNumRows(ShellGrid* grid, int32_t count)
{
    grid->rowCount = count < 0 ? 0 : count;
    grid->currentRow = grid->firstRow = 0;
    grid->verticalBar.position = 0;
    ShScrollBar_SetRange(&grid->verticalBar, 0, grid->rowCount - ShellGrid_GetVisibleRows(grid));
}

void ShellGrid_SetNumColumns(ShellGrid* grid, int32_t count)
{
    // The column table has 32 slots.
    grid->columnCount = count < 0 ? 0 : count > kShellGridMaxColumns ? kShellGridMaxColumns : count;
    grid->currentColumn = grid->firstColumn = 0;
    grid->horizontalBar.position = 0;
    ShScrollBar_SetRange(&grid->horizontalBar, 0, ShellGrid_GetMaxFirstColumn(grid));
}

void ShellGrid_SetColumnWidth(ShellGrid* grid, int32_t column, int32_t width)
{
    if (IsColumn(column))
        grid->columns[column].width = width < 0 ? -1 : width;
}

void ShellGrid_SetColumnJustify(ShellGrid* grid, int32_t column, int32_t justification)
{
    if (IsColumn(column))
        grid->columns[column].justification = justification;
}

void ShellGrid_SetColumnColor(ShellGrid*, int32_t, uint32_t) {}

void ShellGrid_SetColumnOptions(ShellGrid* grid, int32_t column, const char* const* options)
{
    if (IsColumn(column))
        grid->columns[column].options = options;
}

void ShellGrid_SetColumnOption(ShellGrid* grid, int32_t column, int32_t index)
{
    if (!IsColumn(column))
        return;
    grid->columns[column].option = index;
    if (column == grid->currentColumn && grid->textBar)
        ShellTextBar_SetCurrent(grid->textBar, index);
}

void ShellGrid_ResetCursor(ShellGrid* grid)
{
    grid->currentRow = grid->currentColumn = 0;
    grid->firstRow = grid->firstColumn = 0;
}

void ShellGrid_SetCurrentRow(ShellGrid* grid, int32_t row)
{
    StepTo(grid, row, &grid->currentRow, StepDown, StepUp);
}

void ShellGrid_SetCurrentColumn(ShellGrid* grid, int32_t column)
{
    StepTo(grid, column, &grid->currentColumn, StepRight, StepLeft);
}

void ShellGrid_MoveUp(ShellGrid* grid) { StepUp(grid, STEP_SOUND); }
void ShellGrid_MoveDown(ShellGrid* grid) { StepDown(grid, STEP_SOUND); }
void ShellGrid_MoveLeft(ShellGrid* grid) { StepLeft(grid, STEP_SOUND); }
void ShellGrid_MoveRight(ShellGrid* grid) { StepRight(grid, STEP_SOUND); }
void ShellGrid_PrevColumnOption(ShellGrid* grid) { StepOption(grid, -1); }
void ShellGrid_NextColumnOption(ShellGrid* grid) { StepOption(grid, +1); }

void ShellGrid_ScrollToEnd(ShellGrid* grid)
{
    if (grid->rowSelect && grid->rowCount > 0)
        grid->currentRow = grid->rowCount - 1;
    ShScrollBar_ScrollToEnd(&grid->verticalBar);
    grid->firstRow = ShScrollBar_GetPosition(&grid->verticalBar);
}

int32_t ShellGrid_GetCurrentRow(const ShellGrid* grid) { return grid->rowCount > 0 ? grid->currentRow : -1; }
int32_t ShellGrid_GetCurrentColumn(const ShellGrid* grid)
{
    return grid->columnCount > 0 ? grid->currentColumn : -1;
}
int32_t ShellGrid_GetNumRows(const ShellGrid* grid) { return grid->rowCount; }
int32_t ShellGrid_GetNumColumns(const ShellGrid* grid) { return grid->columnCount; }
int32_t ShellGrid_GetColumnWidth(const ShellGrid* grid, int32_t column) { return Width(grid, column); }
int32_t ShellGrid_GetColumnOption(const ShellGrid* grid, int32_t column)
{
    return IsColumn(column) ? grid->columns[column].option : 0;
}
int32_t ShellGrid_GetRowHeight(const ShellGrid* grid) { return grid->rowHeight; }

int32_t ShellGrid_GetHeaderHeight(const ShellGrid* grid)
{
    if (!grid->headers)
        return 0;
    return ShellGrid_HasColumnOptions(grid, -1) ? 2 * grid->rowHeight : grid->rowHeight;
}

int32_t ShellGrid_GetVisibleRows(const ShellGrid* grid)
{
    const int32_t fit = grid->rowHeight > 0 ? (grid->height - ShellGrid_GetHeaderHeight(grid)) / grid->rowHeight : 0;
    const int32_t v = fit < grid->rowCount ? fit : grid->rowCount;
    return v < 0 ? 0 : v;
}

int32_t ShellGrid_GetVisibleColumns(const ShellGrid* grid) { return FittingColumns(grid, grid->firstColumn, +1); }

int32_t ShellGrid_GetRowOffset(const ShellGrid* grid, int32_t row)
{
    return ShellGrid_GetHeaderHeight(grid) + (row - grid->firstRow) * grid->rowHeight;
}

int32_t ShellGrid_GetColumnOffset(const ShellGrid* grid, int32_t column, int32_t justification)
{
    int32_t offset = 0;
    for (int32_t c = grid->firstColumn; c < column && c < kShellGridMaxColumns; ++c)
        offset += Width(grid, c) + kShellGridColumnGap;
    if (justification != SHELL_JUSTIFY_LEFT && justification != SHELL_JUSTIFY_RIGHT &&
        justification != SHELL_JUSTIFY_CENTRE)
        ShObjPool_GetLogFunction()(
            "ShellGrid warning: Unknown justification type.  Defaulting to center justification.\n");
    switch (KnownJustify(justification)) {
    case SHELL_JUSTIFY_RIGHT: return offset + Width(grid, column);
    case SHELL_JUSTIFY_CENTRE: return offset + Width(grid, column) / 2;
    default: return offset;
    }
}

int32_t ShellGrid_IsRowVisible(const ShellGrid* grid, int32_t row)
{
    return row >= grid->firstRow && row < grid->firstRow + ShellGrid_GetVisibleRows(grid);
}

int32_t ShellGrid_IsColumnVisible(const ShellGrid* grid, int32_t column)
{
    return column >= grid->firstColumn && column < grid->firstColumn + ShellGrid_GetVisibleColumns(grid);
}

int32_t ShellGrid_HasHeaders(const ShellGrid* grid) { return grid->headers != nullptr; }

int32_t ShellGrid_HasColumnOptions(const ShellGrid* grid, int32_t column)
{
    if (column != -1)
        return IsColumn(column) && grid->columns[column].options != nullptr;
    for (int32_t c = 0; c < grid->columnCount; ++c)
        if (grid->columns[c].options)
            return 1;
    return 0;
}

int32_t ShellGrid_GetMaxFirstColumn(const ShellGrid* grid) { return grid->columnCount - TrailingColumns(grid); }

int32_t ShellGrid_IsActive(const ShellGrid* grid) { return grid ? grid->active : 0; }

void ShellGrid_Update(ShellGrid* grid)
{
    if (!grid)
        return;
    if (!grid->active || !grid->visible) {
        grid->pulseDirection = PULSE_RISING;
        grid->cursorAlpha = kAlphaHigh;
    } else if (grid->pulseDirection == PULSE_FALLING) {
        grid->cursorAlpha -= kAlphaStep;
        if (grid->cursorAlpha < kAlphaLow) {
            grid->cursorAlpha = kAlphaLow;
            grid->pulseDirection = PULSE_RISING;
        }
    } else {
        grid->cursorAlpha += kAlphaStep;
        if (grid->cursorAlpha > kAlphaHigh) {
            grid->cursorAlpha = kAlphaHigh;
            grid->pulseDirection = PULSE_FALLING;
        }
    }
    ShScrollBar_Update(&grid->horizontalBar);
    ShScrollBar_Update(&grid->verticalBar);
}

void ShellGrid_HandleInput(ShellGrid* grid, int controller)
{
    if (!grid || !grid->active || !grid->visible)
        return;
    if (grid->controller != -1 && grid->controller != controller)
        return;
    const uint32_t buttons = Input_GetPressedOrRepeat(controller, 0);
    if (buttons & kShellButtonUp)
        ShellGrid_MoveUp(grid);
    else if (buttons & kShellButtonDown)
        ShellGrid_MoveDown(grid);
    if (buttons & kShellButtonLeft)
        ShellGrid_MoveLeft(grid);
    else if (buttons & kShellButtonRight)
        ShellGrid_MoveRight(grid);
    else if (buttons & kShellButtonL1)
        ShellGrid_PrevColumnOption(grid);
    else if (buttons & kShellButtonR1)
        ShellGrid_NextColumnOption(grid);
}

void ShellGrid_Draw(ShellGrid* grid)
{
    if (!grid || !grid->visible)
        return;
    ZkView* saved = ZkView_GetCurrent();
    const int32_t x = grid->x, y = grid->y, rh = grid->rowHeight;
    const int32_t v = ShellGrid_GetVisibleRows(grid);
    const int32_t header = ShellGrid_GetHeaderHeight(grid);
    Shell_DrawPixelRect(x, y, x + grid->width, y + grid->height, kBackgroundColour);
    const int32_t h = grid->headers ? 1 : 0;
    for (int32_t i = 0; i < v; ++i) {
        const int32_t top = y + rh * (i + h + 1);
        Shell_DrawPixelRect(x + 2, top, x + 2 + grid->width - 4, top + 3, kBandColour);
    }
    if (grid->showScrollBars) {
        if (v < grid->rowCount) {
            ShScrollBar_SetLength(&grid->verticalBar, grid->height);
            ShScrollBar_SetLocation(&grid->verticalBar, x + grid->width + kScrollBarGap, y);
            ShScrollBar_Draw(&grid->verticalBar);
        }
        if (ShellGrid_GetVisibleColumns(grid) < grid->columnCount) {
            ShScrollBar_SetLength(&grid->horizontalBar, grid->width);
            ShScrollBar_SetLocation(&grid->horizontalBar, x, y + grid->height + kScrollBarGap);
            ShScrollBar_Draw(&grid->horizontalBar);
        }
    }
    if (grid->active)
        DrawCursor(grid);
    if (grid->headers) {
        Shell_DrawPixelRect(x, y, x + grid->width, y + header, kHeaderBackColour);
        for (int32_t c = 0; c < kShellGridMaxColumns && grid->headers[c]; ++c)
            DrawHeader(grid, c);
    }
    if (grid->cellCallBack) {
        const int32_t lastColumn = grid->firstColumn + ShellGrid_GetVisibleColumns(grid);
        for (int32_t c = grid->firstColumn; c < lastColumn && c < grid->columnCount; ++c)
            for (int32_t r = grid->firstRow; r < grid->firstRow + v && r < grid->rowCount; ++r)
                grid->cellCallBack(grid, r, c);
    }
    if (saved)
        ZkView_Apply(saved);
}

void ShellGrid_DrawCellText(ShellGrid* grid, int32_t row, int32_t column, const char* text, uint32_t color)
{
    if (!CellVisible(grid, row, column) || !grid->cellFont || !text)
        return;
    const int32_t j = grid->columns[column].justification;
    const int32_t x = grid->x + ShellGrid_GetColumnOffset(grid, column, j);
    const float top = float(grid->y + ShellGrid_GetRowOffset(grid, row) + grid->rowHeight) -
                      float(ZkFont_GetAscent(grid->cellFont)) * kCellScaleY - 1.0f;
    DrawFitted(grid->cellFont, text, grid->columns[column].width, x, top, j, color, kCellScaleY);
}

void ShellGrid_DrawCellTexture(ShellGrid* grid, int32_t row, int32_t column, ZkTexture* texture, int32_t width,
                               int32_t height)
{
    if (!CellVisible(grid, row, column) || !texture)
        return;
    const int32_t left = grid->x + ShellGrid_GetColumnOffset(grid, column, SHELL_JUSTIFY_LEFT) +
                         (grid->columns[column].width - width) / 2;
    const int32_t top = grid->y + ShellGrid_GetRowOffset(grid, row) + (kShellGridRowHeight - height) / 2;
    Shell_DrawWholeTexture(left, top, left + width, top + height, kOpaqueWhite, texture);
}

void ShellGrid_DrawCellBar(ShellGrid* grid, int32_t row, int32_t column, int32_t length, int32_t height,
                           float fraction)
{
    if (!CellVisible(grid, row, column))
        return;
    // A fraction outside 0..1 would run the fill past the frame.
    fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    const int32_t left = grid->x + ShellGrid_GetColumnOffset(grid, column, SHELL_JUSTIFY_LEFT) + kBarIndent;
    const int32_t top = grid->y + ShellGrid_GetRowOffset(grid, row) + (kShellGridRowHeight - height) / 2 + 2;
    Shell_DrawPixelRect(left - 2, top - 2, left + length + 2, top + height + 2, kBarFrameColour);
    Shell_DrawPixelRect(left, top, left + length, top + height, kBarEmptyColour);
    Shell_DrawPixelRect(left, top, left + int32_t(float(length) * fraction), top + height, kBarFullColour);
}

void ShellGrid_DrawCellController(ShellGrid* grid, int32_t row, int32_t column, int32_t colorIndex)
{
    if (!CellVisible(grid, row, column))
        return;
    const char* group = Shell_GetAssetGroupName(Shell_IsInGame() ? SHELL_ASSETS_GAME : SHELL_ASSETS_SHELL);
    auto* texture = static_cast<ZkTexture*>(ZkRes_FindItem(group, ZkRes_FourCC("TXTR"), "controller"));
    // The colours are the texture's first row: an index past it has none.
    if (!texture || colorIndex < 0 || colorIndex >= int32_t(texture->width))
        return;
    const uint32_t color = (ZkTexture_GetPixel(texture, colorIndex, 0, 0, 0) & 0x00ffffffu) | 0x80000000u;
    const int32_t w = texture->width / 4, h = texture->height / 4;
    const int32_t left = grid->x + ShellGrid_GetColumnOffset(grid, column, SHELL_JUSTIFY_LEFT) +
                         (grid->columns[column].width - w) / 2;
    const int32_t top = grid->y + ShellGrid_GetRowOffset(grid, row) + (kShellGridRowHeight - h) / 2;
    Shell_DrawWholeTexture(left, top, left + w, top + h, color, texture);
}

void ShellGrid_GetCellRect(const ShellGrid* grid, int32_t column, int32_t row, float topLeft[3],
                           float bottomRight[3])
{
    const int32_t left = grid->x + ShellGrid_GetColumnOffset(grid, column, SHELL_JUSTIFY_LEFT);
    const int32_t top = grid->y + ShellGrid_GetRowOffset(grid, row) + 4;
    topLeft[0] = float(left);
    topLeft[1] = float(top);
    topLeft[2] = 0.0f;
    bottomRight[0] = float(left + Width(grid, column));
    bottomRight[1] = float(top + grid->rowHeight - 5);
    bottomRight[2] = 0.0f;
}

void ShellGrid_DrawCellFill(ShellGrid* grid, int32_t column, int32_t row, float fraction)
{
    if (!CellVisible(grid, row, column))
        return;
    float tl[3], br[3];
    ShellGrid_GetCellRect(grid, column, row, tl, br);
    Shell_DrawMeter(tl, br, fraction);
}

int32_t ShellGrid_GetColumnDefWidth(const ShellGridColumnDef* defs, int32_t i) { return defs[i].width; }
int32_t ShellGrid_GetColumnDefJustify(const ShellGridColumnDef* defs, int32_t i) { return defs[i].justification; }
uint32_t ShellGrid_GetColumnDefColor(const ShellGridColumnDef* defs, int32_t i) { return defs[i].color; }
int32_t ShellGrid_IsColumnDefUsed(const ShellGridColumnDef* defs, int32_t i) { return defs[i].id >= 0; }
int32_t ShellGrid_GetColumnDefId(const ShellGridColumnDef* defs, int32_t i)
{
    return defs[i].id >= 0 ? defs[i].id : 0;
}
int32_t ShellGrid_ColumnDefHasOptions(const ShellGridColumnDef* defs, int32_t i)
{
    return defs[i].optionMasks != nullptr;
}

uint32_t ShellGrid_GetColumnDefsMask(const ShellGridColumnDef* defs, int32_t count)
{
    uint32_t mask = 0;
    for (int32_t i = 0; i < count; ++i)
        if (defs[i].optionMasks)
            mask |= defs[i].mask;
    return mask;
}

uint32_t ShellGrid_GetColumnDefsOptionMask(const ShellGridColumnDef* defs, const ShellGrid* grid, int32_t count)
{
    uint32_t mask = 0;
    for (int32_t i = 0; i < count && i < kShellGridMaxColumns; ++i)
        if (defs[i].optionMasks && grid->columns[i].option >= 0)
            mask |= defs[i].optionMasks[grid->columns[i].option];
    return mask;
}
