// The schedule simulation both season schedule screens drive: a choice of
// how far to simulate, the run one batch a frame behind a meter, and what
// follows its end (the next week, the marked game to play or simulate).
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/ShSeasonSchedule.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMeter.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Row indices as Dialog_FindChosenItem returns them, so they must follow the item order of the two
// dialogs. The "none" rows have no case of their own: they fall to the default branch and start
// nothing.
constexpr int kSimulateItemToMarked = 0;
constexpr int kSimulateItemWeek = 1;
constexpr int kSimulateItemRest = 2;
constexpr int kSimulateItemNone = 3;
constexpr int kPlayItemPlay = 0;
constexpr int kPlayItemSimulate = 1;
constexpr int kPlayItemNone = 2;
constexpr int kSeasonGameOccasion = 1;
// The scouting notice comes in the season's last ten weeks.
constexpr int kRecruitNoticeWeeks = 10;

// A run is described by two values: s_meter tells whether batches are still due, and s_state tells
// what to do once they are done. The dialog handlers set the state; ScheduleSim_Update acts on it
// once and returns it to idle.
ScheduleSimState s_state = SCHEDSIM_IDLE;
// The game a run to the marked game stops at. It is null when the queue call returned none, and
// the two other kinds of run clear it.
SeasonGame* s_pending = nullptr;
ScheduleSimHook s_cursorHook = nullptr;
ScheduleSimHook s_refreshHook = nullptr;
ScheduleSimGameHook s_gameHook = nullptr;
ShellMeter s_meter = {0, 0, 0, 0, 1.0f, nullptr, nullptr};
char s_nameText[2][64];
int s_nameTurn = 0;

void CallCursorHook()
{
    if (s_cursorHook)
        s_cursorHook();
}
void CallRefreshHook()
{
    if (s_refreshHook)
        s_refreshHook();
}

// The open dialog's heading, used as a format with the texts.
void FormatHeading(int32_t handle, const char* a, const char* b)
{
    // The heading text itself is the printf format, so it may hold at most two string conversions.
    // A heading such as "Simulate %s?" would take a and ignore b.
    const char* format = nullptr;
    if (!Dialog_GetText(handle, kDialogSlotHeading, &format) || !format)
        return;
    char text[kDialogTextSize];
    ZkString_PrintfMax(text, sizeof text, format, a, b);
    Dialog_SetText(handle, kDialogSlotHeading, text);
}

void OpenConfirm(const char* what)
{
    const int32_t handle = Dialog_Open(SCHEDSIM_DIALOG_CONFIRM, -1, ScheduleSim_OnConfirm, Shell_GetShell(),
                                       nullptr, nullptr, 1);
    if (handle >= 0)
        FormatHeading(handle, what, "");
}

void StartRun()
{
    // Emptying the meter is what sets the run going, because ScheduleSim_Update steps the season
    // for as long as the meter is not full. Callers queue the season's work before they come here.
    ShellMeter_SetFraction(&s_meter, 0.0f);
    Shell_EnableHelp(0);
}

void OfferMarkedGame()
{
    SeasonGame* game = s_pending;
    // ScheduleSim_OnPlayChoice finds the game again through this slot, not through s_pending, so
    // the slot has to be set before the dialog can be answered.
    FrontEnd_SetTourneySlot(ScheduleSim_GameToSlot(game));
    const int32_t handle = Dialog_Open(SCHEDSIM_DIALOG_PLAY, -1, ScheduleSim_OnPlayChoice, Shell_GetShell(),
                                       nullptr, nullptr, 1);
    if (handle >= 0) {
        Dialog_SetCurrentItem(handle, kPlayItemNone);
        const int away = Season_GetGameAwayTeam(game), home = Season_GetGameHomeTeam(game);
        if (!Roster_GetTeam(away) || !Roster_GetTeam(home)) {
            Game_DebugPrintf("Error: Either the home or the away team is invalid\n");
        } else {
            char awayName[64];
            // ScheduleSim_TeamName returns a reused buffer. The copy keeps the away name intact
            // whatever names are asked for afterwards.
            ZkString_PrintfMax(awayName, sizeof awayName, "%s", ScheduleSim_TeamName(away));
            FormatHeading(handle, awayName, ScheduleSim_TeamName(home));
        }
    }
    // Both hooks run even when the dialog did not open or a team is invalid.
    CallRefreshHook();
    CallCursorHook();
}

