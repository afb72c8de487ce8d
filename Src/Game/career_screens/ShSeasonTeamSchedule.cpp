/*
 * Shows the schedule of one team as a grid of games and lets the user step through teams and
 * conferences, mark games to be played, or, in edit mode, choose a schedule difficulty. One
 * file-wide state holds the team, conference, pulse, edit flag and grid, and the layer callbacks,
 * event handlers and exported functions work on it. The game rows live in the season code, so a
 * change of team has to be followed by a rebuild before cells or the cursor are used. While the
 * screen is active, three hooks let the schedule simulation move the cursor and refresh the rows.
 */
#include "Game/career_screens/ShSeasonTeamSchedule.h"

#include <initializer_list>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/career_screens/ShSeasonSchedule.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kRightStickRight = 0x20000u;
constexpr uint32_t kRightStickLeft = 0x80000u;
// The game mode in which only games of the current user's team can be marked or show the play
// sign.
constexpr int kUserOnlyMode = 4;
constexpr int kAllTeams = 32;

// Entries follow the order of the TEAMSCHED_COL_ cases in FormatCell, as do the widths and
// justifications below; a reordered column must change in all of them.
const char* const kHeaders[] = {"PLAY", "OPPONENT", "TV", "WEEK", "DAY", "SCORE", nullptr};
constexpr int kWidths[TEAMSCHED_COLUMNS] = {50, 180, 40, 0, 0, 100};
constexpr int kJustify[TEAMSCHED_COLUMNS] = {3, 1, 3, 3, 3, 3};

// Layer callbacks receive only a layer, so what they draw has to come from here. Neither Enter nor
// BecameTop resets editMode: it keeps the value last given to SetEditMode.
TeamScheduleState s = {-1, 0, kTeamScheduleAlphaHigh, 0, 0, nullptr};

// An unknown team gives 0, which callers can't tell from a real conference 0.
int ConferenceOf(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    return record ? int(record->conference) : 0;
}

// Drops the browsed team without touching the rows, so the caller rebuilds them afterwards.
void ShowUserTeam()
{
    s.team = FrontEnd_GetCurrentUserTeam();
    s.conference = ConferenceOf(s.team);
}

// Gives an empty string for an unknown team or a missing name, so the result can go straight to a
// %s.
const char* ShortName(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    return record && record->shortName.Get() ? record->shortName.Get() : "";
}

int FindRow(const SeasonGame* game) { return ScheduleSim_FindGameRow(s.grid, game); }
void CursorToFirstUnplayed() { ScheduleSim_CursorToFirstUnplayed(s.grid); }

// Sets both colours at once, without the blend; the next Update writes them again from the screen
// colour.
void ApplyTeamColour(int team)
{
    const uint32_t colour = FrontEnd_GetTeamColorA(team, 255);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
}

// ---------------------------------------------------------------------------
// Layers

void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, s.team); }
void TeamColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, s.team); }
// Weeks count from 0 internally and from 1 on screen, so week 0 is drawn as 1.
void Week(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear(), Season_GetCurrentWeek() + 1); }
void Nothing(ShellLayer*) {}
void Nickname(ShellLayer* layer) { FrontEnd_DrawTeamNickname(layer, s.team); }
void ConferenceColour(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, s.conference); }
void ConferenceLogo(ShellLayer* layer) { FrontEnd_SetLayerConferenceLogo(layer, s.conference); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, s.conference, 0); }

void ConferenceNameUnlessEditing(ShellLayer* layer)
{
    if (!s.editMode)
        ConferenceName(layer);
}

void TeamShortName(ShellLayer* layer)
{
    if (layer && !s.editMode && Roster_GetTeam(s.team))
        Shell_DrawLayerText(layer, ShortName(s.team));
}

// Draws, for example, a team with 3 wins and 2 losses as its name followed by "(3 - 2)".
void NameRecord(ShellLayer* layer)
{
    const TeamRecord* record = Roster_GetTeam(s.team);
    if (!layer || s.team < 0 || !record)
        return;
    char text[96];
    ZkString_PrintfMax(text, sizeof text, "%s (%d - %d)", ScheduleSim_TeamName(s.team),
                       int(record->seasonStats.counters[TeamStatLine::kWins]),
                       int(record->seasonStats.counters[TeamStatLine::kLosses]));
    Shell_DrawLayerText(layer, text);
}

