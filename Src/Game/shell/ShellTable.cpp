/*
 * Lays out, scrolls, sorts and draws a table whose cells measure and paint themselves through
 * callbacks. Init allocates the cells in one block plus an array of row pointers; lookups go
 * through those pointers, so sorting only rearranges them. After the cells are filled in, Layout
 * must run to store column widths and row heights, which the drawing and fitting code reads. Draw
 * first finds out without painting what fits and which scroll bars are needed, then moves the
 * first visible row and column to keep the selection in view, and paints last.
 */
#include "Game/shell/ShellTable.h"

#include <utility>

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/StatTable.h"

namespace {

constexpr float kScrollBarRoom = 25.0f;
// A scrolled row may reach past the bottom by less than this and still be placed; fixed rows get
// no such allowance.
constexpr float kScrolledRowOverhang = 4.0f;
constexpr uint32_t kGreyText = 0x80606060u;
constexpr uint32_t kPlainText = 0x80d4d4d4u;
constexpr uint32_t kSelectedText = 0x8055aabdu;

ZkFont* FindFont(const char* name) { return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), name)); }

template <typename T> void FreeArray(T*& p)
{
    // Clearing the pointer keeps a second ShellTable_Free from releasing the block again.
    ShellTable_FreeBlock(p);
    p = nullptr;
}

float TextWidth(ZkFont* font, const ZkWChar* text) { return ShellTable_TextWidth(font, text); }
void SetCurrent(ShellTable* t, int row, int column) { ShellTable_SetCurrent(t, row, column); }

// The columns as they are walked for drawing: the fixed ones, then the
// scrolled ones from the first visible; answers -1 past the end.
int WalkColumn(const ShellTable* t, int i)
{
    // Step i is a place on the screen, the answer a column of the table; firstColumn counts from
    // the table's own column 0. With 6 columns, 1 fixed and firstColumn 2, steps 0, 1, 2 give
    // columns 0, 2, 3, and step 5 gives -1.
    const int fixed = t->fixedColumns < t->columns ? t->fixedColumns : t->columns;
    if (i < fixed)
        return i;
    const int c = t->firstColumn + (i - fixed);
    return c < t->columns ? c : -1;
}

void Select(int* value, int to)
{
    // A selection held at an end does not change and so makes no sound.
    if (*value == to)
        return;
    *value = to;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
}

// Headers at y: nothing without them, 25 and nothing drawn below the
// table; otherwise the header texts up to rightLimit and the band.
float ShellTable_DrawHeaders(ShellTable* t, float left, float right, float rightLimit, float y, int draw)
{
    // Measuring and drawing share this code, so the height reserved for the headers is the height
    // they later use.
    if (!t->showHeaders)
        return 0.0f;
    if (y >= t->innerRect[TABLE_BOTTOM] || !draw)
        return kShellTableLine;
    float x = t->innerRect[TABLE_LEFT];
    for (int i = 0;; ++i) {
        const int c = WalkColumn(t, i);
        if (c < 0)
            break;
        const float w = ShellTable_GetColumnWidth(t, c);
        // A column that does not fit whole ends the row. DrawCells stops by the same test, which
        // keeps headers and cells in step.
        if (x + w > rightLimit)
            break;
        const ZkWChar* header = t->columnHeaders ? t->columnHeaders[c] : nullptr;
        if (header) {
            uint32_t colour = kPlainText;
            if (!t->active)
                colour = kGreyText;
            else if (t->columnSelect && c == t->selectedColumn)
                colour = kSelectedText;
            ZkTextState state;
            ZkText_Init(&state);
            ZkText_SetVerticalAlign(&state, 0);
            ZkText_SetFont(&state, t->cellFont);
            ZkText_SetShadowMode(&state, 1);
            ZkText_SetJustify(&state, kZkJustifyLeft);
            ZkText_SetColor(&state, colour);
            ZkText_SetPosition(&state, x, y, 1.0f);
            ZkText_DrawW(&state, header);
        }
        x += w;
    }
    // The band runs from left to right, the outer edges in Draw, even where the texts stop earlier
    // at rightLimit.
    Menu_DrawListHeaderBand(left, right, y, kShellTableLine, 3.0f);
    return kShellTableLine;
}

