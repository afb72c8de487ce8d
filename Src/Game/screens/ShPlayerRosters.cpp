// The ratings editor, so far its names column and the way into the name
// edit: the home team's roster players in "grid1"; CIRCLE renames the
// player under the cursor (asking first), TRIANGLE leaves. The rating
// columns and the rating points come with the rest of the screen.
#include "Game/core/GameServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"

namespace {

constexpr int kRows = 12;
constexpr int kNameBytes = kNameEditLength + 1;
constexpr uint32_t kCellColor = 0x80d2d2d2u;
const char* const kNameHeader[] = {"NAME", nullptr};

ShellGrid* gs_names = nullptr;
TeamRecord* gs_team = nullptr;

// The roster player of the row, or null below the team's roster.
PlayerRecord* RowPlayer(int row)
{
    if (!gs_team || row < 0 || row >= kRows || row >= int(gs_team->rosterCount) || row >= kRosterMaxRoster)
        return nullptr;
    return gs_team->roster[row].Get();
}

void NameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* p = RowPlayer(row);
    if (!p)
        return;
    char first[kNameBytes];
    char last[kNameBytes];
    char text[2 * kNameBytes + 1];
    Shell_WideToStringN(p->firstName.Get(), first, kNameBytes);
    Shell_WideToStringN(p->lastName.Get(), last, kNameBytes);
    Shell_FitNameToWidth(text, int32_t(sizeof text), first, last, grid->cellFont,
                         ShellGrid_GetColumnWidth(grid, column));
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

const ShellLayerCallBackEntry kNoLayers[] = {{nullptr, nullptr}};

void RatingsEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShRatingsEditorScreen, kNoLayers);
    gs_team = Settings_GetHomeTeam();
    ShellLayer* layer = Shell_FindLayer(&g_ShRatingsEditorScreen, "grid1");
    gs_names = layer ? layer->grid : nullptr;
    if (!gs_names)
        return;
    ShellGrid_Init(gs_names);
    ShellGrid_SetActive(gs_names, 1);
    ShellGrid_SetCellCallBack(gs_names, NameCell);
    ShellGrid_SetColumnHeaders(gs_names, kNameHeader);
    ShellGrid_SetColumnSelect(gs_names, 0);
    ShellGrid_ShowScrollBars(gs_names, 0);
    ShellGrid_SetNumColumns(gs_names, 1);
    ShellGrid_SetNumRows(gs_names, kRows);
    ShellGrid_Refresh(gs_names);
}

void RatingsInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kMenuPadCircle) {
        PlayerRecord* p = RowPlayer(gs_names ? ShellGrid_GetCurrentRow(gs_names) : -1);
        if (!p)
            return;
        ShNameEdit_SetPlayer(p, 1);
        ShNameEdit_EditFirstName();
        Shell_GotoScreen(shell, SCREEN_PLAYER_NAME_EDIT);
    } else if (pressed & kMenuPadTriangle) {
        FrontEnd_SyncPlacedPlayers();
        Shell_Back(shell);
    }
}

const ShellEventEntry kRatingsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, RatingsEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RatingsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRatingsEditorScreen = {kRatingsEvents, Shell_DefaultScreenCallBack, SCREEN_RATINGS_EDITOR};
