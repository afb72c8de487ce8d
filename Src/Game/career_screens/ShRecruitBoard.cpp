// Screen 102, the recruiting board: the weekly recap of the recruiting period
// for the current user's team (whom it targeted, who is ready to commit, who
// committed), with the player card (101) and next season's roster (120) one
// press away and START back to the recruit list (100).
#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// The board is a filtered, sortable grid, and the panel beside it is drawn from whichever prospect
// the grid's current row points at. Other screens do not filter it directly; they leave a pending
// column and status in gs_board, and the next draw applies them before anything is painted. Entry
// sets up the grid and opens the week dialog, whose answer may lead to a second notice about
// pending commitments. START leaves freely until the last week, when each user's roster is checked
// for open slots first. On the way out the recruit list's options are reset and its pending
// requests set, so that it comes back in a known state.
constexpr int kBoardRows = 12;
constexpr int kWeekDialog = 17;
constexpr int kPendingDialog = 42;
constexpr int kOpenSlotsDialog = 44;
constexpr int kStatusOptions = 4;          // "Recruited" .. "Committed"
constexpr int kListColumn = 1;
constexpr int kCellText = 96;

// The two requests are used up by ShRecruitBoard_BeforeDraw. A pending status waits until a column
// is pending as well.
struct BoardState {
    ShellGrid* grid;
    int32_t pendingColumn;   // -1: none
    int32_t pendingStatus;   // -1: none
};
BoardState gs_board = {nullptr, -1, -1};

int UserTeam() { return FrontEnd_GetCurrentUserTeam(); }

// Looked up afresh on each call, so it follows the cursor and the filter with no cached pointer to
// go stale. Returns null before the grid exists or when no row is listed.
Prospect* Selected()
{
    ShellGrid* grid = gs_board.grid;
    if (!grid || ShellGrid_GetNumRows(grid) <= 0)
        return nullptr;
    return Recruit_GetListedProspect(ShellGrid_GetCurrentRow(grid));
}

// Column definitions with an id of 0 or less cannot be sorted by. The range test comes first, so
// -1 is accepted as an argument and gives 0.
int Sortable(int column) { return column >= 0 && column < kRecruitGridColumns && kRecruitBoardColumns[column].id > 0; }

// Region state, optional sort, then the filter over all seven columns.
void Refilter(int sortColumn)
{
    ShellGrid* grid = gs_board.grid;
    RecruitScreens_SetRegionState(grid, kRecruitRegionColumn);
    if (sortColumn >= 0)
        RecruitScreens_SortByColumn(grid, kRecruitBoardColumns, sortColumn, kRecruitGridColumns);
    RecruitScreens_ApplyFilter(grid, kRecruitBoardColumns, kRecruitGridColumns);
}

// Whether a heading read from the dialog data takes exactly the conversions
// given ("d", "sd"): a heading with any other conversion stays as it is
// rather than be fed arguments it does not expect.
bool HeadingTakes(const char* format, const char* kinds)
{
    for (const char* c = format; *c; ++c) {
        if (*c != '%')
            continue;
        ++c;
        // A doubled percent sign prints a literal one and takes no argument.
        if (*c == '%')
            continue;
        while (*c == '-' || *c == '+' || *c == ' ' || *c == '0' || *c == '#')
            ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c == '.') {
            ++c;
            while (*c >= '0' && *c <= '9')
                ++c;
        }
        // Length modifiers and a * width are not skipped, so "%ld" and "%*d" are refused. A lone %
        // at the end is refused too: the terminator matches no letter, and returning here keeps
        // the loop from stepping past it.
        const char want = *kinds;
        const bool integer = want == 'd' && (*c == 'd' || *c == 'i');
        if (!want || !(integer || (want == 's' && *c == 's')))
            return false;
        ++kinds;
    }
    // Letters left over mean the heading takes fewer arguments than offered, so a heading without
    // conversions is also left as it is.
    return *kinds == 0;
}

// Returns null for a missing or empty heading, so the callers have a single case to test.
const char* Heading(int32_t handle)
{
    const char* format = nullptr;
    if (!Dialog_GetText(handle, kDialogSlotHeading, &format) || !format || !*format)
        return nullptr;
    return format;
}

// The dialog's own heading serves as the format. The result is built in a local buffer and then
// replaces it.
void FormatWeekHeading(int32_t handle, int week)
{
    const char* format = Heading(handle);
    if (!format || !HeadingTakes(format, "d"))
        return;
    char text[kDialogTextSize];
    ZkString_PrintfMax(text, sizeof text, format, week);
    Dialog_SetText(handle, kDialogSlotHeading, text);
}

