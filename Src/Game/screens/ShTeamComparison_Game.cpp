// The in-game team comparison (screen 931): 23 rows of the two teams' game
// so far, the away team's value on the left of the label, the home team's
// on the right.
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/InGameStats.h"
#include "Game/screens/InGameStatsScreens.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"

namespace {

// Draws a three-column grid from a table in which each row pairs a label with a function that
// fetches one side's value. Enter holds the two teams, counts the rows and sets up the grid, whose
// cell callback draws labels directly and gets values as text from ShTeamComparison_FormatRow.
// Side 0 is home and side 1 is away throughout. The public row functions at the end read the table
// itself, so they do not depend on Enter having run.
constexpr uint32_t kWhite = 0x80ffffffu;
constexpr int kTextSize = 64;
constexpr int kValueWidth = 100;

// Count and state rows both use the count function. They differ in what must exist before the
// value is read: the team's game record for a count, its live state for a state row.
enum RowKind : int { kRowCount, kRowRatio, kRowState };

// Only the pointer that suits the kind is set: ratio for kRowRatio, count for the other two.
// FormatRow calls it without a null check, so a mismatched row would call through null.
struct TeamCompRow {
    const char* label;
    RowKind kind;
    uint32_t (*count)(int side, int block);
    float (*ratio)(int side, int block);
};

// Taking the counter as a template argument makes each instance a plain function of side and
// block, which the table can hold as a pointer. The side is turned into the counter's own argument
// here.
template <InGameCountFn Count>
uint32_t SideCount(int side, int block)
{
    return Count(InGameStats_OfTeam(side), block);
}

template <InGameRatioFn Ratio>
float SideRatio(int side, int block)
{
    return Ratio(InGameStats_OfTeam(side), block);
}

// Clamps a block to the record arrays: -1 becomes 0 and kRecBlocks becomes kRecBlocks - 1. The
// functions below index those arrays directly and rely on it.
int BlockOf(int block) { return block < 0 ? 0 : block >= kRecBlocks ? kRecBlocks - 1 : block; }

uint32_t TeamFouls(int side, int block)
{
    const TeamGameRecord* r = InGameStats_TeamRecord(side);
    return r ? uint32_t(r->TeamFouls[BlockOf(block)]) : 0;
}

uint32_t BenchPoints(int side, int block)
{
    const TeamGameRecord* r = InGameStats_TeamRecord(side);
    return r ? uint32_t(r->BenchPoints[BlockOf(block)]) : 0;
}

uint32_t SecondChancePoints(int side, int block)
{
    const TeamGameRecord* r = InGameStats_TeamRecord(side);
    return r ? uint32_t(r->SecondChancePoints[BlockOf(block)]) : 0;
}

// Timeouts left are a current value, not a tally per block, so the block is ignored and the
// parameter only keeps the table's signature.
uint32_t TimeoutsLeft(int side, int)
{
    const TeamGameState* s = InGameStats_TeamState(side);
    return s ? uint32_t(s->TimeoutsLeft) : 0;
}

// Table order is screen order. The last entry's null label stops the count in Enter and is left
// out by ShTeamComparison_GetRowCount, so a new row must go above it.
const TeamCompRow kRows[] = {
    {"Timeouts Remaining", kRowState, TimeoutsLeft, nullptr},
    {"Points", kRowCount, SideCount<InGameStats_TeamPoints>, nullptr},
    {"Field Goals Made", kRowCount, SideCount<InGameStats_FieldGoalsMade>, nullptr},
    {"Field Goals Attempted", kRowCount, SideCount<InGameStats_FieldGoalsAttempted>, nullptr},
    {"Field Goal Percentage", kRowRatio, nullptr, SideRatio<InGameStats_FieldGoalRatio>},
    {"3-Points Made", kRowCount, SideCount<InGameStats_ThreesMade>, nullptr},
    {"3-Points Attempted", kRowCount, SideCount<InGameStats_ThreesAttempted>, nullptr},
    {"3-Point Percentage", kRowRatio, nullptr, SideRatio<InGameStats_ThreeRatio>},
    {"Free Throws Made", kRowCount, SideCount<InGameStats_FreeThrowsMade>, nullptr},
    {"Free Throws Attempted", kRowCount, SideCount<InGameStats_FreeThrowsAttempted>, nullptr},
    {"Free Throw Percentage", kRowRatio, nullptr, SideRatio<InGameStats_FreeThrowRatio>},
    {"Assists", kRowCount, SideCount<InGameStats_Assists>, nullptr},
    {"Turnovers", kRowCount, SideCount<InGameStats_Turnovers>, nullptr},
    {"Team Fouls", kRowCount, TeamFouls, nullptr},
    {"Total Rebounds", kRowCount, SideCount<InGameStats_Rebounds>, nullptr},
    {"Offensive Rebounds", kRowCount, SideCount<InGameStats_OffensiveRebounds>, nullptr},
    {"Defensive Rebounds", kRowCount, SideCount<InGameStats_DefensiveRebounds>, nullptr},
    {"Steals", kRowCount, SideCount<InGameStats_Steals>, nullptr},
    {"Blocks", kRowCount, SideCount<InGameStats_Blocks>, nullptr},
    {"Points in the Paint", kRowCount, SideCount<InGameStats_PointsInPaint>, nullptr},
    {"Bench Points", kRowCount, BenchPoints, nullptr},
    {"Second Chance Points", kRowCount, SecondChancePoints, nullptr},
    {"Fast Break Points", kRowCount, SideCount<InGameStats_FastBreakPoints>, nullptr},
    {nullptr, kRowCount, nullptr, nullptr},
};

const TeamRecord* gs_away = nullptr;
const TeamRecord* gs_home = nullptr;
// Zero until Enter runs, which makes Cell reject every row before then.
int gs_rowCount = 0;
ShellGrid* gs_grid = nullptr;

void DrawNickname(ShellLayer* layer, const TeamRecord* team)
{
    if (!team || !team->name2.Get())
        return;
    char text[kTextSize];
    Shell_WideToStringN(team->name2.Get(), text, kTextSize);
    // Upper-cases the local copy, leaving the team's own name untouched. Only a to z change, so
    // 'b' (98) becomes 'B' (66), while digits and accented letters stay as they are.
    for (char* c = text; *c; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
    Shell_DrawLayerText(layer, text);
}

void AwayName(ShellLayer* layer) { DrawNickname(layer, gs_away); }
void HomeName(ShellLayer* layer) { DrawNickname(layer, gs_home); }
void AwayLogo(ShellLayer* layer)
{
    // The logo's team is fetched at each call, not taken from the pointer held since Enter.
    if (const TeamRecord* team = Game_GetAwayTeam())
        FrontEnd_SetLayerTeamLogo(layer, team->id);
}
void HomeLogo(ShellLayer* layer)
{
    if (const TeamRecord* team = Game_GetHomeTeam())
        FrontEnd_SetLayerTeamLogo(layer, team->id);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"awayname", AwayName}, {"homename", HomeName}, {"alogo", AwayLogo}, {"hlogo", HomeLogo}, {nullptr, nullptr},
};

void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row < 0 || row >= gs_rowCount)
        return;
    if (column == 1) {
        ShellGrid_DrawCellText(grid, row, column, kRows[row].label, kWhite);
        return;
    }
    // Maps the column to a side: column 2, on the right, is side 0 (home), and column 0, on the
    // left, is side 1 (away). Any other column gives -1 and draws nothing, as does a side with no
    // team.
    const int side = column == 2 ? 0 : column == 0 ? 1 : -1;
    if (side < 0 || !(side == 0 ? gs_home : gs_away))
        return;
    char text[kTextSize];
    // A return of 0 means the side has no data for this row, and the cell is left blank.
    if (ShTeamComparison_FormatRow(text, kTextSize, row, side))
        ShellGrid_DrawCellText(grid, row, column, text, kWhite);
}