// Answers how many 25-unit lines were stepped over to reach the selected row, or -1 when no row is
// highlighted; Draw hands the number on to the row bands.
int ShellTable_DrawRowHighlight(ShellTable* t, float y)
{
    if (!t->active || !t->rowSelect || t->selectedRow >= t->rows)
        return -1;
    int lines = 0;
    const int count = t->selectedRow - t->fixedRows - t->firstRow;
    for (int i = 0; i < count; ++i) {
        const int r = t->firstRow + i;
        // A started line counts as a whole one: a row 30 high takes two passes, 30 and then 5, and
        // moves y by 50.
        for (float h = ShellTable_GetRowHeight(t, r); h > 0.0f; h -= kShellTableLine) {
            ++lines;
            y += kShellTableLine;
        }
    }
    if (y < t->innerRect[TABLE_BOTTOM])
        Menu_DrawListRowHighlight(t->outerRect[TABLE_LEFT], t->outerRect[TABLE_RIGHT], y,
                                  ShellTable_GetRowHeight(t, t->selectedRow), 3.0f);
    return lines;
}

// Draw passes the top of the headers as y, so the highlight takes in the header as well as the
// cells. A selected column that is scrolled out of view gets none.
void ShellTable_DrawColumnHighlight(ShellTable* t, float y)
{
    if (!t->columnSelect)
        return;
    float x = t->innerRect[TABLE_LEFT];
    for (int i = 0;; ++i) {
        const int c = WalkColumn(t, i);
        if (c < 0 || x >= t->innerRect[TABLE_RIGHT])
            return;
        if (c == t->selectedColumn) {
            Menu_DrawListColumnHighlight(x - 3.0f, x + ShellTable_GetColumnWidth(t, c), y + 2.0f,
                                         t->innerRect[TABLE_BOTTOM], 3.0f);
            return;
        }
        x += ShellTable_GetColumnWidth(t, c);
    }
}

void ShellTable_DrawCells(ShellTable* t, float left, float top, float right, float bottom)
{
    float x = left;
    for (int i = 0;; ++i) {
        const int c = WalkColumn(t, i);
        if (c < 0)
            return;
        // Columns are drawn whole or not at all, by the same test as in CountFittingColumns.
        const float w = ShellTable_GetColumnWidth(t, c);
        if (x + w > right)
            return;
        ShellTable_DrawColumn(t, c, 1, x, top, bottom);
        x += w;
    }
}

// The cell's own function goes before its definition's; null means the cell cannot be compared.
ShellTableCompareFn CompareFnOf(const ShellTableCell* c)
{
    return c->compareFn ? c->compareFn : c->definition ? c->definition->compare : nullptr;
}

// Two rows compare through their cells in the column: the cells' own
// function, else their definitions'; never swapped when the two differ.
// Ascending swaps when b sorts before a, descending when it does not (so
// equal values move past each other).
bool RowsSwap(ShellTable* t, ShellTableCell* rowA, ShellTableCell* rowB, int column, int descending)
{
    ShellTableCell* a = &rowA[column];
    ShellTableCell* b = &rowB[column];
    const ShellTableCompareFn fa = CompareFnOf(a);
    // A function made for one kind of value must not be handed the other kind, so such a pair
    // keeps its order.
    if (!fa || fa != CompareFnOf(b))
        return false;
    const int before = fa(t, a, b);
    return descending ? before == 0 : before != 0;
}

} // namespace

void* ShellTable_AllocBlock(size_t bytes)
{
    // The heap takes a 32-bit size; a larger request would be cut short by the cast, so it is
    // refused. Zero bytes give null too.
    if (bytes == 0 || bytes > 0xFFFFFFFFu)
        return nullptr;
    void* p = ZkHeap_Alloc(ZkLib_GetMainHeap(), uint32_t(bytes));
    // Callers get zeroed memory, so pointers and counts inside start out empty.
    if (p)
        std::memset(p, 0, bytes);
    return p;
}

void ShellTable_FreeBlock(const void* block)
{
    if (block)
        ZkHeap_Free(const_cast<void*>(block));
}

float ShellTable_TextWidth(ZkFont* font, const ZkWChar* text)
{
    // A missing font or text measures 0, so a column without a header text is not widened by it.
    return font && text ? float(ZkFont_GetStringWidth(font, reinterpret_cast<const uint16_t*>(text))) : 0.0f;
}

// Notes which cell is being measured or drawn. The measuring callbacks get only the table and the
// cell, and learn their row and column from here.
void ShellTable_SetCurrent(ShellTable* t, int row, int column)
{
    t->currentRow = row;
    t->currentColumn = column;
}

