// Screen 140: one week of the season's games in a grid, filtered by game,
// week and day; CROSS marks a game to play, START simulates.
#include "Game/career_screens/ShSeasonSchedule.h"

#include <cstring>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// Turns the grid's GAME, WEEK and DAY options into the season's filters and shows the rows that
// result. BuildRowsFor sets the filters, has the season build its row list and gives the grid the
// row count; after that, drawing and input reach a game by row number through Season_GetRowGame,
// so grid and row list have to be rebuilt together. Statics hold the grid, the text bar, the
// option strings and the last mask. While the screen is on top its hooks let the shared simulation
// rebuild the rows and move the cursor.
constexpr uint32_t kRightStickRight = 0x20000u;
constexpr uint32_t kRightStickLeft = 0x80000u;
constexpr int kUserOnlyMode = 4;   // the Legacy mode in which users mark only their own games
// Entry 0 is "Current", which leaves room for 63 numbered weeks.
constexpr int kMaxWeekOptions = 64;
constexpr int kRpiKind = 2;
// Poll ranks count from 0, so the places printed are ranks 0 to 24.
constexpr int kRankedPlaces = 25;

const char* const kHeaders[] = {"PLAY", "GAME", "TV", "WEEK", "DAY", "SCORE", nullptr};
constexpr int kWidths[SEASONSCHED_COLUMNS] = {50, 180, 40, 0, 0, 0};
constexpr int kJustify[SEASONSCHED_COLUMNS] = {3, 3, 3, 3, 3, 2};
// Indexed by the GAME option: 0 all, 1 ranked, 2 the user's team. BuildRowsFor checks the index
// before using it.
constexpr int kGameMasks[] = {kSeasonRowAll, kSeasonRowRanked, kSeasonRowTeam};
// The position is the filter value: Sunday is 0 and "All" is 7, which has to stay equal to
// kSeasonScheduleDayAll.
const char* const kDayOptions[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "All", nullptr};
// The cell texts, indexed by a game's day from 0 for Sunday; kept apart from the options, which
// have the extra "All" entry.
const char* const kDayNames[] = {"Sun", "Mon", "Tues", "Wed", "Thu", "Fri", "Sat"};

ShellGrid* s_grid = nullptr;
ShellTextBar* s_textBar = nullptr;
// The option arrays point into these buffers and are handed to the grid and the text bar, so the
// text has to outlive the call that builds it.
char s_gameText[3][kSeasonScheduleOptionLength + 1];
const char* s_gameOptions[4] = {};
char s_weekText[kMaxWeekOptions][8];
// One place more than the texts, for the closing null.
const char* s_weekOptions[kMaxWeekOptions + 1] = {};
// The mask of the last build. ShSeasonSchedule_DrawCell reads it to choose the form of the score.
int s_filterMask = kSeasonRowAll | kSeasonRowDay | kSeasonRowWeek;

int UserTeam() { return FrontEnd_GetCurrentUserTeam(); }

// The game under the grid's cursor, null without a grid. The row counts in the list the season
// built last.
SeasonGame* RowGame()
{
    return s_grid ? Season_GetRowGame(ShellGrid_GetCurrentRow(s_grid)) : nullptr;
}

// Without a grid each option reads 0.
int Option(int column) { return s_grid ? ShellGrid_GetColumnOption(s_grid, column) : 0; }