void FormatSlotsHeading(int32_t handle, const char* team, int count)
{
    const char* format = Heading(handle);
    if (!format || !HeadingTakes(format, "sd"))
        return;
    char text[kDialogTextSize];
    ZkString_PrintfMax(text, sizeof text, format, team, count);
    Dialog_SetText(handle, kDialogSlotHeading, text);
}

void OnNotice(int32_t, int32_t, int32_t, const int32_t*, void*) { Dialog_Close(); }

// Counts the roster entries marked vacant. A team without recruiting data counts as 0 and so
// cannot hold up leaving.
int OpenSlots(int team)
{
    const RecruitUserData* school = Recruit_GetSchool(team);
    int open = 0;
    for (int i = 0; school && i < kRecruitRosterEntries; ++i)
        open += school->roster[i].vacancy ? 1 : 0;
    return open;
}

// ---------------------------------------------------------------------------
// Layers

void DrawName(ShellLayer* layer) { RecruitScreens_DrawName(layer, Selected()); }
void DrawPosition(ShellLayer* layer) { RecruitScreens_DrawPosition(layer, Selected()); }
void DrawPortrait(ShellLayer* layer) { RecruitScreens_DrawPortrait(layer, Selected()); }
void DrawHeight(ShellLayer* layer) { RecruitScreens_DrawHeight(layer, Selected()); }
void DrawWeight(ShellLayer* layer) { RecruitScreens_DrawWeight(layer, Selected()); }
void DrawEligibility(ShellLayer* layer) { RecruitScreens_DrawEligibility(layer, Selected()); }
void DrawCommittedLogo(ShellLayer* layer)
{
    // The logo is drawn only for a real prospect, while the neighbouring callbacks hand on a null
    // selection and leave that case to the shared drawing functions.
    if (const Prospect* p = Selected())
        RecruitScreens_DrawCommittedLogo(layer, p);
}
void DrawUserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeam()); }
void DrawUserColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeam()); }
void DrawFlagLetter(ShellLayer* layer) { RecruitScreens_DrawFlagLetter(layer, Selected()); }
void DrawFlagBlock(ShellLayer* layer) { RecruitScreens_DrawFlagBlock(layer, Selected()); }
void DrawCommittedColour(ShellLayer* layer) { RecruitScreens_DrawCommittedColor(layer, Selected()); }

const ShellLayerCallBackEntry kBoardLayers[] = {
    {"playername", DrawName},
    {"position", DrawPosition},
    {"portrait", DrawPortrait},
    {"height", DrawHeight},
    {"weight", DrawWeight},
    {"yrselg", DrawEligibility},
    {"recruitlogo", DrawCommittedLogo},
    {"week", ShRecruitBoard_DrawWeek},
    {"hnick", DrawUserLogo},
    {"hteamlogobox", DrawUserColour},
    {"interestmeter", ShRecruitBoard_DrawInterestMeter},
    {"playerFlag", DrawFlagLetter},
    {"playerFlagBlock", DrawFlagBlock},
    {"teamcolor1", DrawCommittedColour},
    {"teamcolor2", DrawCommittedColour},
    {"teamcolor3", DrawCommittedColour},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Draw(ShellObject* shell)
{
    // Pending requests are applied first, so the frame already shows the new filter and selection.
    ShRecruitBoard_BeforeDraw();
    Shell_DrawScreen(shell);
}

const ShellEventEntry kBoardEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShRecruitBoard_Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShRecruitBoard_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitBoardScreen = {kBoardEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BOARD};

// Callbacks, headers and options are set before the refresh. The week dialog is opened even when
// the grid is missing.
void ShRecruitBoard_Enter(ShellObject*)
{
    BoardState& s = gs_board;
    Shell_SetLayerCallBacks(&g_ShRecruitBoardScreen, kBoardLayers);
    s.grid = ShellGrid_FindOnLayer(&g_ShRecruitBoardScreen, "grid1", "ShRecruiting.c");
    if (ShellGrid* grid = s.grid) {
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, ShRecruitBoard_DrawCell);
        // The text bar goes to the grid before the options are set; the layer may be absent, and
        // then the grid has none.
        if (const ShellLayer* bar = Shell_FindLayer(&g_ShRecruitBoardScreen, "textbar"))
            ShellGrid_SetTextBar(grid, bar->textBar);
        ShellGrid_SetColumnHeaders(grid, kRecruitGridHeaders);
        ShellGrid_SetColumnOptions(grid, kRecruitStatusColumn, kRecruitBoardStatusOptions);
        ShellGrid_SetColumnOptions(grid, 2, kRecruitPositionOptions);
        ShellGrid_SetColumnOptions(grid, 3, kRecruitCaliberOptions);
        ShellGrid_SetColumnOptions(grid, kRecruitRegionColumn, kRecruitRegionOptions);
        ShellGrid_SetColumnOptions(grid, 5, kRecruitInterestOptions);
        ShellGrid_SetColumnOption(grid, kRecruitRegionColumn, kRecruitRegionAll);
        ShellGrid_SetNumRows(grid, kBoardRows);
        ShellGrid_SetNumColumns(grid, kRecruitGridColumns);
        for (int c = 0; c < kRecruitGridColumns; ++c) {
            ShellGrid_SetColumnWidth(grid, c, ShellGrid_GetColumnDefWidth(kRecruitBoardColumns, c));
            ShellGrid_SetColumnJustify(grid, c, ShellGrid_GetColumnDefJustify(kRecruitBoardColumns, c));
            ShellGrid_SetColumnColor(grid, c, ShellGrid_GetColumnDefColor(kRecruitBoardColumns, c));
        }
        ShellGrid_Refresh(grid);
    }
    const int32_t handle = Dialog_Open(kWeekDialog, -1, ShRecruitBoard_OnWeekDialog, nullptr, nullptr, nullptr, 1);
    // The heading can be filled in only once the dialog is open, because the format is read from
    // it through the handle.
    FormatWeekHeading(handle, RecruitScreens_GetWeek());
    RecruitScreens_SetListMode(kRecruitListModeBoard);
}