int ShellTable_Init(ShellTable* table, int rows, int columns)
{
    // Whatever the table pointed to is forgotten, so a table in use must go through
    // ShellTable_Free first.
    std::memset(table, 0, sizeof *table);
    table->rowSelect = 1;
    table->columnSelect = 1;
    table->active = 1;
    // -1 stands for not sorted by a column.
    table->sortColumn = -1;
    table->listTitle.font = table->pageTitle.font = table->subPageTitle.font = FindFont("menunormalitalic");
    table->headerFont = FindFont("menunormalitalic");
    table->cellFont = FindFont("menunormal");
    if (rows < 0 || columns < 0)
        return 0;
    // An empty table is valid: it has no cells, and Draw shows just its title block.
    if (rows == 0 || columns == 0)
        return 1;
    table->cells = ShellTable_AllocArray<ShellTableCell>(rows * columns);
    if (!table->cells)
        return 0;
    table->rowCells = ShellTable_AllocArray<ShellTableCell*>(rows);
    if (!table->rowCells)
        return 0;
    // The counts are set only once both blocks exist. After a failed allocation they are still 0,
    // so ShellTable_Free walks no cells and simply releases what was obtained.
    table->rows = rows;
    table->columns = columns;
    // Rows start in storage order: with 4 columns, row 2 points at cell 8.
    for (int r = 0; r < rows; ++r)
        table->rowCells[r] = &table->cells[r * columns];
    return 1;
}

void ShellTable_Free(ShellTable* table)
{
    // The cells' own buffers go first, while the block and the counts that lead to them are still
    // there. The walk uses the block itself, so the sorted order does not matter.
    if (table->cells)
        for (int i = 0; i < table->rows * table->columns; ++i)
            FreeArray(table->cells[i].ownedBuffer);
    // The arrays belong to the table and are released; the texts that the title and header arrays
    // point to are not.
    FreeArray(table->columnTitles);
    FreeArray(table->columnHeaders);
    FreeArray(table->columnValues);
    FreeArray(table->rowValues);
    FreeArray(table->rowCells);
    FreeArray(table->cells);
    table->rows = table->columns = 0;
    table->selectedColumn = table->selectedRow = 0;
}

// Mind the order of the arguments: left, right, top, bottom. The inner rectangle is reset to the
// outer one, which undoes an earlier centring until Layout runs again.
void ShellTable_SetRect(ShellTable* table, float left, float right, float top, float bottom)
{
    table->outerRect[TABLE_LEFT] = left;
    table->outerRect[TABLE_TOP] = top;
    table->outerRect[TABLE_RIGHT] = right;
    table->outerRect[TABLE_BOTTOM] = bottom;
    std::memcpy(table->innerRect, table->outerRect, sizeof table->innerRect);
}

void ShellTable_SetActive(ShellTable* table, int flag) { table->active = flag; }
void ShellTable_SetRowSelect(ShellTable* table, int flag) { table->rowSelect = flag; }
void ShellTable_SetColumnSelect(ShellTable* table, int flag) { table->columnSelect = flag; }
int ShellTable_GetSelectedRow(const ShellTable* table) { return table->selectedRow; }

ShellTableCell* ShellTable_GetCell(ShellTable* table, int row, int column)
{
    // The row is the position as shown after sorting, not the place in the cell block, so a
    // pointer got earlier may belong to another row number after SortRows.
    if (!table || !table->rowCells || row < 0 || row >= table->rows || column < 0 || column >= table->columns)
        return nullptr;
    return &table->rowCells[row][column];
}

void ShellTableCell_SetWidthFn(ShellTableCell* cell, ShellTableMeasureFn fn) { cell->widthFn = fn; }
void ShellTableCell_SetHeightFn(ShellTableCell* cell, ShellTableMeasureFn fn) { cell->heightFn = fn; }
void ShellTableCell_SetDrawFn(ShellTableCell* cell, ShellTableDrawFn fn) { cell->drawFn = fn; }
void ShellTableCell_SetUserData(ShellTableCell* cell, void* data) { cell->userData = data; }
void ShellTableCell_SetFont(ShellTableCell* cell, ZkFont* font) { cell->font = font; }
float ShellTableCell_GetWidth(const ShellTableCell* cell) { return cell->width; }

void ShellTable_SelectPrevRow(ShellTable* t)
{
    // Fixed rows cannot be chosen, and the selection stops at the first row after them. With 1
    // fixed row, a selection at 0 or 1 ends at 1. A table with nothing but fixed rows is left
    // alone.
    if (t->fixedRows < t->rows)
        Select(&t->selectedRow, t->selectedRow > t->fixedRows ? t->selectedRow - 1 : t->fixedRows);
}