// Rewrites the GAME and WEEK texts in place. It runs at each build because the third GAME entry is
// the current user's team, which can change, and the week list follows the season's week count.
void BuildOptionStrings()
{
    ZkString_PrintfMax(s_gameText[0], sizeof s_gameText[0], "%s", "All");
    ZkString_PrintfMax(s_gameText[1], sizeof s_gameText[1], "%s", "HXTV Top 25");
    const TeamRecord* team = Roster_GetTeam(UserTeam());
    ZkString_PrintfMax(s_gameText[2], sizeof s_gameText[2], "%s",
                       team && team->shortName.Get() ? team->shortName.Get() : "");
    for (int i = 0; i < 3; ++i)
        s_gameOptions[i] = s_gameText[i];
    s_gameOptions[3] = nullptr;

    int weeks = Season_GetWeekCount();
    // Held to 0..63 so that "Current", the numbered weeks and the closing null fit. A count of 70
    // becomes 63: the last text is at index 63 and the null at 64, the last place of the pointer
    // array.
    weeks = weeks < 0 ? 0 : weeks > kMaxWeekOptions - 1 ? kMaxWeekOptions - 1 : weeks;
    ZkString_PrintfMax(s_weekText[0], sizeof s_weekText[0], "%s", "Current");
    s_weekOptions[0] = s_weekText[0];
    for (int w = 1; w <= weeks; ++w) {
        ZkString_PrintfMax(s_weekText[w], sizeof s_weekText[w], "%d", w);
        s_weekOptions[w] = s_weekText[w];
    }
    s_weekOptions[weeks + 1] = nullptr;
}

// The rows for the options as they stand; the week option shows its week
// for the build alone.
void BuildRowsFor(int weekOption, int gameOption)
{
    const int column = ShellGrid_GetCurrentColumn(s_grid);
    BuildOptionStrings();
    ShellGrid_SetColumnOptions(s_grid, SEASONSCHED_COL_GAME, s_gameOptions);
    ShellGrid_SetColumnOptions(s_grid, SEASONSCHED_COL_WEEK, s_weekOptions);
    // The text bar shows the options of one column at a time, so it is refreshed only when the
    // cursor's column is one whose strings were just rebuilt. The DAY strings never change and
    // need no such step.
    if (s_textBar && column == SEASONSCHED_COL_WEEK) {
        ShellTextBar_SetStrings(s_textBar, s_weekOptions);
        ShellTextBar_SetCurrent(s_textBar, weekOption);
    } else if (s_textBar && column == SEASONSCHED_COL_GAME) {
        ShellTextBar_SetStrings(s_textBar, s_gameOptions);
        ShellTextBar_SetCurrent(s_textBar, gameOption);
    }
    // The team and conference filters are set only for the user-team option. The other options
    // leave them at their old values, and their masks lack the team bit.
    if (gameOption >= SEASONSCHED_GAMES_USER_TEAM) {
        Season_SetTeamFilter(UserTeam());
        const TeamRecord* team = Roster_GetTeam(UserTeam());
        Season_SetConferenceFilter(team ? int(team->conference) : 0);
    }
    Season_SetDayFilter(Option(SEASONSCHED_COL_DAY));
    // An option outside 0..2 falls back to all games, which keeps the index within kGameMasks.
    const int g = gameOption >= 0 && gameOption < 3 ? gameOption : 0;
    // The day and week bits are set in every build; showing all days is done with the filter value
    // 7, not by dropping the day bit.
    s_filterMask = kGameMasks[g] | kSeasonRowDay | kSeasonRowWeek;
    // The row builder works on the season's current week, so a chosen week is put there for the
    // build and the real one restored straight after. Option 5 builds with week 4, counted from 0;
    // option 0, "Current", leaves the week alone. Without the restore, browsing the weeks would
    // move the season.
    const int kept = Season_GetCurrentWeek();
    if (weekOption > 0)
        Season_SetCurrentWeek(weekOption - 1, 0);
    ShellGrid_SetNumRows(s_grid, Season_BuildGameRows(s_filterMask));
    if (weekOption > 0)
        Season_SetCurrentWeek(kept, 0);
    ShellGrid_Refresh(s_grid);
}

int FindRow(const SeasonGame* game) { return ScheduleSim_FindGameRow(s_grid, game); }

// ---------------------------------------------------------------------------
// Layers