void Enter()
{
    gs_away = Settings_GetAwayTeam();
    gs_home = Settings_GetHomeTeam();
    gs_rowCount = 0;
    // Stops at the null label, giving 23.
    while (kRows[gs_rowCount].label)
        ++gs_rowCount;
    Shell_SetLayerCallBacks(&g_ShTeamComparisonBScreen, kLayers);
    gs_grid = nullptr;
    ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShTeamComparisonBScreen, "grid1", "ShTeamComparison_Game");
    // Without the grid the names and logos still have their callbacks, set above, and Triangle
    // still leaves the screen.
    if (!grid)
        return;
    // Initialising comes before the settings, so that they apply to a prepared grid, and the
    // refresh comes last, once the callback, rows and columns are in place.
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, Cell);
    ShellGrid_SetController(grid, Shell_GetLockedController());
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetNumColumns(grid, 3);
    ShellGrid_SetNumRows(grid, gs_rowCount);
    ShellGrid_SetColumnWidth(grid, 2, kValueWidth);
    ShellGrid_SetColumnWidth(grid, 0, kValueWidth);
    ShellGrid_Refresh(grid);
    gs_grid = grid;
}

void Input(ShellObject* shell, int32_t controller)
{
    const int owner = Shell_GetLockedController();
    // A locked controller is the only one that may leave: with owner 1, input from controller 0 is
    // ignored. A negative owner means no lock, so any controller is accepted.
    if (owner >= 0 && controller != owner)
        return;
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShTeamComparisonBScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_COMPARISON_B};

// Takes one off for the closing entry: 24 entries give 23 rows.
int ShTeamComparison_GetRowCount() { return int(sizeof kRows / sizeof kRows[0]) - 1; }

const char* ShTeamComparison_GetRowLabel(int row)
{
    return row >= 0 && row < ShTeamComparison_GetRowCount() ? kRows[row].label : nullptr;
}

int ShTeamComparison_FormatRow(char* out, int size, int row, int side)
{
    if (!out || size <= 0)
        return 0;
    // Emptied before the remaining checks, so a caller with a usable buffer gets an empty string,
    // not old text, when 0 is returned.
    out[0] = 0;
    if (row < 0 || row >= ShTeamComparison_GetRowCount())
        return 0;
    const TeamCompRow& r = kRows[row];
    // Each kind is tested against its own source, so the timeouts row can be formatted even when
    // the side has no game record. This also keeps a missing record from being shown as a real 0.
    if (r.kind == kRowState ? !InGameStats_TeamState(side) : !InGameStats_TeamRecord(side))
        return 0;
    // Both branches ask for block 0. Ratios go through the shared formatter, and counts are
    // printed as unsigned to match the functions' return type.
    if (r.kind == kRowRatio)
        InGameStats_FormatRatio(out, size, r.ratio(side, 0));
    else
        ZkString_PrintfMax(out, size, "%u", r.count(side, 0));
    return 1;
}