// The week dialog is closed before the pending-commitment notice opens, so the two do not stack.
void ShRecruitBoard_OnWeekDialog(int32_t, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    if (Recruit_AnyPendingCommitment())
        Dialog_Open(kPendingDialog, -1, OnNotice, nullptr, nullptr, nullptr, 1);
}

// Runs on each draw but returns early unless a column is pending. The column may be one that
// cannot be sorted, in which case the list is filtered only.
void ShRecruitBoard_BeforeDraw()
{
    FrontEnd_SetUserSwitchLocked(0);
    BoardState& s = gs_board;
    if (s.pendingColumn < 0)
        return;
    if (ShellGrid* grid = s.grid) {
        ShellGrid_ResetCursor(grid);
        ShellGrid_SetCurrentColumn(grid, kListColumn);
        if (s.pendingStatus >= 0) {
            ShellGrid_SetColumnOption(grid, kRecruitStatusColumn, s.pendingStatus);
            // Cleared as it is used, so the status is forced once and the user's later choice
            // stands.
            s.pendingStatus = -1;
        }
        Refilter(Sortable(s.pendingColumn) ? s.pendingColumn : -1);
    }
    // Cleared even without a grid, so the request is dropped rather than kept for later.
    s.pendingColumn = -1;
}

// The first matching branch wins, so a left or right press hides the other buttons of that frame.
// Moving across columns sorts by the column reached, and changing an option runs the filter again.
void ShRecruitBoard_HandleInput(ShellObject* shell, int32_t controller)
{
    ShellGrid* grid = gs_board.grid;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const int column = grid ? ShellGrid_GetCurrentColumn(grid) : -1;
    if (repeat & (kShellButtonLeft | kShellButtonRight)) {
        if (grid && Sortable(column))
            Refilter(column);
    } else if ((repeat & (kMenuPadL1 | kMenuPadR1)) || (pressed & kMenuPadRightStickAcross)) {
        if (grid) {
            // A changed region also sorts by region; changes in other columns keep the present
            // order.
            const bool region = column == kRecruitRegionColumn && ShellGrid_HasColumnOptions(grid, column);
            Refilter(region ? kRecruitRegionColumn : -1);
        }
    } else if (pressed & kMenuPadStart) {
        if (ShRecruitBoard_CanLeave()) {
            // These requests and the option reset must be in place before Shell_Back, since the
            // recruit list applies what is pending as it becomes the top screen.
            ShRecruitList_SetPendingRegion(kRecruitRegionAll);
            ShRecruitList_SetPendingColumn(kListColumn);
            // Status back to "Targets", the other options to their first.
            ShRecruitList_ResetOptions();
            Shell_Back(shell);
        }
    } else if (pressed & kMenuPadCross) {
        // The player card needs a selection, so an empty list does not open it.
        if (grid && ShellGrid_GetNumRows(grid) > 0)
            Shell_GotoScreen(shell, SCREEN_RECRUIT_CARD);
    } else if (pressed & kMenuPadCircle) {
        Shell_GotoScreen(shell, SCREEN_RECRUITING);
    }
}