void RowTeamName(ShellLayer* layer, bool home)
{
    SeasonGame* game = RowGame();
    if (!layer || !game)
        return;
    const int team = home ? Season_GetGameHomeTeam(game) : Season_GetGameAwayTeam(game);
    const TeamRecord* record = Roster_GetTeam(team);
    if (!record || !record->shortName.Get())
        return;
    char name[64];
    ZkString_PrintfMax(name, sizeof name, "%s", record->shortName.Get());
    // Upper-cases the local copy, so the roster's own text stays as it is. Only a to z are
    // changed; other bytes pass through.
    for (char* c = name; *c; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
    char text[80];
    // The rank counts from 0 and is printed from 1: rank 0 gives "(1)" before the name and rank 24
    // gives "(25)". A negative rank or one of 25 and above leaves the bare name.
    const int rank = Rpi_GetPollRank(team, kRpiKind);
    if (rank >= 0 && rank < kRankedPlaces)
        ZkString_PrintfMax(text, sizeof text, "(%d)%s", rank + 1, name);
    else
        ZkString_PrintfMax(text, sizeof text, "%s", name);
    Shell_DrawLayerText(layer, text);
}

// Draws wins, then losses, from the team's season counters: 18 wins and 4 losses read "18 - 4".
void RowTeamRecord(ShellLayer* layer, bool home)
{
    SeasonGame* game = RowGame();
    if (!layer || !game)
        return;
    const TeamRecord* record = Roster_GetTeam(home ? Season_GetGameHomeTeam(game) : Season_GetGameAwayTeam(game));
    if (!record)
        return;
    char text[32];
    ZkString_PrintfMax(text, sizeof text, "%d - %d", int(record->seasonStats.counters[TeamStatLine::kWins]),
                       int(record->seasonStats.counters[TeamStatLine::kLosses]));
    Shell_DrawLayerText(layer, text);
}

// With no game under the cursor the layer is left untouched.
void RowTeamLogo(ShellLayer* layer, bool home)
{
    if (SeasonGame* game = RowGame())
        FrontEnd_SetLayerTeamLogo(layer, home ? Season_GetGameHomeTeam(game) : Season_GetGameAwayTeam(game));
}

void RowTeamColour(ShellLayer* layer, bool home)
{
    if (SeasonGame* game = RowGame())
        FrontEnd_SetLayerTeamColor(layer, home ? Season_GetGameHomeTeam(game) : Season_GetGameAwayTeam(game));
}

// The season counts weeks from 0 and the caption from 1. This is the season's week, not the one
// chosen in the WEEK column.
void Week(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear(), Season_GetCurrentWeek() + 1); }
void UserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeam()); }
void UserColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeam()); }
void AwayLogo(ShellLayer* layer) { RowTeamLogo(layer, false); }
void HomeLogo(ShellLayer* layer) { RowTeamLogo(layer, true); }
void AwayColour(ShellLayer* layer) { RowTeamColour(layer, false); }
void HomeColour(ShellLayer* layer) { RowTeamColour(layer, true); }
void AwayName(ShellLayer* layer) { RowTeamName(layer, false); }
void HomeName(ShellLayer* layer) { RowTeamName(layer, true); }
void AwayRecord(ShellLayer* layer) { RowTeamRecord(layer, false); }
void HomeRecord(ShellLayer* layer) { RowTeamRecord(layer, true); }

