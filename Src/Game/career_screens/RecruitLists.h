// What the recruit list (100) and the scouting list (99) share: a grid over
// the prospect class with a cached selection and the one-shot settings other
// screens leave for the next became-top, and the re-sort and re-filter steps
// both lists run on their input.
#pragma once

#include <cstdint>

struct Prospect;
struct ShellGrid;
struct ShellGridColumnDef;
struct ShellObject;
struct ShellScreen;

// Nothing pending.
constexpr int kRecruitListNone = -1;

struct RecruitListView {
    ShellScreen* screen;
    const ShellGridColumnDef* columns;
    int32_t columnCount;
    int32_t regionColumn;
    ShellGrid* grid;
    Prospect* selected;
    int32_t pendingColumn;
    int32_t pendingRegion;
    int32_t pendingStatus;    // the recruit list only
};

// The layer "grid1" of the view's screen, initialised and active with the
// view's widths, justification and colours; null (logged) without one.
ShellGrid* RecruitList_SetUpGrid(RecruitListView* view, void (*cell)(ShellGrid*, int32_t, int32_t),
                                 const char* const* headers);
void RecruitList_Refresh(RecruitListView* view);
Prospect* RecruitList_Step(RecruitListView* view, int down);
int RecruitList_HasRows(const RecruitListView* view);
int RecruitList_ColumnHasOptions(const RecruitListView* view, int column);
int RecruitList_ColumnSorts(const RecruitListView* view, int column);
// The region state from the region column's option, then a sort by the
// column (when it has a key), then the filter; the rows the filter left.
int RecruitList_SortAndFilter(RecruitListView* view, int column);
// The region state, a sort by region when the column is the region column,
// then the filter: an option column's change.
int RecruitList_Refilter(RecruitListView* view, int column);
// The pending region and column as the became-top applies them.
void RecruitList_ApplyPending(RecruitListView* view);
// Left or right, L1 or R1, and (when `stick`) the right stick: the re-sorts
// and re-filters every list runs after the grid moved; 1 when one ran.
int RecruitList_HandleGridInput(RecruitListView* view, int32_t controller, int stick);
// The region column's option; with a current column also the region state,
// a sort by region when that column is current, and the filter: its rows.
int RecruitList_SetRegion(RecruitListView* view, int option);
// A cell of the listed prospect in that row, as the list formats it; the
// PLAYERS cell fitted to its column with the grid's cell font.
void RecruitList_DrawCell(ShellGrid* grid, int32_t row, int32_t column,
                          int (*format)(char* out, int size, uint32_t* colour, const Prospect* prospect, int column));
// SELECT on a list: swap it for the map at once.
void RecruitList_SwapForMap(ShellObject* shell);
