// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: the scroll bar, the grid and edit box, and the
// front end's shutdown.
#include "Game/shell/ShScrollBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgets.h"

// ---------------------------------------------------------------------------
// Widgets: grids and edit boxes have no pool yet, so no layer has one.

int ShellGrid_CreateForLayer(ShellLayer*) { return 0; }
int ShellEditBox_CreateForLayer(ShellLayer*) { return 0; }
void ShellGrid_SetCellFont(ShellGrid*, ZkFont*) {}
void ShellGrid_SetHeaderFont(ShellGrid*, ZkFont*) {}
void ShellEditBox_SetFont(ShellEditBox*, ZkFont*) {}
void ShellEditBox_SetColor(ShellEditBox*, uint32_t) {}
void ShellEditBox_SetScale(ShellEditBox*, float, float) {}
void ShellEditBox_SetJustify(ShellEditBox*, int) {}
void ShellGrid_HandleInput(ShellGrid*, int) {}
void ShellEditBox_HandleInput(ShellEditBox*, int) {}
void ShellGrid_Update(ShellGrid*) {}
void ShellEditBox_Update(ShellEditBox*) {}
void ShellGrid_Draw(ShellGrid*) {}
void ShellEditBox_Draw(ShellEditBox*) {}

// ---------------------------------------------------------------------------
// Scroll bar: it keeps its range and position and flashes nothing; it draws
// nothing yet.

void ShScrollBar_Init(ShScrollBar* bar) { *bar = ShScrollBar{SH_SCROLLBAR_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}; }
void ShScrollBar_SetOrientation(ShScrollBar* bar, int32_t orientation) { bar->orientation = orientation; }
void ShScrollBar_SetRange(ShScrollBar* bar, int32_t min, int32_t max)
{
    bar->min = min;
    bar->max = max;
}
void ShScrollBar_SetLength(ShScrollBar* bar, int32_t length) { bar->length = length; }
void ShScrollBar_SetPosition(ShScrollBar* bar, int32_t x, int32_t y)
{
    bar->x = x;
    bar->y = y;
}
void ShScrollBar_ScrollUp(ShScrollBar* bar)
{
    if (bar->position > bar->min)
        --bar->position;
}
void ShScrollBar_ScrollDown(ShScrollBar* bar)
{
    if (bar->position < bar->max)
        ++bar->position;
}
int32_t ShScrollBar_GetValue(const ShScrollBar* bar) { return bar->position; }
int32_t ShScrollBar_GetCount(const ShScrollBar* bar) { return bar->max - bar->min + 1; }
void ShScrollBar_Update(ShScrollBar*) {}
void ShScrollBar_Draw(ShScrollBar*) {}

// ---------------------------------------------------------------------------
// The front end's shutdown

void Shell_ShutdownHook() {}

// The grid's set-up: no grid is created yet, so none is set up or read.
void ShellGrid_Init(ShellGrid*) {}
void ShellGrid_Refresh(ShellGrid*) {}
void ShellGrid_SetActive(ShellGrid*, int32_t) {}
void ShellGrid_SetColumnSelect(ShellGrid*, int32_t) {}
void ShellGrid_ShowScrollBars(ShellGrid*, int32_t) {}
void ShellGrid_SetCellCallBack(ShellGrid*, ShellGridCellFn) {}
void ShellGrid_SetNumRows(ShellGrid*, int32_t) {}
void ShellGrid_SetNumColumns(ShellGrid*, int32_t) {}
void ShellGrid_SetColumnWidth(ShellGrid*, int32_t, int32_t) {}
void ShellGrid_SetColumnJustify(ShellGrid*, int32_t, int32_t) {}
int32_t ShellGrid_GetCurrentRow(const ShellGrid*) { return -1; }
void ShellGrid_DrawCellText(ShellGrid*, int32_t, int32_t, const char*, uint32_t) {}