const ShellLayerCallBackEntry kLayers[] = {
    {"week", Week},
    {"hnick", UserLogo},
    {"hteamlogobox", UserColour},
    {"alogo", AwayLogo},
    {"hlogo", HomeLogo},
    {"ateamlogobox", AwayColour},
    {"aTeamColor", AwayColour},
    {"hteamlogobox2", HomeColour},
    {"hTeamColor", HomeColour},
    {"aname", AwayName},
    {"hname", HomeName},
    {"arecord", AwayRecord},
    {"hrecord", HomeRecord},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Enter(ShellObject*)
{
    ScheduleSim_InitMeter();
    // Cleared before the lookup so that a failed one does not leave the pointers of an earlier
    // visit in use.
    s_grid = nullptr;
    s_textBar = nullptr;
    bool noGrid = false;
    ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShSeasonScheduleScreen, "grid1", "ShSeasonSchedule.c", &noGrid);
    if (grid) {
        s_grid = grid;
        // The text bar may be missing; BuildRowsFor checks for null before using it.
        ShellLayer* bar = Shell_FindLayer(&g_ShSeasonScheduleScreen, "textbar");
        s_textBar = bar ? bar->textBar : nullptr;
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, ShSeasonSchedule_DrawCell);
        ShellGrid_SetTextBar(grid, s_textBar);
        ShellGrid_SetColumnHeaders(grid, kHeaders);
        BuildOptionStrings();
        // The WEEK options are not set here: they reach the grid through
        // ShSeasonSchedule_BuildRows below.
        ShellGrid_SetColumnOptions(grid, SEASONSCHED_COL_GAME, s_gameOptions);
        ShellGrid_SetColumnOptions(grid, SEASONSCHED_COL_DAY, kDayOptions);
        // Has to be set by hand, since option 0 of this column is Sunday.
        ShellGrid_SetColumnOption(grid, SEASONSCHED_COL_DAY, kSeasonScheduleDayAll);
        ShellGrid_SetNumColumns(grid, SEASONSCHED_COLUMNS);
        for (int c = 0; c < SEASONSCHED_COLUMNS; ++c) {
            ShellGrid_SetColumnWidth(grid, c, kWidths[c]);
            ShellGrid_SetColumnJustify(grid, c, kJustify[c]);
        }
        ShellGrid_Refresh(grid);
        // Works through s_grid, so it has to come after the assignment above, and it reads the
        // options just set.
        ShSeasonSchedule_BuildRows();
    }
    // Installed even without a grid; the row layers then find no game and draw nothing.
    Shell_SetLayerCallBacks(&g_ShSeasonScheduleScreen, kLayers);
}

void BecameTop(ShellObject* shell)
{
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
    // The rows come first, because the cursor search on the next line runs over them.
    ShSeasonSchedule_BuildRows();
    ShSeasonSchedule_CursorToFirstUnplayed();
    FrontEnd_SetTourneySlot(0);
    Season_BeginSimulation();
    // The simulation calls these while it runs: to move the cursor, to rebuild the rows after a
    // run, and to show a simulated game.
    ScheduleSim_SetCursorHook(ShSeasonSchedule_CursorToFirstUnplayed);
    ScheduleSim_SetRefreshHook(ShSeasonSchedule_RebuildAfterRun);
    ScheduleSim_SetGameHook(ShSeasonSchedule_ShowSimulatedGame);
}

void StoppedBeingTop(ShellObject*)
{
    // Ends what BecameTop began. The hooks go too, because the other schedule screen shares the
    // simulation and its runs must not reach into this grid.
    Season_EndSimulation();
    ScheduleSim_SetCursorHook(nullptr);
    ScheduleSim_SetRefreshHook(nullptr);
    ScheduleSim_SetGameHook(nullptr);
}