void ShowRecruitNotice()
{
    Shell_RunMessageBox(&g_DialogLayoutWide, u"The top high school recruits are now available for scouting.",
                        g_DialogButtonsOk, nullptr, 0, 0, -1, 0.0f);
}

} // namespace

void ScheduleSim_InitMeter()
{
    ShellMeter_Init(&s_meter);
    ShellMeter_SetRect(&s_meter, kScheduleSimMeterX, kScheduleSimMeterY, kScheduleSimMeterWidth,
                       kScheduleSimMeterHeight);
    ShellMeter_SetLabel(&s_meter, "SIMULATING",
                        static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "headingthin")));
    // Full: no run until one is chosen.
    ShellMeter_SetFraction(&s_meter, 1.0f);
}

void ScheduleSim_Update(ShellObject* shell)
{
    const int week = Season_GetCurrentWeek();
    const int weeks = Season_GetWeekCount();
    // One batch a call while the meter is not full. The step's result is taken as a percentage, so
    // 50 sets the meter to 0.5. The call that fills the meter does not finish the run: the else
    // branch does that on the next call, with the current week read afresh.
    if (!ShellMeter_IsFull(&s_meter)) {
        ShellMeter_SetFraction(&s_meter, float(Season_StepSimulation()) * 0.01f);
        Shell_EnableWidgetInput(0);
    } else {
        Shell_EnableWidgetInput(1);
        // With 20 weeks the notice can come from week 10 on. The flag is cleared before the box is
        // shown, so later frames do not repeat it. A remaining-weeks run does not raise it.
        if (FrontEnd_IsLegacyMode() && (s_state == SCHEDSIM_TO_MARKED_GAME || s_state == SCHEDSIM_CURRENT_WEEK) &&
            week >= weeks - kRecruitNoticeWeeks && FrontEnd_GetScoutingNoticePending() == 1) {
            FrontEnd_SetScoutingNoticePending(0);
            ShowRecruitNotice();
        }
        switch (s_state) {
        case SCHEDSIM_CURRENT_WEEK:
            s_pending = nullptr;
            // The counter stops at the last week: with 20 weeks, 18 moves on to 19, while 19 stays
            // and the hooks are not called.
            if (week < weeks - 1) {
                Season_SetCurrentWeek(week + 1, 1);
                CallRefreshHook();
                CallCursorHook();
            }
            break;
        case SCHEDSIM_TO_MARKED_GAME:
            if (s_pending)
                OfferMarkedGame();
            break;
        case SCHEDSIM_REMAINING_WEEKS:
            s_pending = nullptr;
            CallRefreshHook();
            CallCursorHook();
            break;
        default: break;
        }
        // This branch is taken on every call with a full meter, so the state must drop to idle or
        // the follow-up above would repeat each frame. The help that was turned off when the run
        // was chosen comes back here.
        if (s_state != SCHEDSIM_IDLE) {
            s_state = SCHEDSIM_IDLE;
            Shell_EnableHelp(1);
        }
    }
    // Tested whether or not a run is going. Clearing the flag first makes the jump happen once for
    // each time it is set.
    if (Season_IsRegularSeasonOver() && FrontEnd_GetRecapPending()) {
        FrontEnd_SetRecapPending(0);
        Shell_GotoScreen(shell, SCREEN_INDIVIDUAL_AWARDS);
    }
}

void ScheduleSim_Draw()
{
    if (ShellMeter_IsFull(&s_meter))
        return;
    Shell_DrawPixelRect(0, 0, 640, 448, kScheduleSimDim);
    Shell_DrawPixelRect(130, 180, 510, 270, kScheduleSimBox);
    ShellMeter_Draw(&s_meter);
}