void ShellTable_SelectNextRow(ShellTable* t)
{
    // Stops at the last row without wrapping.
    if (t->fixedRows < t->rows)
        Select(&t->selectedRow, t->selectedRow < t->rows - 1 ? t->selectedRow + 1 : t->rows - 1);
}

void ShellTable_SelectPrevColumn(ShellTable* t)
{
    Select(&t->selectedColumn, t->selectedColumn > t->fixedColumns ? t->selectedColumn - 1 : t->fixedColumns);
}

void ShellTable_SelectNextColumn(ShellTable* t)
{
    if (t->fixedColumns < t->columns)
        Select(&t->selectedColumn, t->selectedColumn < t->columns - 1 ? t->selectedColumn + 1 : t->columns - 1);
}

float ShellTable_GetColumnWidth(ShellTable* t, int column)
{
    float width = 0.0f;
    for (int r = 0; r < t->rows; ++r) {
        const ShellTableCell* cell = ShellTable_GetCell(t, r, column);
        if (!cell)
            continue;
        // The first fixed width found settles it, even against a wider cell or header.
        if (cell->definition && cell->definition->fixedWidth != 0.0f)
            return cell->definition->fixedWidth;
        // Cell widths are those stored by Layout; before it has run they are still 0 from Init
        // unless set elsewhere.
        width = cell->width > width ? cell->width : width;
    }
    if (t->showHeaders && t->columnHeaders && column >= 0 && column < t->columns) {
        const float h = TextWidth(t->headerFont, t->columnHeaders[column]);
        width = h > width ? h : width;
    }
    return width;
}

float ShellTable_GetRowHeight(ShellTable* t, int row)
{
    float height = 0.0f;
    for (int c = 0; c < t->columns; ++c) {
        const ShellTableCell* cell = ShellTable_GetCell(t, row, c);
        if (cell && cell->height > height)
            height = cell->height;
    }
    return height;
}

float ShellTable_GetRowPitch(ShellTable* t, int row)
{
    // The room a row takes on the screen, in whole lines of 25: the height is cut to full lines
    // and one is added, so 20 gives 25 and 30 gives 50.
    return kShellTableLine * float(int(ShellTable_GetRowHeight(t, row)) / 25) + kShellTableLine;
}

// Widths are stored for all columns before a height is asked for, so a height callback can rely on
// its cell's final width, for instance to wrap text. With centre 1 the inner rectangle is then
// narrowed around the columns.
void ShellTable_Layout(ShellTable* t, int centre)
{
    for (int c = 0; c < t->columns; ++c) {
        float width = 0.0f;
        for (int r = 0; r < t->rows; ++r) {
            ShellTableCell* cell = ShellTable_GetCell(t, r, c);
            // Set before the callback, which may read the current row and column from the table.
            SetCurrent(t, r, c);
            const float w = cell->widthFn ? cell->widthFn(t, cell) : 0.0f;
            width = w > width ? w : width;
        }
        if (t->showHeaders && t->columnHeaders) {
            const float h = TextWidth(t->headerFont, t->columnHeaders[c]);
            width = h > width ? h : width;
        }
        // The whole column gets the widest cell's width, or the header's if that is wider.
        for (int r = 0; r < t->rows; ++r)
            ShellTable_GetCell(t, r, c)->width = width;
    }
    for (int r = 0; r < t->rows; ++r) {
        float height = 0.0f;
        for (int c = 0; c < t->columns; ++c) {
            ShellTableCell* cell = ShellTable_GetCell(t, r, c);
            SetCurrent(t, r, c);
            const float h = cell->heightFn ? cell->heightFn(t, cell) : 0.0f;
            height = h > height ? h : height;
        }
        for (int c = 0; c < t->columns; ++c)
            ShellTable_GetCell(t, r, c)->height = height;
    }
    // Starting again from the outer rectangle keeps repeated layouts from narrowing the table
    // further each time.
    std::memcpy(t->innerRect, t->outerRect, sizeof t->innerRect);
    if (centre != 1)
        return;
    float sum = 0.0f;
    // Summed through GetColumnWidth rather than from the measured values, so that fixed widths
    // count.
    for (int c = 0; c < t->columns; ++c)
        sum += ShellTable_GetColumnWidth(t, c);
    const float room = t->innerRect[TABLE_RIGHT] - t->innerRect[TABLE_LEFT];
    // The spare room is split evenly: 400 wide with 300 of columns moves each side in by 50.
    // Columns wider than the room leave the rectangle whole, and Draw scrolls them.
    if (sum < room) {
        t->innerRect[TABLE_LEFT] += (room - sum) / 2.0f;
        t->innerRect[TABLE_RIGHT] -= (room - sum) / 2.0f;
    }
}

