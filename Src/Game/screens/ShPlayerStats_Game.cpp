// The in-game box score of one team (screen 932): the players' names in one
// grid, nineteen statistics columns in another, and the vital data and
// portrait of the player on the current row. Opened from the statistics
// menu, which names the team first.
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/InGameStats.h"
#include "Game/screens/InGameStatsScreens.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/GameRecords.h"

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
// Both grids get this fixed number of rows, whatever the team's size. With a roster of 10, rows 10
// and 11 have no player: RosterEntry gives null for them and StatCell draws nothing there.
constexpr int kRows = 12;
constexpr int kTextSize = 64;

// Layer and cell callbacks receive no more than a layer or a grid cell, so what they need is kept
// here. The pointers are borrowed; nothing in this screen frees them. Enter leaves gs_team as it
// finds it and Leave clears it, so ShPlayerStats_SetTeam has to be called again before each
// opening.
TeamRecord* gs_team = nullptr;
ShellGrid* gs_nameGrid = nullptr;
ShellGrid* gs_statsGrid = nullptr;
// Changes when SelectCurrentRow runs, not on each draw. Code that moves the current row in another
// way must call that function too, or the portrait and vital data stay with the former player.
const PlayerRecord* gs_selected = nullptr;

// A column sets at most one of the two functions. ShPlayerStats_FormatCell tries count first, then
// ratio, and takes a column with neither as playing time, so a new column without a function would
// show minutes.
struct StatColumn {
    const char* header;
    const char* longName;
    InGameCountFn count;
    InGameRatioFn ratio;   // the minutes column has neither
};

const StatColumn kColumns[] = {
    {"MIN", "Minutes Played", nullptr, nullptr},
    {"PTS", "Points", InGameStats_Points, nullptr},
    {"AST", "Assists", InGameStats_Assists, nullptr},
    {"REB", "Total Rebounds", InGameStats_Rebounds, nullptr},
    {"OREB", "Offensive Rebounds", InGameStats_OffensiveRebounds, nullptr},
    {"DREB", "Defensive Rebounds", InGameStats_DefensiveRebounds, nullptr},
    {"STL", "Steals", InGameStats_Steals, nullptr},
    {"BLK", "Blocks", InGameStats_Blocks, nullptr},
    {"TO", "Turnovers", InGameStats_Turnovers, nullptr},
    {"FGM", "Field Goals Made", InGameStats_FieldGoalsMade, nullptr},
    {"FGA", "Field Goal Attempts", InGameStats_FieldGoalsAttempted, nullptr},
    {"FG%", "Field Goal Percentage", nullptr, InGameStats_FieldGoalRatio},
    {"3PM", "3-Points Made", InGameStats_ThreesMade, nullptr},
    {"3PA", "3-Point Attempts", InGameStats_ThreesAttempted, nullptr},
    {"3P%", "3-Point Percentage", nullptr, InGameStats_ThreeRatio},
    {"FTM", "Free Throws Made", InGameStats_FreeThrowsMade, nullptr},
    {"FTA", "Free Throw Attempts", InGameStats_FreeThrowsAttempted, nullptr},
    {"FT%", "Free Throw Percentage", nullptr, InGameStats_FreeThrowRatio},
    {"FOUL", "Fouls", InGameStats_Fouls, nullptr},
};
// Taken from the table, so a new entry widens the statistics grid by itself; kStatHeaders still
// has to be extended by hand.
constexpr int kColumnCount = int(sizeof kColumns / sizeof kColumns[0]);

// Must keep the order of kColumns, because header and cell are matched by column index alone. The
// list is handed over without a count and ends at the null, here at index 19; an entry forgotten
// would be filled with null and end the headers early.
const char* const kStatHeaders[kColumnCount + 1] = {
    "MIN", "PTS", "AST", "REB", "OREB", "DREB", "STL", "BLK", "TO", "FGM",
    "FGA", "FG%", "3PM", "3PA", "3P%", "FTM", "FTA", "FT%", "FOUL", nullptr,
};
const char* const kNameHeaders[] = {"NAME", nullptr};

// Roster entry r of the listed team, or null.
const PlayerRecord* RosterEntry(int row)
{
    // The team's own count is data, so the index is held below kRosterMaxRoster as well. A
    // negative row, such as that of a grid without a current row, gives null too.
    if (!gs_team || row < 0 || row >= int(gs_team->rosterCount) || row >= kRosterMaxRoster)
        return nullptr;
    return gs_team->roster[row].Get();
}