// Open slots matter only from the last week on; before that, leaving is always allowed.
int ShRecruitBoard_CanLeave()
{
    if (RecruitScreens_GetWeek() < kRecruitScreenWeeks)
        return 1;
    return ShRecruitBoard_CheckRosterSlots();
}

// Each user is made current in turn because UserTeam reads the current user. The loop ends at the
// first team with open slots, so at most one dialog opens: with 0 slots open for user 0 and 2 for
// user 1, the notice names user 1's team and the result is 0.
int ShRecruitBoard_CheckRosterSlots()
{
    const int kept = FrontEnd_GetCurrentUser();
    int allowed = 1;
    for (int user = 0; user < FrontEnd_GetUserCount() && allowed; ++user) {
        FrontEnd_SetCurrentUser(user);
        const int team = UserTeam();
        const int open = OpenSlots(team);
        if (open <= 0)
            continue;
        // Starts empty, so the heading still formats when the team or its name is missing.
        char name[kDialogTextSize] = "";
        if (const TeamRecord* record = Roster_GetTeam(team); record && record->name)
            Shell_WideToStringN(record->name.Get(), name, sizeof name);
        const int32_t handle = Dialog_Open(kOpenSlotsDialog, -1, OnNotice, nullptr, nullptr, nullptr, 1);
        FormatSlotsHeading(handle, name, open);
        allowed = 0;
    }
    // Reached on both outcomes, so the user who was current on entry is current again afterwards.
    FrontEnd_SetCurrentUser(kept);
    return allowed;
}

// The row indexes the filtered list, not the whole class.
int ShRecruitBoard_FormatCell(char* out, int size, uint32_t* colour, ShellGrid* grid, int row, int column)
{
    return RecruitScreens_FormatProspectCell(out, size, colour, Recruit_GetListedProspect(row), column, grid, 0);
}

void ShRecruitBoard_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    uint32_t colour = kRecruitColourDefault;
    if (ShRecruitBoard_FormatCell(text, kCellText, &colour, grid, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

// No prospect means no cover, hence 0.
int ShRecruitBoard_GetMeterCover(int width, const Prospect* prospect)
{
    return prospect ? RecruitScreens_GetInterestCover(prospect, width) : 0;
}

void ShRecruitBoard_DrawInterestMeter(ShellLayer* layer)
{
    if (const Prospect* p = Selected())
        RecruitScreens_DrawInterestMeter(layer, ShRecruitBoard_GetMeterCover(Shell_GetLayerWidth(layer), p));
}

// Negative weeks count as 0, and anything from the last week on reads RECAP. Week 3, if short of
// the last, prints "WEEK 3 OF" followed by the total.
void ShRecruitBoard_FormatWeek(char* out, int size, int week)
{
    if (!out || size <= 0)
        return;
    if (week < 0)
        week = 0;
    if (week >= kRecruitScreenWeeks)
        ZkString_PrintfMax(out, size, "RECAP");
    else
        ZkString_PrintfMax(out, size, "WEEK %d OF %d", week, kRecruitScreenWeeks);
}

void ShRecruitBoard_DrawWeek(ShellLayer* layer)
{
    char text[32];
    ShRecruitBoard_FormatWeek(text, sizeof text, RecruitScreens_GetWeek());
    Shell_DrawLayerText(layer, text);
}

Prospect* ShRecruitBoard_GetSelected() { return Selected(); }

// Moves the grid's own cursor, so the board shows the same prospect when it is drawn next.
Prospect* ShRecruitBoard_SelectNext()
{
    if (gs_board.grid)
        ShellGrid_MoveDown(gs_board.grid);
    return Selected();
}

Prospect* ShRecruitBoard_SelectPrevious()
{
    if (gs_board.grid)
        ShellGrid_MoveUp(gs_board.grid);
    return Selected();
}

// A column out of range cancels any request already pending.
void ShRecruitBoard_SetPendingColumn(int column)
{
    gs_board.pendingColumn = column >= 0 && column < kRecruitGridColumns ? column : -1;
}

// Only an option of the board's status list: the filter reads its bit.
void ShRecruitBoard_SetPendingStatus(int option)
{
    gs_board.pendingStatus = option >= 0 && option < kStatusOptions ? option : -1;
}

// Without a grid the answer is 0, which is also the number of the first option.
int ShRecruitBoard_GetStatusOption()
{
    return gs_board.grid ? ShellGrid_GetColumnOption(gs_board.grid, kRecruitStatusColumn) : 0;
}
