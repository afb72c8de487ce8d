// The polls (screen 142): the top 25 of one of the three weekly rankings (the
// broadcaster's poll, the press poll and the RPI ranking), chosen with a text
// bar; opened from the season and tournament menus.
#include "Game/career_screens/ShPolls.h"

#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// The grid asks for its cells one at a time, and each is formatted from the ranking record that
// matches its row and the poll kept in gs_polls. Entry prepares the grid and text bar and then
// selects the first poll. L1 and R1 go through the same selection routine, which keeps title, bar
// and row highlight in step. Early in the regular season the RPI ranking is withheld and a
// two-line notice takes its place. The cached season flag behind that test is written at the end
// of a selection, so the selection made on entry must come before any RPI test.
constexpr uint32_t kGrey = 0x80d2d2d2u;
constexpr int kCellText = 64;

// These values index kPollNames and the record's score and previousRank arrays, and they are
// passed to the text bar as its current entry. The order must stay the same in all of these
// places.
enum PollKind : int32_t { kPollBroadcaster = 0, kPollPress = 1, kPollRpi = 2, kPollKinds = 3 };

constexpr int kPollRows = 25;
constexpr int kRpiWeek = 10;
constexpr int kRegularSeason = 1;
constexpr int kOffSeason = 4;

struct PollsState {
    int32_t kind;
    ShellTextBar* bar;
    int32_t seasonOver;
    ShellGrid* grid;
};
PollsState gs_polls = {};

// The header and bar lists go to the widgets without a count, hence the closing nullptr.
// kPollNames is indexed by PollKind and needs none.
const char* const kPollHeaders[] = {"Rank", "Team", "Record", "PTS", "PVS", nullptr};
const int32_t kPollWidths[5] = {48, 200, 100, 48, 48};
const char* const kPollBarStrings[] = {"HXTV Poll", "Press Poll", "RPI Rating", nullptr};
const char* const kPollNames[kPollKinds] = {"HXTV POLL", "PRESS POLL", "RPI RATING"};

ShellGrid* PollGrid()
{
    const ShellLayer* layer = Shell_FindLayer(&g_ShPollsScreen, "grid1");
    return layer ? layer->grid : nullptr;
}

// A zero from ShPolls_FormatCell means there is nothing to show, and the cell is left undrawn.
void ShPolls_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    uint32_t colour = kGrey;
    if (ShPolls_FormatCell(text, kCellText, &colour, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

void ShPolls_Enter()
{
    PollsState& s = gs_polls;
    s.kind = kPollBroadcaster;
    s.bar = nullptr;
    s.grid = PollGrid();
    if (ShellGrid* grid = s.grid) {
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, ShPolls_DrawCell);
        ShellGrid_SetColumnHeaders(grid, kPollHeaders);
        ShellGrid_SetNumRows(grid, kPollRows);
        ShellGrid_SetNumColumns(grid, 5);
        for (int c = 0; c < 5; ++c)
            ShellGrid_SetColumnWidth(grid, c, kPollWidths[c]);
        ShellGrid_SetColumnJustify(grid, 1, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnSelect(grid, 0);
        ShellGrid_Refresh(grid);
    }
    // The bar is kept only when the grid was found too; otherwise s.bar stays null and
    // ShPolls_SelectPoll skips it.
    if (const ShellLayer* layer = Shell_FindLayer(&g_ShPollsScreen, "textbar"); layer && layer->textBar && s.grid) {
        s.bar = layer->textBar;
        ShellTextBar_SetCenterX(s.bar, 320);
        ShellTextBar_SetStrings(s.bar, kPollBarStrings);
    }
    ShPolls_SelectPoll(kPollBroadcaster);
}

void ShPolls_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // Adding kPollKinds before subtracting keeps the remainder from going negative: from poll 0,
    // (0 + 3 - 1) % 3 gives 2, so L1 wraps to RPI.
    if (repeat & kMenuPadL1)
        ShPolls_SelectPoll((gs_polls.kind + kPollKinds - 1) % kPollKinds);
    else if (repeat & kMenuPadR1)
        ShPolls_SelectPoll((gs_polls.kind + 1) % kPollKinds);
    else if (pressed & kMenuPadTriangle)
        Shell_Back(shell);
}

const ShellEventEntry kPollsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, ShPolls_Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShPolls_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// The season is asked only in the regular-season phase; every other phase counts as over and
// yields 1.
int RefreshSeasonOver()
{
    return FrontEnd_GetCareerPhase() == kRegularSeason ? Season_IsRegularSeasonOver() : 1;
}

} // namespace