// Walks one column downwards, fixed rows first, then those from firstRow. With draw 0 nothing is
// painted and the walk just counts. The answer covers the scrolled rows alone.
int ShellTable_DrawColumn(ShellTable* t, int column, int draw, float x, float y, float bottom)
{
    int placed = 0;
    const auto place = [&](int r) {
        // y is shared by both loops below, so the scrolled rows carry on where the fixed ones
        // ended.
        const float pitch = ShellTable_GetRowPitch(t, r);
        ShellTableCell* cell = ShellTable_GetCell(t, r, column);
        if (draw && cell) {
            SetCurrent(t, r, column);
            // A cell is highlighted when its row or its column is the selected one; the cell
            // cursor further down needs both to match.
            const int highlighted = (t->rowSelect && r == t->selectedRow) || (t->columnSelect && column == t->selectedColumn);
            if (cell->drawFn)
                cell->drawFn(t, cell, t->active, highlighted, r, column, x, y);
            if (t->cellCursor && r == t->selectedRow && column == t->selectedColumn)
                Menu_DrawBevelBox(0, 0x40000000u, 0x40000000u, x - 3.0f, y - 3.0f, 1.9f,
                                  ShellTable_GetColumnWidth(t, column), ShellTable_GetRowHeight(t, r));
        }
        y += pitch;
    };
    for (int r = 0; r < t->fixedRows && r < t->rows; ++r) {
        if (!(y + ShellTable_GetRowPitch(t, r) < bottom))
            break;
        place(r);
    }
    for (int r = t->firstRow; r < t->rows; ++r) {
        // With bottom 100 and a pitch of 25, a scrolled row at y 75 is placed, as 96 is below 100;
        // one at 79 is not.
        if (!(y + ShellTable_GetRowPitch(t, r) - kScrolledRowOverhang < bottom))
            break;
        place(r);
        ++placed;
    }
    return placed;
}

// Fixed and scrolled columns are counted together, starting from the current firstColumn.
int ShellTable_CountFittingColumns(ShellTable* t, float left, float right)
{
    int n = 0;
    float x = left;
    for (int i = 0;; ++i) {
        const int c = WalkColumn(t, i);
        if (c < 0)
            break;
        const float w = ShellTable_GetColumnWidth(t, c);
        if (x + w > right)
            break;
        x += w;
        ++n;
    }
    return n;
}

void ShellTable_KeepSelectionVisible(ShellTable* t)
{
    // Scrolls no further than needed. With 1 fixed column, 4 visible and first 2, the scrolled
    // part shows columns 2 to 4; selecting 5 sets first to 5 - 3 + 1 = 3. When nothing fits, the
    // selected one becomes the first.
    const auto keep = [](int selected, int* first, int visible, int fixed) {
        if (selected < *first)
            *first = selected;
        else if (selected >= *first + visible - fixed)
            *first = visible ? selected - (visible - fixed) + 1 : selected;
    };
    if (t->rowSelect)
        keep(t->selectedRow, &t->firstRow, t->visibleRows, t->fixedRows);
    if (t->columnSelect)
        keep(t->selectedColumn, &t->firstColumn, t->visibleColumns, t->fixedColumns);
}

