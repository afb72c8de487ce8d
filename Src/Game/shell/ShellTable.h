// The table widget of the in-game overlays: rows and columns of cells that
// measure and draw themselves through callbacks, a title block, column
// headers, a highlighted row, column or boxed cell, and scrolling with
// scroll bars when the cells do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Game/core/zkstring.h"

struct ZkFont;
struct ShellTable;
struct ShellTableCell;
struct StatTableDesc;
struct StatPageDef;
struct StatColumnDef;

// A cell's or a bound call's value: a text pointer, an integer or a float's
// bits, as the consumer expects.
typedef uintptr_t StatWord;
inline StatWord StatWord_FromFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return StatWord(bits);
}
inline float StatWord_ToFloat(StatWord w)
{
    const uint32_t bits = uint32_t(w);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
inline int32_t StatWord_ToInt(StatWord w) { return int32_t(uint32_t(w)); }

typedef float (*ShellTableMeasureFn)(ShellTable* table, ShellTableCell* cell);
typedef void (*ShellTableDrawFn)(ShellTable* table, ShellTableCell* cell, int active, int highlighted, int row,
                                 int column, float x, float y);
// Non-zero when b's value sorts before a's.
typedef int (*ShellTableCompareFn)(ShellTable* table, ShellTableCell* a, ShellTableCell* b);

struct ShellTableCell {
    void* ownedBuffer;                   // freed with the table
    const StatColumnDef* definition;
    float width;                         // the column's measured width
    float height;                        // the row's measured height
    StatWord value;
    ZkFont* font;
    float padX, padY;
    uint32_t textColour;
    ShellTableMeasureFn widthFn;
    ShellTableMeasureFn heightFn;
    ShellTableDrawFn drawFn;
    ShellTableCompareFn compareFn;
    void* userData;
};

struct ShellTableTitle {
    const ZkWChar* text;
    ZkFont* font;
};

struct ShellTable {
    int fixedRows, fixedColumns;
    ShellTableCell* cells;               // rows x columns, row after row
    ShellTableCell** rowCells;           // sorting reorders these
    StatWord* rowValues;
    StatWord* columnValues;
    const ZkWChar** columnHeaders;
    const ZkWChar** columnTitles;
    int active;
    const StatTableDesc* descriptor;
    StatPageDef* const* currentPage;
    StatWord listValueA, pageValue, listValueB;
    int showColumnTitle, showHeaders;
    int rowSelect, columnSelect, cellCursor;
    float outerRect[4];                  // left, top, right, bottom
    float innerRect[4];
    int columns, rows;
    StatWord spare;
    int subPage, subPageCount;
    int currentRow, currentColumn;
    int selectedRow, selectedColumn;
    int firstColumn, firstRow;
    int sortColumn, sortDescending;
    int visibleRows, visibleColumns;
    ShellTableTitle listTitle, pageTitle, subPageTitle;
    ZkFont* headerFont;
    ZkFont* cellFont;
};

enum ShellTableRectSide : int { TABLE_LEFT = 0, TABLE_TOP = 1, TABLE_RIGHT = 2, TABLE_BOTTOM = 3 };
constexpr float kShellTableLine = 25.0f;

int ShellTable_Init(ShellTable* table, int rows, int columns);
void ShellTable_Free(ShellTable* table);
void ShellTable_SetRect(ShellTable* table, float left, float right, float top, float bottom);
void ShellTable_SetActive(ShellTable* table, int flag);
void ShellTable_SetRowSelect(ShellTable* table, int flag);
void ShellTable_SetColumnSelect(ShellTable* table, int flag);
int ShellTable_GetSelectedRow(const ShellTable* table);
ShellTableCell* ShellTable_GetCell(ShellTable* table, int row, int column);
void ShellTableCell_SetWidthFn(ShellTableCell* cell, ShellTableMeasureFn fn);
void ShellTableCell_SetHeightFn(ShellTableCell* cell, ShellTableMeasureFn fn);
void ShellTableCell_SetDrawFn(ShellTableCell* cell, ShellTableDrawFn fn);
void ShellTableCell_SetUserData(ShellTableCell* cell, void* data);
void ShellTableCell_SetFont(ShellTableCell* cell, ZkFont* font);
float ShellTableCell_GetWidth(const ShellTableCell* cell);
void ShellTable_SelectPrevRow(ShellTable* table);
void ShellTable_SelectNextRow(ShellTable* table);
void ShellTable_SelectPrevColumn(ShellTable* table);
void ShellTable_SelectNextColumn(ShellTable* table);
void ShellTable_Layout(ShellTable* table, int centre);
void ShellTable_Draw(ShellTable* table);
void ShellTable_SortRows(ShellTable* table, int column, int descending);

// The geometry the drawing uses: a column's width (a definition's fixed
// width first), a row's largest cell height and its pitch in 25-pixel lines.
float ShellTable_GetColumnWidth(ShellTable* table, int column);
float ShellTable_GetRowHeight(ShellTable* table, int row);
float ShellTable_GetRowPitch(ShellTable* table, int row);
// Places one column's rows from y (drawing them when `draw` is set) and
// answers how many scrolled rows fit above `bottom`.
int ShellTable_DrawColumn(ShellTable* table, int column, int draw, float x, float y, float bottom);
int ShellTable_CountFittingColumns(ShellTable* table, float left, float right);
// Keeps the selected row and column inside the visible counts.
void ShellTable_KeepSelectionVisible(ShellTable* table);

// The tables' arrays: n zeroed entries from the main heap (null for none or
// when the heap is out of room), given back with ShellTable_FreeBlock.
void* ShellTable_AllocBlock(size_t bytes);
void ShellTable_FreeBlock(const void* block);
template <typename T> T* ShellTable_AllocArray(int n)
{
    return n > 0 ? static_cast<T*>(ShellTable_AllocBlock(sizeof(T) * size_t(n))) : nullptr;
}
// A wide text's width in the font; 0 without either.
float ShellTable_TextWidth(ZkFont* font, const ZkWChar* text);
// The cell that callbacks and bound calls work on.
void ShellTable_SetCurrent(ShellTable* table, int row, int column);