ShellScreen g_ShPollsScreen = {kPollsEvents, Shell_DefaultScreenCallBack, SCREEN_POLLS};

// An out-of-range kind falls back to the broadcaster's poll. The grid is looked up again on each
// call, so the function does not depend on ShPolls_Enter having found it.
void ShPolls_SelectPoll(int kind)
{
    PollsState& s = gs_polls;
    if (kind < 0 || kind >= kPollKinds)
        kind = kPollBroadcaster;
    s.kind = kind;
    ShellGrid* grid = PollGrid();
    s.grid = grid;
    // Set to 1 first on every selection, so that moving on from a withheld RPI page brings the row
    // highlight back.
    if (grid)
        ShellGrid_SetRowSelect(grid, 1);
    if (ShellLayer* name = Shell_FindLayer(&g_ShPollsScreen, "pollname")) {
        Shell_SetLayerText(name, kPollNames[kind]);
        if (grid) {
            if (kind == kPollRpi && !ShPolls_IsRpiAvailable(grid))
                ShellGrid_SetRowSelect(grid, 0);
            ShellGrid_SetNumRows(grid, kPollRows);
        }
    }
    if (s.bar)
        ShellTextBar_SetCurrent(s.bar, kind);
    // Stored after the RPI test above, which therefore reads the flag left by the previous
    // selection. The broadcaster's poll chosen on entry fills it before RPI can be picked.
    s.seasonOver = RefreshSeasonOver();
}

int ShPolls_GetKind() { return gs_polls.kind; }

// Returns 0 without a grid. In the regular season, week 9 with the season still running gives 0
// and week 10 gives 1.
int ShPolls_IsRpiAvailable(const ShellGrid* grid)
{
    if (!grid)
        return 0;
    const int phase = FrontEnd_GetCareerPhase();
    // Outside the regular season the week is taken as 10, which passes the test below by itself.
    const int week = phase == kRegularSeason ? Season_GetCurrentWeek() : kRpiWeek;
    return phase == kOffSeason || week >= kRpiWeek || gs_polls.seasonOver == 1;
}

// Rows count from 0. Returns 1 only when some text was written; colour may be null and is
// otherwise always set, to grey at least.
int ShPolls_FormatCell(char* out, int size, uint32_t* colour, int row, int column)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (colour)
        *colour = kGrey;
    const int kind = gs_polls.kind;
    if (kind == kPollRpi && !ShPolls_IsRpiAvailable(gs_polls.grid)) {
        // The notice sits in the team column of rows 0 and 1; the remaining cells stay empty.
        if (column != 1)
            return 0;
        if (row == 0)
            ZkString_PrintfMax(out, size, "RPI Ratings available");
        else if (row == 1)
            ZkString_PrintfMax(out, size, "   after week %d.", kRpiWeek);
        return out[0] != 0;
    }
    const RpiRecord* record = Rpi_FindByRank(row, kind);
    if (!record)
        return 0;
    if (colour)
        *colour = FrontEnd_GetUserTeamHighlight(record->team);
    switch (column) {
    case 0: ZkString_PrintfMax(out, size, "%d", row + 1); break;
    case 1:
        if (const TeamRecord* team = Roster_GetTeam(record->team); team && team->name)
            Shell_WideToStringN(team->name.Get(), out, size);
        break;
    case 2: ZkString_PrintfMax(out, size, "%d-%d", int(record->wins), int(record->losses)); break;
    case 3: ZkString_PrintfMax(out, size, "%d", int(record->score[kind])); break;
    case 4:
        // Previous ranks count from 0 like the rows, so a stored 4 prints as 5. A negative value
        // means no earlier rank.
        if (record->previousRank[kind] < 0)
            ZkString_PrintfMax(out, size, "N/A");
        else
            ZkString_PrintfMax(out, size, "%d", record->previousRank[kind] + 1);
        break;
    default: break;
    }
    return out[0] != 0;
}