void ShellTable_Draw(ShellTable* t)
{
    // The inner edges, narrowed by centring, place headers and cells; the outer ones place frame,
    // bands and scroll bars.
    float L = t->innerRect[TABLE_LEFT], T = t->innerRect[TABLE_TOP];
    float R = t->innerRect[TABLE_RIGHT], B = t->innerRect[TABLE_BOTTOM];
    const float oL = t->outerRect[TABLE_LEFT], oT = t->outerRect[TABLE_TOP];
    const float oR = t->outerRect[TABLE_RIGHT], oB = t->outerRect[TABLE_BOTTOM];
    auto* arrows = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "yellowarrows"));
    const ZkWChar* columnTitle = nullptr;
    if (t->showColumnTitle && t->selectedColumn < t->columns && t->columnTitles)
        columnTitle = t->columnTitles[t->selectedColumn];
    // The title block's height comes back from the frame and pushes the content down.
    T += Menu_DrawListFrame(t->active, arrows, t->listTitle.text, t->pageTitle.text, t->subPageTitle.text,
                            t->subPageCount, columnTitle, oL, oR, oT, oB, 1.0f, 3.0f);
    if (!t->cells)
        return;   // an empty table shows only its title block
    // A measuring pass: the headers are painted later, once the right edge is known.
    const float h = ShellTable_DrawHeaders(t, L, R, R, T, 0);
    T += h;
    bool vertical = false, horizontal = false;
    int rowsFit = ShellTable_DrawColumn(t, 0, 0, L, T, B);
    // Rows above firstRow are not counted, so a table that is scrolled down keeps its vertical
    // bar.
    if (rowsFit < t->rows) {
        vertical = true;
        // A centred table may already leave the bar's 25 units free. With the outer right at 600,
        // a right edge of 560 stays and one of 600 becomes 575.
        R = R < oR - kScrollBarRoom ? R : oR - kScrollBarRoom;
    }
    int columnsFit = ShellTable_CountFittingColumns(t, L, R);
    if (columnsFit < t->columns) {
        horizontal = true;
        B -= kScrollBarRoom;
        rowsFit = ShellTable_DrawColumn(t, 0, 0, L, T, B);
        // The bars depend on each other: the horizontal one takes height, which can push out rows
        // that fitted before. The vertical bar then needed takes width, so the columns are counted
        // once more.
        if (!vertical) {
            rowsFit = ShellTable_DrawColumn(t, 0, 0, L, T, B);
            if (rowsFit < t->rows) {
                R -= kScrollBarRoom;
                vertical = true;
                columnsFit = ShellTable_CountFittingColumns(t, L, R);
            }
        }
    }
    // Both counts must be stored before KeepSelectionVisible reads them, and that must run before
    // the painting below, which starts from firstRow and firstColumn.
    t->visibleRows = rowsFit;
    t->visibleColumns = columnsFit;
    ShellTable_KeepSelectionVisible(t);
    // T already lies below the headers, so they go back up by their height.
    ShellTable_DrawHeaders(t, oL, oR, R, T - h, 1);
    const int lines = ShellTable_DrawRowHighlight(t, T);
    Menu_DrawListRowBands(t->active, t->fixedRows, lines, 21.0f, 4.0f, oL, oR, T, B, 5.0f);
    ShellTable_DrawColumnHighlight(t, T - h);
    if (vertical)
        Menu_DrawVScrollBar(oR - kScrollBarRoom, T - h, 5.0f, 21.0f, oB - (T - h) - 10.0f, 0, t->rows, t->firstRow,
                            t->firstRow + t->visibleRows);
    if (horizontal)
        Menu_DrawHScrollBar(oL, oB - kScrollBarRoom, 5.0f, oR - oL - 10.0f, 21.0f, t->fixedColumns,
                            t->columns - t->fixedColumns, t->firstColumn,
                            t->firstColumn + t->visibleColumns - 2 * t->fixedColumns);
    ShellTable_DrawCells(t, L, T, R, B);
}

void ShellTable_SortRows(ShellTable* t, int column, int descending)
{
    // A Shell sort over the rows after the fixed ones, which stay in place. With 1 fixed row out
    // of 9, n is 8 and the gaps are 4, 2 and 1. Rows that compare equal may change their order.
    const int first = t->fixedRows;
    const int n = t->rows - first;
    if (n >= 2 && column >= 0 && column < t->columns) {
        for (int gap = n / 2; gap > 0; gap /= 2)
            for (int i = gap; i < n; ++i)
                for (int j = i; j >= gap; j -= gap) {
                    const int a = first + j - gap, b = first + j;
                    // The rows further back along this gap are already in order, so the first pair
                    // that stays ends the walk.
                    if (!RowsSwap(t, t->rowCells[a], t->rowCells[b], column, descending))
                        break;
                    // Just the row pointers change places, and the cells stay where they are. The
                    // selection is a row number and does not follow its row.
                    std::swap(t->rowCells[a], t->rowCells[b]);
                    // The values run parallel to the rows and must move with them.
                    if (t->rowValues)
                        std::swap(t->rowValues[a], t->rowValues[b]);
                }
    }
    // Noted even when there was nothing to sort, such as with fewer than two rows or a column
    // outside the table.
    t->sortColumn = column;
    t->sortDescending = descending;
}