void ScheduleSim_OpenMenu(ShellObject* shell)
{
    if (Season_IsRegularSeasonOver()) {
        Dialog_Open(SCHEDSIM_DIALOG_SEASON_OVER, -1, ScheduleSim_OnSeasonOver, shell, nullptr, nullptr, 1);
        return;
    }
    const int32_t handle = Dialog_Open(SCHEDSIM_DIALOG_SIMULATE, -1, ScheduleSim_OnSimulateChoice, shell, nullptr,
                                       nullptr, 1);
    if (handle >= 0)
        Dialog_SetCurrentItem(handle, kSimulateItemNone);
}

int ScheduleSim_GetState() { return s_state; }
SeasonGame* ScheduleSim_GetPendingGame() { return s_pending; }
// Looks at the meter, not at the state: while the confirm dialog waits, the state already names a
// run but this still returns 1.
int ScheduleSim_IsIdle() { return ShellMeter_IsFull(&s_meter); }
const ShellMeter* ScheduleSim_GetMeter() { return &s_meter; }
void ScheduleSim_SetCursorHook(ScheduleSimHook hook) { s_cursorHook = hook; }
void ScheduleSim_SetRefreshHook(ScheduleSimHook hook) { s_refreshHook = hook; }

void ScheduleSim_SetGameHook(ScheduleSimGameHook hook)
{
    s_gameHook = hook;
    // The season is given the forwarding function, never the hook itself. A null hook unregisters
    // the forwarder as well.
    Season_SetGameHook(hook ? ScheduleSim_CallGameHook : nullptr);
}

void ScheduleSim_CallGameHook(SeasonGame* game)
{
    if (s_gameHook)
        s_gameHook(game);
}

void ScheduleSim_OnSimulateChoice(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Dialog_Close();
    if (answer != 0)
        return;
    // Any accepted answer clears the marks, the "none" row included; a cancelled dialog leaves
    // them alone.
    Season_ClearJustSimulatedMarks();
    switch (Dialog_FindChosenItem(count, states)) {
    case kSimulateItemToMarked:
        CallCursorHook();
        // This choice starts at once, without the confirm dialog. If no game comes back the run
        // still goes ahead, but nothing is offered at its end.
        s_pending = Season_QueueToNextMarkedGame();
        StartRun();
        s_state = SCHEDSIM_TO_MARKED_GAME;
        break;
    case kSimulateItemWeek:
        // ScheduleSim_OnConfirm serves both this choice and the remaining weeks, and reads the
        // state to tell which one was meant.
        s_state = SCHEDSIM_CURRENT_WEEK;
        Shell_EnableHelp(0);
        OpenConfirm("the current week");
        break;
    case kSimulateItemRest:
        OpenConfirm("the remaining weeks");
        s_state = SCHEDSIM_REMAINING_WEEKS;
        Shell_EnableHelp(0);
        break;
    default: break;
    }
}

void ScheduleSim_OnConfirm(int32_t answer, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    // Answer 0 means accepted. Any other answer has to undo what the choice handler did, which is
    // to set the state and turn the help off.
    if (answer != 0 || (s_state != SCHEDSIM_CURRENT_WEEK && s_state != SCHEDSIM_REMAINING_WEEKS)) {
        s_state = SCHEDSIM_IDLE;
        Shell_EnableHelp(1);
        return;
    }
    s_pending = nullptr;
    CallCursorHook();
    if (s_state == SCHEDSIM_CURRENT_WEEK)
        Season_StartSimulateWeek(Season_GetCurrentWeek());
    else
        Season_StartSimulateRest();
    StartRun();
}

