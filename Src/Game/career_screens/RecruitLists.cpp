// The grid steps the recruit list and the scouting list share.
#include "Game/career_screens/RecruitLists.h"

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"
#include "Game/shell/ShellUtil.h"

namespace {

// The pad's own left and right (the Shell's come from the stick).
constexpr uint32_t kPadLeft = 1u << 7, kPadRight = 1u << 5;
// Size of the stack buffer in RecruitList_DrawCell, handed to both the formatter and the name
// fitting as their limit.
constexpr int kCellText = 96;
// The column whose text is rebuilt from the prospect's stored names, so that it can be shortened
// to the column's width.
constexpr int kPlayersColumn = 1;
// Pad and stick directions in one mask: any one of these bits makes RecruitList_HandleGridInput
// take its left/right branch.
constexpr uint32_t kAcross = kPadLeft | kPadRight | kShellButtonLeft | kShellButtonRight;

// Without a grid the answer is -1, which fails the range tests in RecruitList_ColumnHasOptions and
// RecruitList_ColumnSorts, so those can be asked about the result directly.
int CurrentColumn(const RecruitListView* view)
{
    return view->grid ? ShellGrid_GetCurrentColumn(view->grid) : -1;
}

// Last step of a re-sort or re-filter, and the source of the row count they return. The grid is
// passed on untested, so callers check it first.
int Filter(RecruitListView* view)
{
    return RecruitScreens_ApplyFilter(view->grid, view->columns, view->columnCount);
}

} // namespace

ShellGrid* RecruitList_SetUpGrid(RecruitListView* view, void (*cell)(ShellGrid*, int32_t, int32_t),
                                 const char* const* headers)
{
    // Stored before the null test: a failed lookup also clears an older pointer in the view, and
    // the other helpers then see that there is no grid.
    view->grid = ShellGrid_FindOnLayer(view->screen, "grid1", "ShRecruiting.c");
    ShellGrid* grid = view->grid;
    if (!grid)
        return nullptr;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, cell);
    // The text bar is optional; a screen without that layer still gets a working grid.
    if (const ShellLayer* bar = Shell_FindLayer(view->screen, "textbar"); bar && bar->textBar)
        ShellGrid_SetTextBar(grid, bar->textBar);
    ShellGrid_SetColumnHeaders(grid, headers);
    ShellGrid_SetNumColumns(grid, view->columnCount);
    for (int c = 0; c < view->columnCount; ++c) {
        ShellGrid_SetColumnWidth(grid, c, ShellGrid_GetColumnDefWidth(view->columns, c));
        ShellGrid_SetColumnJustify(grid, c, ShellGrid_GetColumnDefJustify(view->columns, c));
        ShellGrid_SetColumnColor(grid, c, ShellGrid_GetColumnDefColor(view->columns, c));
    }
    return grid;
}

// The cached selection is a lookup by the grid's current row. The sort and filter helpers below do
// not update it, so a caller that reads view->selected after them has to refresh first.
void RecruitList_Refresh(RecruitListView* view)
{
    view->selected = RecruitList_HasRows(view) ? Recruit_GetListedProspect(ShellGrid_GetCurrentRow(view->grid))
                                               : nullptr;
}

// Any nonzero `down` moves down, zero moves up. The selection is read again even without a grid,
// which makes the result null rather than a stale prospect.
Prospect* RecruitList_Step(RecruitListView* view, int down)
{
    if (view->grid) {
        if (down)
            ShellGrid_MoveDown(view->grid);
        else
            ShellGrid_MoveUp(view->grid);
    }
    RecruitList_Refresh(view);
    return view->selected;
}

int RecruitList_HasRows(const RecruitListView* view)
{
    return view->grid && ShellGrid_GetNumRows(view->grid) > 0;
}

int RecruitList_ColumnHasOptions(const RecruitListView* view, int column)
{
    // The range test must come before the index: a column of -1 stops here and never reaches the
    // array.
    return column >= 0 && column < view->columnCount && view->columns[column].optionMasks;
}

int RecruitList_ColumnSorts(const RecruitListView* view, int column)
{
    // The column's id doubles as its sort key, and zero or less means the column does not sort.
    return column >= 0 && column < view->columnCount && view->columns[column].id > 0;
}

// The filter runs last because its result is what the caller gets. A return of 0 can mean no grid
// as well as no rows left.
int RecruitList_SortAndFilter(RecruitListView* view, int column)
{
    if (!view->grid)
        return 0;
    RecruitScreens_SetRegionState(view->grid, view->regionColumn);
    RecruitScreens_SortByColumn(view->grid, view->columns, column, view->columnCount);
    return Filter(view);
}