// The name grid decides who is shown, not the statistics grid. Without that grid, or on a row past
// the roster, the selection becomes null.
void SelectCurrentRow()
{
    gs_selected = gs_nameGrid ? RosterEntry(ShellGrid_GetCurrentRow(gs_nameGrid)) : nullptr;
}

// -1 stands for no team.
int TeamId() { return gs_team ? gs_team->id : -1; }

void TeamColourLayer(ShellLayer* layer)
{
    if (gs_team)
        FrontEnd_SetLayerTeamColor(layer, gs_team->id);
}
void TeamLogoLayer(ShellLayer* layer)
{
    if (gs_team)
        FrontEnd_SetLayerTeamLogo(layer, gs_team->id);
}
void CrestLayer(ShellLayer* layer)
{
    if (gs_team)
        FrontEnd_SetLayerTeamCrest(layer, TeamId());
}
// This function and the ones below it down to JerseyLayer pass gs_selected on unchecked, so the
// drawing functions they call must accept null for a row without a player.
void PortraitLayer(ShellLayer* layer) { FrontEnd_SetLayerPortrait(layer, gs_selected); }
void ClassYearLayer(ShellLayer* layer) { FrontEnd_DrawClassYear(layer, gs_selected); }
void WeightLayer(ShellLayer* layer) { FrontEnd_DrawWeight(layer, gs_selected); }
void HeightLayer(ShellLayer* layer) { FrontEnd_DrawHeight(layer, gs_selected); }
void NameLayer(ShellLayer* layer) { FrontEnd_DrawPlayerName(layer, gs_selected); }
void PositionLayer(ShellLayer* layer) { FrontEnd_DrawPosition(layer, gs_selected); }
void JerseyLayer(ShellLayer* layer) { FrontEnd_DrawJersey(layer, gs_selected, 0); }

void SubtitleLayer(ShellLayer* layer)
{
    // The column is read afresh on each draw, so the subtitle follows the cursor without any work
    // in Input. Without a statistics grid the column is -1, which has no long name, and nothing is
    // drawn.
    const char* name = ShPlayerStats_GetColumnLongName(gs_statsGrid ? ShellGrid_GetCurrentColumn(gs_statsGrid) : -1);
    if (!name)
        return;
    char text[kTextSize];
    int i = 0;
    // Raises a to z and leaves digits and signs alone: "3-Points Made" becomes "3-POINTS MADE". It
    // stops after 63 characters to keep room for the closing zero.
    for (; name[i] && i < kTextSize - 1; ++i)
        text[i] = name[i] >= 'a' && name[i] <= 'z' ? char(name[i] - 'a' + 'A') : name[i];
    text[i] = 0;
    Shell_DrawLayerText(layer, text);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"hteamlogobox", TeamColourLayer},
    {"hnick", TeamLogoLayer},
    {"portrait", PortraitLayer},
    {"schoolYear", ClassYearLayer},
    {"weight", WeightLayer},
    {"height", HeightLayer},
    {"playername", NameLayer},
    {"position", PositionLayer},
    {"recruitLogo", CrestLayer},
    {"playernumber", JerseyLayer},
    {"subtitle", SubtitleLayer},
    {nullptr, nullptr},
};

void NameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kTextSize];
    // The text is not preset here, so the test below relies on this call writing at least an empty
    // string for each row, including one without a player.
    FrontEnd_FitPlayerName(text, kTextSize, RosterEntry(row), grid->cellFont, ShellGrid_GetColumnWidth(grid, column), 0);
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void StatCell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* player = RosterEntry(row);
    // Needed although ShPlayerStats_FormatCell accepts a null player: it would print "0" in the
    // minutes column for an empty row.
    if (!player)
        return;
    char text[kTextSize];
    ShPlayerStats_FormatCell(text, kTextSize, player, column);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// A grid layer without its grid is told; the screen then sets up no more.
ShellGrid* FindGrid(const char* name, bool* stop)
{
    return ShellGrid_FindOnLayer(&g_ShPlayerStatsScreen, name, "ShPlayerStats_Game", stop);
}