void Input(ShellObject* shell, int32_t controller)
{
    // A running simulation rebuilds the rows and moves the cursor through the hooks, so the pad is
    // ignored until it is idle.
    if (!ScheduleSim_IsIdle())
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        // No option is changed here; the rows are rebuilt from the options as they stand at this
        // moment.
        ShSeasonSchedule_BuildRows();
    } else if ((pressed & (kRightStickLeft | kRightStickRight)) && FrontEnd_GetUserCount() >= 2) {
        // With two or more users the rebuild takes up the current user's team, both in the GAME
        // option text and in the team filter.
        ShSeasonSchedule_BuildRows();
    } else if (pressed & kMenuPadCross) {
        const int row = s_grid ? ShellGrid_GetCurrentRow(s_grid) : -1;
        SeasonGame* game = Season_GetRowGame(row);
        if (!game)
            return;
        const bool userGame = ShSeasonSchedule_IsUserTeam(Season_GetGameHomeTeam(game)) ||
                              ShSeasonSchedule_IsUserTeam(Season_GetGameAwayTeam(game));
        // A played game cannot be marked in any mode. In kUserOnlyMode a game also needs a user's
        // team on one side.
        if ((FrontEnd_GetGameMode() == kUserOnlyMode && !userGame) || Season_IsGamePlayed(game))
            return;
        // Flips the row's mark. The sound comes after it, so a refused press stays silent.
        Season_SetGamePlayMark(row, Season_IsRowMarkedToPlay(row) ? 0 : 1);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
    } else if (pressed & kMenuPadStart) {
        ScheduleSim_OpenMenu(shell);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

void Draw(ShellObject* shell)
{
    Shell_DrawScreen(shell);
    // Drawn after the screen so that the meter lies over it.
    ScheduleSim_Draw();
}

void Leave(ShellObject*) {}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, StoppedBeingTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ScheduleSim_Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

// Rebuilds from the options the grid holds now; does nothing without a grid.
void ShSeasonSchedule_BuildRows()
{
    if (s_grid)
        BuildRowsFor(Option(SEASONSCHED_COL_WEEK), Option(SEASONSCHED_COL_GAME));
}

// After a run the week shown follows the season on, when the week column
// is the one in use and shows a week that is now behind.
void ShSeasonSchedule_RebuildAfterRun()
{
    if (!s_grid)
        return;
    int week = Option(SEASONSCHED_COL_WEEK);
    // Moves on by one week per call. With week 3 shown, the option stays while the season's week
    // is 2, as 3 < 3 fails, and goes to 4 once it is 3. "Current" is left out because it follows
    // the season by itself, and the last check stops at the final week.
    if (ShellGrid_GetCurrentColumn(s_grid) == SEASONSCHED_COL_WEEK && week > 0 &&
        week < Season_GetCurrentWeek() + 1 && week < Season_GetWeekCount()) {
        ++week;
        ShellGrid_SetColumnOption(s_grid, SEASONSCHED_COL_WEEK, week);
    }
    BuildRowsFor(week, Option(SEASONSCHED_COL_GAME));
}

void ShSeasonSchedule_CursorToFirstUnplayed() { ScheduleSim_CursorToFirstUnplayed(s_grid); }

void ShSeasonSchedule_ShowSimulatedGame(SeasonGame* game)
{
    if (!s_grid || !game)
        return;
    // Kept from before any rebuild, as the place to fall back to.
    const int before = ShellGrid_GetCurrentRow(s_grid);
    int row = FindRow(game);
    // The game is not among the rows, so the WEEK option is turned to the season's week, counted
    // from 1 and held to the week count, and the search is made again. The GAME and DAY options
    // stay, so the game can still be filtered out.
    if (row < 0) {
        int week = Season_GetCurrentWeek() + 1;
        const int weeks = Season_GetWeekCount();
        if (week > weeks)
            week = weeks;
        ShellGrid_SetColumnOption(s_grid, SEASONSCHED_COL_WEEK, week < 0 ? 0 : week);
        ShSeasonSchedule_BuildRows();
        row = FindRow(game);
    }
    if (row < 0)
        row = before;
    // A rebuild may have left fewer rows than before, so the old row is checked against the new
    // count.
    if (row >= 0 && row < ShellGrid_GetNumRows(s_grid))
        ShellGrid_SetCurrentRow(s_grid, row);
}

int ShSeasonSchedule_IsUserTeam(int team) { return CareerScreen_IsUserTeam(team); }

int ShSeasonSchedule_FormatCell(char* out, int size, uint32_t* colour, SeasonGame* game, int row, int column,
                                int mask)
{
    // All formatting goes through the caller's buffer. 0 means draw nothing, while 1 can still
    // come with an empty text.
    if (!out || size <= 0 || !colour || !game)
        return 0;
    out[0] = 0;
    const int home = Season_GetGameHomeTeam(game), away = Season_GetGameAwayTeam(game);
    const bool homeUser = ShSeasonSchedule_IsUserTeam(home) != 0;
    const bool userGame = homeUser || ShSeasonSchedule_IsUserTeam(away);
    const bool played = Season_IsGamePlayed(game) != 0;
    // The score is seen from the user's side. When both teams belong to users the home side counts
    // as the user's.
    const int userScore = homeUser ? game->homeScore : game->awayScore;
    const int otherScore = homeUser ? game->awayScore : game->homeScore;
    char letter = 'L';
    *colour = played ? kScheduleTextPlayed : kScheduleTextNormal;
    // The letter starts as L and becomes W only for a played game that the user's side won; the
    // win colour goes with it.
    if (played && userGame && userScore > otherScore) {
        *colour = kScheduleTextUserWin;
        letter = 'W';
    }
    switch (column) {
    case SEASONSCHED_COL_PLAY:
        // In kUserOnlyMode the arrow is left off games that Input would refuse to mark. The colour
        // shows the play mark and replaces the one chosen above.
        if (FrontEnd_GetGameMode() != kUserOnlyMode || userGame)
            ZkString_PrintfMax(out, size, "%s", ">");
        *colour = (game->flags & kSeasonGamePlayMark) ? kScheduleTextMarked : kScheduleTextPlayed;
        break;
    case SEASONSCHED_COL_GAME:
        if (!Roster_GetTeam(away) || !Roster_GetTeam(home))
            return 0;
        ZkString_PrintfMax(out, size, "%s @ ", ScheduleSim_TeamName(away));
        // Appends at the end of the first part with only the space that remains, so both names
        // together stay within size.
        ZkString_PrintfMax(out + std::strlen(out), size - int(std::strlen(out)), "%s", ScheduleSim_TeamName(home));
        break;
    case SEASONSCHED_COL_TV:
        ZkString_PrintfMax(out, size, "%s", ScheduleSim_TvGlyph(game));
        *colour = kScheduleTextMarked;
        break;
    case SEASONSCHED_COL_WEEK: ZkString_PrintfMax(out, size, "%d", game->week + 1); break;
    case SEASONSCHED_COL_DAY:
        // A day outside 0..6 gives an empty text instead of an index past the names.
        ZkString_PrintfMax(out, size, "%s", game->day >= 0 && game->day <= 6 ? kDayNames[int(game->day)] : "");
        break;
    case SEASONSCHED_COL_SCORE:
        // With the team filter on, the user's score comes first after the letter; otherwise the
        // away score comes first. A home user who won 70 to 65 reads "W, 70 - 65" with the filter
        // and "65 - 70" without it.
        if (!played)
            ZkString_PrintfMax(out, size, "%s", "N/A");
        else if (mask & kSeasonRowTeam)
            ZkString_PrintfMax(out, size, "%c, %d - %d", letter, userScore, otherScore);
        else
            ZkString_PrintfMax(out, size, "%d - %d", int(game->awayScore), int(game->homeScore));
        break;
    // An unknown column prints its row and column numbers run together: row 2, column 7 gives
    // "27".
    default: ZkString_PrintfMax(out, size, "%d%d", row, column); break;
    }
    return 1;
}

void ShSeasonSchedule_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[96];
    uint32_t colour = 0;
    // Uses the mask of the last build, so the score form matches the rows on the grid.
    if (ShSeasonSchedule_FormatCell(text, sizeof text, &colour, Season_GetRowGame(row), row, column, s_filterMask))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

int ShSeasonSchedule_GetFilterMask() { return s_filterMask; }
ShellGrid* ShSeasonSchedule_GetGrid() { return s_grid; }
// These arrays and their texts are rewritten in place at each build, so a caller that keeps the
// pointer sees the new strings.
const char* const* ShSeasonSchedule_GetGameOptions() { return s_gameOptions; }
const char* const* ShSeasonSchedule_GetWeekOptions() { return s_weekOptions; }

ShellScreen g_ShSeasonScheduleScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_SCHEDULE};