int RecruitList_Refilter(RecruitListView* view, int column)
{
    if (!view->grid)
        return 0;
    RecruitScreens_SetRegionState(view->grid, view->regionColumn);
    // Other columns keep the present order and are just filtered again. Passing -1, as
    // RecruitList_ApplyPending does, asks for the filter without naming a column.
    if (column == view->regionColumn)
        RecruitScreens_SortByColumn(view->grid, view->columns, view->regionColumn, view->columnCount);
    return Filter(view);
}

void RecruitList_ApplyPending(RecruitListView* view)
{
    ShellGrid* grid = view->grid;
    const int column = view->pendingColumn;
    // Taken before the options are applied, to tell a plain return to the list from one where the
    // rows have to be rebuilt.
    const int changed = view->pendingRegion >= 0 || view->pendingStatus >= 0;
    // Options go in before any re-filter, since the region state is read from the region column's
    // option. With region 3 pending and no column, option 3 is set here and the last branch
    // filters by it.
    if (grid && view->pendingRegion >= 0)
        ShellGrid_SetColumnOption(grid, view->regionColumn, view->pendingRegion);
    if (grid && view->pendingStatus >= 0)
        ShellGrid_SetColumnOption(grid, kRecruitStatusColumn, view->pendingStatus);
    if (grid && column >= 0) {
        ShellGrid_ResetCursor(grid);
        ShellGrid_SetCurrentColumn(grid, column);
        // Options win over sorting: a column that has both is filtered again and is sorted only if
        // it is the region column.
        if (RecruitList_ColumnHasOptions(view, column))
            RecruitList_Refilter(view, column);
        else if (RecruitList_ColumnSorts(view, column))
            RecruitList_SortAndFilter(view, column);
    } else if (grid && changed) {
        // An option changed without a column: the rows still have to match it.
        RecruitList_Refilter(view, -1);
    }
    // Cleared even when there was no grid, so a request is used up by one call and cannot
    // resurface on a later visit.
    view->pendingColumn = view->pendingRegion = view->pendingStatus = kRecruitListNone;
}

// Runs after the grid has moved, so the current column is already the new one. The first matching
// group ends the call, and 1 means the input was taken, even if the column neither sorts nor has
// options.
int RecruitList_HandleGridInput(RecruitListView* view, int32_t controller, int stick)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const int column = CurrentColumn(view);
    if (repeat & kAcross) {
        if (RecruitList_ColumnSorts(view, column))
            RecruitList_SortAndFilter(view, column);
        return 1;
    }
    if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        if (view->grid) {
            RecruitScreens_SetRegionState(view->grid, view->regionColumn);
            if (RecruitList_ColumnHasOptions(view, column))
                RecruitList_Refilter(view, column);
        }
        return 1;
    }
    // This branch looks at fresh presses only, while the two above also react to held buttons
    // repeating.
    if ((pressed & kMenuPadRightStickAcross) && stick) {
        RecruitList_SortAndFilter(view, column);
        return 1;
    }
    return 0;
}

void RecruitList_SwapForMap(ShellObject* shell)
{
    // The list is left first, so the map takes its place instead of being stacked on top of it.
    Shell_BackNow(shell);
    Shell_GotoScreenNow(shell, SCREEN_RECRUIT_BY_STATE);
}

int RecruitList_SetRegion(RecruitListView* view, int option)
{
    ShellGrid* grid = view->grid;
    if (!grid)
        return 0;
    // The option is kept even when no column is current; the early return then skips the region
    // state and the filter, and 0 comes back.
    ShellGrid_SetColumnOption(grid, view->regionColumn, option);
    const int column = ShellGrid_GetCurrentColumn(grid);
    if (column < 0)
        return 0;
    Recruit_SetSelectedState(option);
    if (column == view->regionColumn)
        RecruitScreens_SortByColumn(grid, view->columns, view->regionColumn, view->columnCount);
    return Filter(view);
}

void RecruitList_DrawCell(ShellGrid* grid, int32_t row, int32_t column,
                          int (*format)(char* out, int size, uint32_t* colour, const Prospect* prospect, int column))
{
    const Prospect* p = Recruit_GetListedProspect(row);
    char text[kCellText];
    uint32_t colour = 0;
    // The tests run left to right, so the formatter is never called without a prospect. A zero
    // from it leaves the cell undrawn.
    if (!grid || !p || !format(text, kCellText, &colour, p, column))
        return;
    if (column == kPlayersColumn) {
        // The formatter has already run for this column too, because its colour is still needed;
        // its text is dropped here and replaced by the fitted name.
        text[0] = 0;
        Shell_FitNameToWidth(text, kCellText, p->firstName, p->lastName, grid->cellFont,
                             ShellGrid_GetColumnWidth(grid, column));
    }
    ShellGrid_DrawCellText(grid, row, column, text, colour);
}