// What the two grids have in common. Enter sets the row and column counts afterwards and then
// refreshes, so that the refresh sees the final layout.
void SetUpGrid(ShellGrid* grid, ShellGridCellFn cell, const char* const* headers)
{
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, cell);
    ShellGrid_SetColumnHeaders(grid, headers);
    // Both grids listen to the same controller, and they have the same number of rows; a name and
    // its statistics are matched by nothing but the row index.
    ShellGrid_SetController(grid, Shell_GetLockedController());
}

void Enter()
{
    Shell_SetLayerCallBacks(&g_ShPlayerStatsScreen, kLayers);
    // Cleared before the lookups, so that a grid not found leaves null and not the pointer of an
    // earlier visit.
    gs_nameGrid = nullptr;
    gs_statsGrid = nullptr;
    gs_selected = nullptr;
    bool stop = false;
    if (ShellGrid* grid = FindGrid("grid1", &stop)) {
        SetUpGrid(grid, NameCell, kNameHeaders);
        ShellGrid_SetColumnSelect(grid, 0);
        ShellGrid_ShowScrollBars(grid, 0);
        ShellGrid_SetNumColumns(grid, 1);
        ShellGrid_SetNumRows(grid, kRows);
        ShellGrid_Refresh(grid);
        gs_nameGrid = grid;
        // Has to follow the line above, since SelectCurrentRow reads the row through gs_nameGrid.
        SelectCurrentRow();
    }
    // A null grid alone does not end the setup; only the stop flag does. Without it the statistics
    // grid is still tried.
    if (stop)
        return;
    if (ShellGrid* grid = FindGrid("grid2", &stop)) {
        SetUpGrid(grid, StatCell, kStatHeaders);
        ShellGrid_SetNumColumns(grid, kColumnCount);
        ShellGrid_SetNumRows(grid, kRows);
        ShellGrid_Refresh(grid);
        gs_statsGrid = grid;
    }
}

void Leave()
{
    gs_team = nullptr;
    gs_nameGrid = nullptr;
    gs_statsGrid = nullptr;
    gs_selected = nullptr;
}

void Input(ShellObject* shell, int32_t controller)
{
    // A negative owner means that no controller is locked, and then any controller may work the
    // screen.
    const int owner = Shell_GetLockedController();
    if (owner >= 0 && controller != owner)
        return;
    // The grids have taken their moves already this frame.
    if (Input_GetPressedOrRepeat(controller, 0) & (kShellButtonUp | kShellButtonDown)) {
        // Up and Down end the handling for this frame, so a Triangle pressed together with them is
        // not acted on.
        SelectCurrentRow();
        return;
    }
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

// The handler kind tells which function slot of the entry is filled: the third value for VOID, the
// fourth for SHELL, the sixth for SHELL_INDEX. The nulls before Input hold its place.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, Leave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShPlayerStatsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_STATS};

void ShPlayerStats_SetTeam(TeamRecord* team) { gs_team = team; }
TeamRecord* ShPlayerStats_GetTeam() { return gs_team; }
const PlayerRecord* ShPlayerStats_GetSelectedPlayer() { return gs_selected; }

const char* ShPlayerStats_GetColumnLongName(int column)
{
    // Null for a column out of range, which SubtitleLayer counts on when it passes -1.
    return column >= 0 && column < kColumnCount ? kColumns[column].longName : nullptr;
}

void ShPlayerStats_FormatCell(char* out, int size, const PlayerRecord* player, int column)
{
    if (!out || size <= 0)
        return;
    // From here on the caller has a valid string, also when the column is out of range and nothing
    // more is written.
    out[0] = 0;
    if (column < 0 || column >= kColumnCount)
        return;
    const StatColumn& c = kColumns[column];
    const GameStatBlock* stats = InGameStats_OfPlayer(player);
    if (c.count) {
        ZkString_PrintfMax(out, size, "%u", c.count(stats, 0));
    } else if (c.ratio) {
        InGameStats_FormatRatio(out, size, c.ratio(stats, 0));
    } else {
        const PlayerGameStats* game = player ? Sim_GetPlayerGameStats(player) : nullptr;
        // PlayingTime counts seconds; a null player or one without game statistics reads as 0. The
        // division by 60 is rounded to whole minutes by the format: 754 seconds are 12.57 minutes
        // and print as "13".
        const float seconds = game ? game->PlayingTime.time : 0.0f;
        ZkString_PrintfMax(out, size, "%.0f", double(seconds * (1.0f / 60.0f)));
    }
}