// Hidden in edit mode, where Input ignores L1, R1, L2 and R2 as well.
void ButtonTexture(ShellLayer* layer)
{
    if (layer && !s.editMode)
        Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
}

// Ties layer names to their callbacks, several names sharing one; the null pair ends the table.
const ShellLayerCallBackEntry kLayers[] = {
    {"userlogo", TeamLogo},
    {"hlogo", TeamLogo},
    {"userlogobox", TeamColour},
    {"teamlogobox", TeamColour},
    {"ateamcolor", TeamColour},
    {"week", Week},
    {"hteamsel", Nothing},
    {"hconfsel", Nothing},
    {"anickname", Nickname},
    {"confcolor", ConferenceColour},
    {"hconflogobox", ConferenceColour},
    {"hconflogo", ConferenceLogo},
    {"aconfname", ConferenceName},
    {"confname", ConferenceNameUnlessEditing},
    {"AwardName", TeamShortName},
    {"namerecord", NameRecord},
    {"L1", ButtonTexture},
    {"R1", ButtonTexture},
    {"L2", ButtonTexture},
    {"R2", ButtonTexture},
    {"barback", ButtonTexture},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Enter(ShellObject*)
{
    // The team must be known before the rows are built at the end. Layer callbacks are attached
    // before the grid lookup, so they are in place even when the grid isn't found and the function
    // returns early.
    ShowUserTeam();
    s.alpha = kTeamScheduleAlphaHigh;
    s.alphaFalling = 0;
    ScheduleSim_InitMeter();
    Shell_SetLayerCallBacks(&g_ShTeamScheduleScreen, kLayers);
    s.grid = ShellGrid_FindOnLayer(&g_ShTeamScheduleScreen, "grid1", "ShTeamSchedule.c");
    if (!s.grid)
        return;
    ShellGrid_Init(s.grid);
    ShellGrid_SetActive(s.grid, 1);
    ShellGrid_SetCellCallBack(s.grid, ShSeasonTeamSchedule_DrawCell);
    ShellGrid_SetColumnHeaders(s.grid, kHeaders);
    ShellGrid_SetNumColumns(s.grid, TEAMSCHED_COLUMNS);
    for (int c = 0; c < TEAMSCHED_COLUMNS; ++c) {
        ShellGrid_SetColumnWidth(s.grid, c, kWidths[c]);
        ShellGrid_SetColumnJustify(s.grid, c, kJustify[c]);
    }
    ShSeasonTeamSchedule_BuildRows();
}

// Each activation returns to the user's team, so the rows are built again here. That has to come
// before the cursor hook, which looks for its row among them. The hooks and Season_BeginSimulation
// are undone in StoppedBeingTop.
void BecameTop(ShellObject*)
{
    ShowUserTeam();
    s.alpha = kTeamScheduleAlphaHigh;
    s.alphaFalling = 0;
    ScheduleSim_SetCursorHook(ShSeasonTeamSchedule_CursorHook);
    ScheduleSim_SetRefreshHook(ShSeasonTeamSchedule_BuildRows);
    ScheduleSim_SetGameHook(ShSeasonTeamSchedule_ShowSimulatedGame);
    ShSeasonTeamSchedule_BuildRows();
    ShSeasonTeamSchedule_CursorHook();
    FrontEnd_SetTourneySlot(0);
    Season_BeginSimulation();
    // Read only on activation, so edit mode must be set before the screen becomes active for the
    // matching help and info bar to appear.
    if (s.editMode) {
        Shell_SetHelpVariant("b");
        Shell_SetInfoBarVariant("b");
    }
}

// The hooks point at functions that work on this screen's grid; left installed, they would let the
// simulation go on changing it after the screen is no longer active.
void StoppedBeingTop(ShellObject*)
{
    Season_EndSimulation();
    ScheduleSim_SetCursorHook(nullptr);
    ScheduleSim_SetRefreshHook(nullptr);
    ScheduleSim_SetGameHook(nullptr);
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

void Update(ShellObject* shell)
{
    FrontEnd_StepPulse(&s.alpha, &s.alphaFalling, kTeamScheduleAlphaLow, kTeamScheduleAlphaHigh,
                       kTeamScheduleAlphaStep);
    // The target is looked up on every update, so a change of team needs no colour call of its
    // own. Profile and background then copy the blended screen colour, which keeps all three in
    // step.
    Shell_BlendScreenColor(&g_ShTeamScheduleScreen, FrontEnd_GetTeamColorA(s.team, 255));
    const uint32_t colour = Shell_GetScreenColor(&g_ShTeamScheduleScreen);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
    ScheduleSim_Update(shell);
}

void ToggleMark()
{
    // Played before the checks, so a press is heard even when the game can't be marked.
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
    const int row = s.grid ? ShellGrid_GetCurrentRow(s.grid) : -1;
    SeasonGame* game = Season_GetRowGame(row);
    if (!game || Season_IsGamePlayed(game))
        return;
    // With user team 5, a game between 3 and 7 is refused in this mode, while 5 against 7 can be
    // toggled.
    if (FrontEnd_GetGameMode() == kUserOnlyMode) {
        const int user = FrontEnd_GetCurrentUserTeam();
        if (Season_GetGameHomeTeam(game) != user && Season_GetGameAwayTeam(game) != user)
            return;
    }
    Season_SetGamePlayMark(row, Season_IsRowMarkedToPlay(row) ? 0 : 1);
}

void Input(ShellObject* shell, int32_t controller)
{
    // Blocks every button, including the way back, until the simulation is idle.
    if (!ScheduleSim_IsIdle())
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // Stepping through teams and conferences uses the repeating state, so holding a button keeps
    // moving; the other actions need a fresh press. The chain runs one action per call, and L1
    // wins if R1 is down too.
    if (!s.editMode && (repeat & (kMenuPadL1 | kMenuPadR1))) {
        if (repeat & kMenuPadL1)
            FrontEnd_PrevTeamInList(&s.team, s.conference);
        else
            FrontEnd_NextTeamInList(&s.team, s.conference);
        ShSeasonTeamSchedule_BuildRows();
    } else if (!s.editMode && (repeat & (kMenuPadL2 | kMenuPadR2))) {
        // The call moves s.conference through the pointer and returns the team to show for it, so
        // both change together.
        s.team = (repeat & kMenuPadL2) ? FrontEnd_PrevConferenceOrAll(&s.conference)
                                       : FrontEnd_NextConferenceOrAll(&s.conference);
        ShSeasonTeamSchedule_BuildRows();
    } else if (pressed & (kRightStickLeft | kRightStickRight)) {
        ShowUserTeam();
        ShSeasonTeamSchedule_BuildRows();
    } else if (pressed & kMenuPadCross) {
        if (!s.editMode)
            ToggleMark();
    } else if (pressed & kMenuPadCircle) {
        if (s.editMode)
            Dialog_Open(kTeamScheduleDifficultyDialog, -1, ShSeasonTeamSchedule_OnDifficultyChoice, shell, nullptr,
                        nullptr, 1);
        else
            Shell_GotoScreen(shell, SCREEN_SEASON_SCHEDULE);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    } else if ((pressed & kMenuPadStart) && !s.editMode) {
        ScheduleSim_OpenMenu(shell);
    }
}

void Draw(ShellObject* shell)
{
    // The screen goes first so that whatever the simulation draws lands on top of it.
    Shell_DrawScreen(shell);
    ScheduleSim_Draw();
}

// The input handler also takes a controller, so it sits in the last field, under its own handler
// kind.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, StoppedBeingTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

TeamScheduleState* ShSeasonTeamSchedule_GetState() { return &s; }
void ShSeasonTeamSchedule_SetEditMode(int flag) { s.editMode = flag ? 1 : 0; }

// The filter must be set before the build, which reads it to pick the games. The grid receives
// only the row count; cells fetch their game by row number when drawn. Without a grid the rows are
// still built.
void ShSeasonTeamSchedule_BuildRows()
{
    Season_SetTeamFilter(s.team);
    const int rows = Season_BuildGameRows(kSeasonRowTeam);
    if (s.grid) {
        ShellGrid_SetNumRows(s.grid, rows);
        ShellGrid_Refresh(s.grid);
    }
}

// With a simulation under way and a game pending, moves to that game; otherwise goes to the first
// unplayed one.
void ShSeasonTeamSchedule_CursorHook()
{
    if (ScheduleSim_GetState() != SCHEDSIM_IDLE && ScheduleSim_GetPendingGame()) {
        // ShowGameTeam overwrites the team and conference even when it fails, so they are saved
        // and put back. Showing team 4 with 9 against 12 pending and no user team involved, it
        // switches to 9; if the game has no row there, team 4 returns.
        const int team = s.team, conference = s.conference;
        if (ShSeasonTeamSchedule_ShowGameTeam(ScheduleSim_GetPendingGame()))
            return;
        s.team = team;
        s.conference = conference;
        ShSeasonTeamSchedule_BuildRows();
    }
    CursorToFirstUnplayed();
}

// Picks whose schedule to show for a game: the displayed team if it plays, then a user's home
// team, then a user's away team, else the home team. Returns 1 with the cursor on the game, or 0
// if there is no game or no row for it.
int ShSeasonTeamSchedule_ShowGameTeam(SeasonGame* game)
{
    if (!game)
        return 0;
    const int home = Season_GetGameHomeTeam(game), away = Season_GetGameAwayTeam(game);
    int team = home;
    if (s.team == home || s.team == away)
        team = s.team;
    else if (ShSeasonTeamSchedule_IsUserTeam(home))
        team = home;
    else if (ShSeasonTeamSchedule_IsUserTeam(away))
        team = away;
    s.team = team;
    s.conference = ConferenceOf(team);
    ShSeasonTeamSchedule_BuildRows();
    const int row = FindRow(game);
    // Falls back to the last row, but leaves the new team and its rows in place; restoring them is
    // up to the caller.
    if (row < 0) {
        if (s.grid && ShellGrid_GetNumRows(s.grid) > 0)
            ShellGrid_SetCurrentRow(s.grid, ShellGrid_GetNumRows(s.grid) - 1);
        return 0;
    }
    if (s.grid)
        ShellGrid_SetCurrentRow(s.grid, row);
    ApplyTeamColour(team);
    return 1;
}

// Follows a simulated game only if it is among the rows shown; otherwise the cursor stays put.
void ShSeasonTeamSchedule_ShowSimulatedGame(SeasonGame* game)
{
    const int row = FindRow(game);
    if (row >= 0)
        ShellGrid_SetCurrentRow(s.grid, row);
}

void ShSeasonTeamSchedule_SetTeamPlayMarks(int team, int flag)
{
    TeamSchedule* schedule = Season_GetTeamSchedule(team);
    if (!schedule)
        return;
    // Caps the stored count at kSeasonMaxGames, which bounds the walk through games.
    const int count = schedule->gameCount < kSeasonMaxGames ? schedule->gameCount : kSeasonMaxGames;
    for (int i = 0; i < count; ++i) {
        SeasonGame* game = &schedule->games[i];
        // A game can have a mirror entry with flags of its own, so both get the same mark; a
        // missing mirror is skipped.
        for (SeasonGame* e : {game, Season_GetMirrorGame(game)}) {
            if (!e)
                continue;
            if (flag)
                e->flags |= kSeasonGamePlayMark;
            else
                e->flags &= uint8_t(~kSeasonGamePlayMark);
        }
    }
}

int ShSeasonTeamSchedule_IsUserTeam(int team) { return ShSeasonSchedule_IsUserTeam(team); }

// Only answer 0 with an item from 0 to 2 changes anything; any other outcome just closes the
// dialog.
void ShSeasonTeamSchedule_OnDifficultyChoice(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Dialog_Close();
    if (answer != 0)
        return;
    const int item = Dialog_FindChosenItem(count, states);
    if (item < 0 || item > 2)
        return;
    // Old marks go before the adjustment and new ones are set after it, so they land on the
    // schedule as adjusted.
    ShSeasonTeamSchedule_SetTeamPlayMarks(s.team, 0);
    // Item 2 passes 0 and marks the teams of all users. Items 0 and 1 pass 1 and 2 and mark just
    // the team shown.
    if (item == 2) {
        Season_AdjustScheduleDifficulty(0);
        for (int u = 0; u < FrontEnd_GetUserCount(); ++u)
            ShSeasonTeamSchedule_SetTeamPlayMarks(FrontEnd_GetUserTeam(u), 1);
    } else {
        Season_AdjustScheduleDifficulty(item == 0 ? 1 : 2);
        ShSeasonTeamSchedule_SetTeamPlayMarks(s.team, 1);
    }
    ShSeasonTeamSchedule_BuildRows();
}

// Writes the text and colour of one cell as seen by the given team. Returns 0 for bad arguments or
// no game, and 1 otherwise, even if the text is empty.
int ShSeasonTeamSchedule_FormatCell(char* out, int size, uint32_t* colour, SeasonGame* game, int team, int row,
                                    int column)
{
    if (!out || size <= 0 || !colour || !game)
        return 0;
    out[0] = 0;
    const int home = Season_GetGameHomeTeam(game), away = Season_GetGameAwayTeam(game);
    // Only the home side is compared, so a team that isn't the home team is treated as the
    // visitor. If the home team loses 21 to 28, the visitor's row has own 28 and other 21 and
    // reads "W, 28 - 21".
    const bool atHome = home == team;
    const bool played = Season_IsGamePlayed(game) != 0;
    const int own = atHome ? game->homeScore : game->awayScore;
    const int other = atHome ? game->awayScore : game->homeScore;
    const bool won = played && own > other;
    // This is the default for the row; the play and TV columns replace it below.
    if (s.editMode)
        *colour = Season_IsGameJustSimulated(game) ? FrontEnd_GetUserTeamHighlight(FrontEnd_GetCurrentUserTeam())
                                                   : kScheduleTextNormal;
    else
        *colour = !played ? kScheduleTextNormal : won ? kTeamScheduleWon : kTeamScheduleLost;
    switch (column) {
    case TEAMSCHED_COL_PLAY: {
        const int user = FrontEnd_GetCurrentUserTeam();
        // Follows the same rule as ToggleMark, so the sign appears just on games the user may
        // choose; elsewhere the text stays empty.
        if (FrontEnd_GetGameMode() != kUserOnlyMode || home == user || away == user)
            ZkString_PrintfMax(out, size, "%s", ">");
        *colour = (game->flags & kSeasonGamePlayMark) ? kScheduleTextMarked : kScheduleTextPlayed;
        break;
    }
    case TEAMSCHED_COL_OPPONENT:
        // A home game shows the visitor's name alone; an away game shows the host's after "@".
        if (atHome)
            ZkString_PrintfMax(out, size, "%s", ShortName(away));
        else
            ZkString_PrintfMax(out, size, "@ %s", ShortName(home));
        break;
    case TEAMSCHED_COL_TV:
        ZkString_PrintfMax(out, size, "%s", ScheduleSim_TvGlyph(game));
        *colour = kScheduleTextMarked;
        break;
    case TEAMSCHED_COL_WEEK: ZkString_PrintfMax(out, size, "%d", game->week + 1); break;
    case TEAMSCHED_COL_DAY: ZkString_PrintfMax(out, size, "%s", Season_GetGameDayName(game)); break;
    case TEAMSCHED_COL_SCORE:
        if (played)
            ZkString_PrintfMax(out, size, "%c, %d - %d", won ? 'W' : 'L', own, other);
        else
            ZkString_PrintfMax(out, size, "%s", "N/A");
        break;
    default: ZkString_PrintfMax(out, size, "%d%d", row, column); break;
    }
    return 1;
}

// A row without a game makes FormatCell return 0, and the cell is then left undrawn.
void ShSeasonTeamSchedule_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[96];
    uint32_t colour = 0;
    if (ShSeasonTeamSchedule_FormatCell(text, sizeof text, &colour, Season_GetRowGame(row), s.team, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

ShellScreen g_ShTeamScheduleScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_SCHEDULE};
