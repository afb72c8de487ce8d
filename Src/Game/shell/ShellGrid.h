// The grid: the table and menu widget most screens are built on. It knows
// counts, widths, the cursor, the visible window and per-column option
// lists, and asks its screen to draw each visible cell.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

struct ShellScreen;
struct ZkTexture;

// Row height of every grid; the gap after every column.
constexpr int32_t kShellGridRowHeight = 21;
constexpr int32_t kShellGridColumnGap = 3;

// Defaults: inactive, visible, any controller, row and column select,
// scroll bars shown, no headers, no rows or columns, the cursor home, all
// columns plain, automatic and centred. Keeps the rectangle, fonts, scroll
// bars, text bar, callback and lock.
void ShellGrid_Init(ShellGrid* grid);

// The grid of the screen's layer `name`: null when there is no such layer;
// null, with "<module> warning: Custom layer '<name>' has no grid object"
// logged and *noGrid set (when given), when the layer has no grid.
ShellGrid* ShellGrid_FindOnLayer(ShellScreen* screen, const char* name, const char* module, bool* noGrid = nullptr);
void ShellGrid_Refresh(ShellGrid* grid);

void ShellGrid_SetActive(ShellGrid* grid, int32_t flag);
void ShellGrid_SetVisible(ShellGrid* grid, int32_t flag);
void ShellGrid_SetController(ShellGrid* grid, int32_t controller);
void ShellGrid_SetRowSelect(ShellGrid* grid, int32_t flag);
void ShellGrid_SetColumnSelect(ShellGrid* grid, int32_t flag);
void ShellGrid_SetCellSelect(ShellGrid* grid, int32_t flag);
void ShellGrid_ShowScrollBars(ShellGrid* grid, int32_t flag);
void ShellGrid_SetLocked(ShellGrid* grid, int32_t flag);
void ShellGrid_SetCellCallBack(ShellGrid* grid, ShellGridCellFn callback);
void ShellGrid_SetTextBar(ShellGrid* grid, ShellTextBar* bar);
void ShellGrid_SetColumnHeaders(ShellGrid* grid, const char* const* headers);
// Counts reset the cursor and the view; columns are held to 0..32.
void ShellGrid_SetNumRows(ShellGrid* grid, int32_t count);
void ShellGrid_SetNumColumns(ShellGrid* grid, int32_t count);
// Column setters ignore a column outside 0..31.
void ShellGrid_SetColumnWidth(ShellGrid* grid, int32_t column, int32_t width);
void ShellGrid_SetColumnJustify(ShellGrid* grid, int32_t column, int32_t justification);
void ShellGrid_SetColumnColor(ShellGrid* grid, int32_t column, uint32_t color);
void ShellGrid_SetColumnOptions(ShellGrid* grid, int32_t column, const char* const* options);
void ShellGrid_SetColumnOption(ShellGrid* grid, int32_t column, int32_t index);
void ShellGrid_ResetCursor(ShellGrid* grid);

void ShellGrid_SetCurrentRow(ShellGrid* grid, int32_t row);
void ShellGrid_SetCurrentColumn(ShellGrid* grid, int32_t column);
void ShellGrid_MoveUp(ShellGrid* grid);
void ShellGrid_MoveDown(ShellGrid* grid);
void ShellGrid_MoveLeft(ShellGrid* grid);
void ShellGrid_MoveRight(ShellGrid* grid);
void ShellGrid_PrevColumnOption(ShellGrid* grid);
void ShellGrid_NextColumnOption(ShellGrid* grid);
void ShellGrid_ScrollToEnd(ShellGrid* grid);

// -1 without rows (columns).
int32_t ShellGrid_GetCurrentRow(const ShellGrid* grid);
int32_t ShellGrid_GetCurrentColumn(const ShellGrid* grid);
int32_t ShellGrid_GetNumRows(const ShellGrid* grid);
int32_t ShellGrid_GetNumColumns(const ShellGrid* grid);
int32_t ShellGrid_GetColumnWidth(const ShellGrid* grid, int32_t column);
int32_t ShellGrid_GetColumnOption(const ShellGrid* grid, int32_t column);
int32_t ShellGrid_GetRowHeight(const ShellGrid* grid);
int32_t ShellGrid_GetHeaderHeight(const ShellGrid* grid);
int32_t ShellGrid_GetVisibleRows(const ShellGrid* grid);
int32_t ShellGrid_GetVisibleColumns(const ShellGrid* grid);
int32_t ShellGrid_GetRowOffset(const ShellGrid* grid, int32_t row);
int32_t ShellGrid_GetColumnOffset(const ShellGrid* grid, int32_t column, int32_t justification);
int32_t ShellGrid_IsRowVisible(const ShellGrid* grid, int32_t row);
int32_t ShellGrid_IsColumnVisible(const ShellGrid* grid, int32_t column);
int32_t ShellGrid_HasHeaders(const ShellGrid* grid);
// -1 asks about any of the grid's columns.
int32_t ShellGrid_HasColumnOptions(const ShellGrid* grid, int32_t column);
int32_t ShellGrid_GetMaxFirstColumn(const ShellGrid* grid);
int32_t ShellGrid_IsActive(const ShellGrid* grid);

// Cell drawing from a cell callback; nothing for a cell out of view.
void ShellGrid_DrawCellText(ShellGrid* grid, int32_t row, int32_t column, const char* text, uint32_t color);
void ShellGrid_DrawCellTexture(ShellGrid* grid, int32_t row, int32_t column, ZkTexture* texture, int32_t width,
                               int32_t height);
void ShellGrid_DrawCellBar(ShellGrid* grid, int32_t row, int32_t column, int32_t length, int32_t height,
                           float fraction);
void ShellGrid_DrawCellController(ShellGrid* grid, int32_t row, int32_t column, int32_t colorIndex);
void ShellGrid_GetCellRect(const ShellGrid* grid, int32_t column, int32_t row, float topLeft[3],
                           float bottomRight[3]);
void ShellGrid_DrawCellFill(ShellGrid* grid, int32_t column, int32_t row, float fraction);

// Column-definition tables.
int32_t ShellGrid_GetColumnDefWidth(const ShellGridColumnDef* defs, int32_t i);
int32_t ShellGrid_GetColumnDefJustify(const ShellGridColumnDef* defs, int32_t i);
uint32_t ShellGrid_GetColumnDefColor(const ShellGridColumnDef* defs, int32_t i);
int32_t ShellGrid_IsColumnDefUsed(const ShellGridColumnDef* defs, int32_t i);
int32_t ShellGrid_GetColumnDefId(const ShellGridColumnDef* defs, int32_t i);
int32_t ShellGrid_ColumnDefHasOptions(const ShellGridColumnDef* defs, int32_t i);
uint32_t ShellGrid_GetColumnDefsMask(const ShellGridColumnDef* defs, int32_t count);
uint32_t ShellGrid_GetColumnDefsOptionMask(const ShellGridColumnDef* defs, const ShellGrid* grid, int32_t count);
