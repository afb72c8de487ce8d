// The in-game team injuries page (screen 934): the injured players of both
// teams of the game, home team first, with each one's name, school and
// injury, and the vital data of the player under the cursor.
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/InGameStatsScreens.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr int kTextSize = 64;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
const int32_t kWidths[4] = {35, 130, 100, 260};
const char* const kHeaders[] = {"", "NAME", "TEAM", "STATUS", nullptr};

const TeamRecord* gs_home = nullptr;
const TeamRecord* gs_away = nullptr;
int gs_homeCount = 0;
int gs_awayCount = 0;
ShellGrid* gs_grid = nullptr;
int gs_shownRow = 0;
int gs_rowTeamId = -1;

int RosterSize(const TeamRecord* team)
{
    if (!team)
        return 0;
    return team->rosterCount < kRosterMaxRoster ? int(team->rosterCount) : kRosterMaxRoster;
}

// The (k+1)-th injured player in roster order, or null; with k of -1 the
// count of injured players comes back through `count`.
const PlayerRecord* InjuredPlayer(const TeamRecord* team, int k, int* count)
{
    int found = 0;
    for (int i = 0; i < RosterSize(team); ++i) {
        const PlayerRecord* player = team->roster[i].Get();
        if (!player || player->injuryType == 0)
            continue;
        if (found == k)
            return player;
        ++found;
    }
    if (count)
        *count = found;
    return nullptr;
}

int CountInjured(const TeamRecord* team)
{
    int count = 0;
    InjuredPlayer(team, -1, &count);
    return count;
}

// Looks the row up and notes its team's id (-1 when it holds no player).
const PlayerRecord* LookUpRow(int row, const TeamRecord** team)
{
    const TeamRecord* owner = nullptr;
    const PlayerRecord* player = nullptr;
    if (row >= 0 && row < gs_homeCount) {
        owner = gs_home;
        player = InjuredPlayer(gs_home, row, nullptr);
    } else if (row >= gs_homeCount && row < gs_homeCount + gs_awayCount) {
        owner = gs_away;
        player = InjuredPlayer(gs_away, row - gs_homeCount, nullptr);
    }
    gs_rowTeamId = player && owner ? owner->id : -1;
    if (team)
        *team = player ? owner : nullptr;
    return player;
}

template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
void PlayerLayer(ShellLayer* layer)
{
    if (gs_shownRow >= 0)
        Draw(layer, LookUpRow(gs_shownRow, nullptr));
}

void JerseyNumber(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_DrawJersey(layer, player, 0); }

void CrestLayer(ShellLayer* layer)
{
    if (gs_shownRow >= 0 && LookUpRow(gs_shownRow, nullptr))
        FrontEnd_SetLayerTeamCrest(layer, gs_rowTeamId);
}

void NoLayer(ShellLayer*) {}

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", NoLayer},
    {"hteamlogobox", NoLayer},
    {"portrait", PlayerLayer<FrontEnd_SetLayerPortrait>},
    {"playername", PlayerLayer<FrontEnd_DrawPlayerName>},
    {"playernumber", PlayerLayer<JerseyNumber>},
    {"schoolYear", PlayerLayer<FrontEnd_DrawClassYear>},
    {"yrselg", PlayerLayer<FrontEnd_DrawClassYear>},
    {"height", PlayerLayer<FrontEnd_DrawHeight>},
    {"weight", PlayerLayer<FrontEnd_DrawWeight>},
    {"position", PlayerLayer<FrontEnd_DrawPosition>},
    {"recruitLogo", CrestLayer},
    {nullptr, nullptr},
};

void WideText(char* out, int size, const ZkWChar* text)
{
    if (text)
        Shell_WideToStringN(text, out, size);
}

void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kTextSize];
    uint32_t colour = kCellColor;
    if (ShTeamInjuries_FormatCell(text, kTextSize, &colour, row, column, grid->cellFont,
                                  ShellGrid_GetColumnWidth(grid, column)))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

void Enter()
{
    gs_home = Game_GetHomeTeam();
    gs_away = Game_GetAwayTeam();
    gs_homeCount = CountInjured(gs_home);
    gs_awayCount = CountInjured(gs_away);
    Shell_SetLayerCallBacks(&g_ShTeamInjuriesScreen, kLayers);
    gs_rowTeamId = -1;
    gs_grid = nullptr;
    ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShTeamInjuriesScreen, "grid1", "ShTeamSchedule");
    if (!grid)
        return;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, Cell);
    ShellGrid_SetColumnHeaders(grid, kHeaders);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetRowSelect(grid, 1);
    ShellGrid_ShowScrollBars(grid, 1);
    ShellGrid_SetNumColumns(grid, 4);
    const int rows = gs_homeCount + gs_awayCount;
    ShellGrid_SetNumRows(grid, rows > 0 ? rows : 1);
    for (int c = 0; c < 4; ++c)
        ShellGrid_SetColumnWidth(grid, c, kWidths[c]);
    ShellGrid_SetColumnJustify(grid, 1, kJustifyLeft);
    ShellGrid_SetColumnJustify(grid, 2, kJustifyCentre);
    ShellGrid_SetColumnJustify(grid, 3, kJustifyCentre);
    ShellGrid_Refresh(grid);
    gs_grid = grid;
}

void EnterAgain() {}

void Input(ShellObject* shell, int32_t controller)
{
    gs_shownRow = gs_grid ? ShellGrid_GetCurrentRow(gs_grid) : -1;
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, EnterAgain},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShTeamInjuriesScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_INJURIES};

int ShTeamInjuries_GetHomeCount() { return gs_homeCount; }
int ShTeamInjuries_GetAwayCount() { return gs_awayCount; }
const PlayerRecord* ShTeamInjuries_GetRowPlayer(int row, const TeamRecord** team) { return LookUpRow(row, team); }
int ShTeamInjuries_GetShownRow() { return gs_shownRow; }

int ShTeamInjuries_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font, int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (colour)
        *colour = kCellColor;
    if (gs_homeCount + gs_awayCount == 0) {
        if (row != 0 || column != 1)
            return 0;
        ZkString_PrintfMax(out, size, "No Injuries");
        return 1;
    }
    const TeamRecord* team = nullptr;
    const PlayerRecord* player = LookUpRow(row, &team);
    if (!player)
        return 0;
    switch (column) {
    case 0:
        return FrontEnd_FormatInjuryMark(out, size, colour, player);
    case 1:
        FrontEnd_FitPlayerName(out, size, player, font, width, 0);
        break;
    case 2:
        WideText(out, size, team ? team->name.Get() : nullptr);
        break;
    case 3:
        return FrontEnd_FormatInjuryStatus(out, size, player);
    default:
        return 0;
    }
    return out[0] != 0;
}