void ScheduleSim_OnPlayChoice(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    SeasonGame* game = ScheduleSim_SlotToGame(FrontEnd_GetTourneySlot());
    switch (Dialog_FindChosenItem(count, states)) {
    case kPlayItemPlay:
        if (!game)
            break;
        // The teams and the occasion are stored before the jump, so that they are in place when
        // the team pick screen opens.
        FrontEnd_SetPresetAwayTeam(Season_GetGameAwayTeam(game));
        FrontEnd_SetPresetHomeTeam(Season_GetGameHomeTeam(game));
        Settings_SetGameOccasion(kSeasonGameOccasion);
        Shell_GotoScreen(data ? static_cast<ShellObject*>(data) : Shell_GetShell(), SCREEN_TEAM_PICK);
        break;
    case kPlayItemSimulate:
        CallCursorHook();
        // A slot that names no game has nothing to simulate.
        if (game)
            Season_SimulateGame(game);
        break;
    default: break;
    }
}

void ScheduleSim_OnSeasonOver(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    ShellObject* shell = data ? static_cast<ShellObject*>(data) : Shell_GetShell();
    Shell_ClearScreens(shell);
    Shell_GotoScreen(shell, SCREEN_TOURNEY_HUB);
}

int ScheduleSim_GameToSlot(const SeasonGame* game)
{
    SeasonBlock* block = Season_GetBlock();
    if (!game || !block)
        return 0;
    // Slot 0 is kept for "no game", so real slots start at 1. The search compares addresses, so
    // the game must lie inside the season block; a copy of it gives 0. With M games a team, the
    // game at index 2 of team 1 gets slot 1 + M + 2.
    for (int t = 0; t < kSeasonTeamCount; ++t) {
        const SeasonGame* first = block->teams[t].games;
        if (game >= first && game < first + kSeasonMaxGames)
            return 1 + t * kSeasonMaxGames + int(game - first);
    }
    return 0;
}

SeasonGame* ScheduleSim_SlotToGame(int slot)
{
    SeasonBlock* block = Season_GetBlock();
    if (!block || slot <= 0 || slot > kSeasonTeamCount * kSeasonMaxGames)
        return nullptr;
    // Reverses ScheduleSim_GameToSlot: slot M + 3 gives place M + 2, hence team 1, index 2. An
    // index at or past the team's game count gives null, although the other direction does not
    // test for that.
    const int place = slot - 1;
    TeamSchedule& s = block->teams[place / kSeasonMaxGames];
    const int index = place % kSeasonMaxGames;
    return index < s.gameCount ? &s.games[index] : nullptr;
}

const char* ScheduleSim_TeamName(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    // Two buffers are used in turn, so two names can stand in one call's arguments; a third call
    // overwrites the first name. An unknown team or a missing name gives an empty string.
    char* out = s_nameText[s_nameTurn];
    s_nameTurn ^= 1;
    out[0] = 0;
    if (record && record->name.Get())
        Shell_WideToStringN(record->name.Get(), out, int32_t(sizeof s_nameText[0]));
    return out;
}

int ScheduleSim_FindGameRow(const ShellGrid* grid, const SeasonGame* game)
{
    if (!game || !grid)
        return -1;
    const SeasonGame* mirror = Season_GetMirrorGame(game);
    for (int r = 0; r < ShellGrid_GetNumRows(grid); ++r) {
        const SeasonGame* g = Season_GetRowGame(r);
        // The mirror is accepted too, so the row is found whichever of the two records the grid
        // shows. The test of g keeps an empty row from matching when there is no mirror.
        if (g && (g == game || g == mirror))
            return r;
    }
    return -1;
}

void ScheduleSim_CursorToFirstUnplayed(ShellGrid* grid)
{
    if (!grid)
        return;
    const int rows = ShellGrid_GetNumRows(grid);
    for (int r = 0; r < rows; ++r) {
        if (!Season_IsGamePlayed(Season_GetRowGame(r))) {
            ShellGrid_SetCurrentRow(grid, r);
            return;
        }
    }
    // Reached when every row has been played: the cursor goes to the last one. A grid without rows
    // is left as it is.
    if (rows > 0)
        ShellGrid_SetCurrentRow(grid, rows - 1);
}

const char* ScheduleSim_TvGlyph(const SeasonGame* game)
{
    // The font draws the broadcasters' marks for these characters.
    const int kind = Season_GetGameTvKind(game);
    return kind == 2 ? "" : kind == 1 ? "^" : "~";
}
