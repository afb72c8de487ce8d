// The season schedule screen (140) and the schedule simulation both season
// schedule screens share: the "SIMULATING" meter, the simulation dialogs,
// the Legacy scouting notice and the hand-over to the awards and the
// tournament hub.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyTypes.h"

struct ShellGrid;
struct ShellMeter;
struct ShellObject;
struct ShellScreen;

// The dialogs of the simulation, by their index in the dialog package.
enum ScheduleSimDialog : int32_t {
    SCHEDSIM_DIALOG_SIMULATE = 9,      // up to the next marked game, the week, the rest
    SCHEDSIM_DIALOG_PLAY = 10,         // play or simulate the marked game reached
    SCHEDSIM_DIALOG_CONFIRM = 16,      // "%s": the current week or the remaining weeks
    SCHEDSIM_DIALOG_SEASON_OVER = 32,  // on to the tournament hub
};

enum ScheduleSimState : int32_t {
    SCHEDSIM_IDLE = 0,
    SCHEDSIM_TO_MARKED_GAME = 1,
    SCHEDSIM_CURRENT_WEEK = 2,
    SCHEDSIM_REMAINING_WEEKS = 3,
};

constexpr int kScheduleSimMeterX = 195;
constexpr int kScheduleSimMeterY = 230;
constexpr int kScheduleSimMeterWidth = 250;
constexpr int kScheduleSimMeterHeight = 20;
constexpr uint32_t kScheduleSimDim = 0x320a0000u;
constexpr uint32_t kScheduleSimBox = 0x5a000000u;

using ScheduleSimHook = void (*)();
using ScheduleSimGameHook = void (*)(SeasonGame* game);

void ScheduleSim_InitMeter();
void ScheduleSim_Update(ShellObject* shell);
void ScheduleSim_Draw();
void ScheduleSim_OpenMenu(ShellObject* shell);
int ScheduleSim_GetState();
SeasonGame* ScheduleSim_GetPendingGame();
// 1 when the meter is full: no simulation runs.
int ScheduleSim_IsIdle();
const ShellMeter* ScheduleSim_GetMeter();
void ScheduleSim_SetCursorHook(ScheduleSimHook hook);
void ScheduleSim_SetRefreshHook(ScheduleSimHook hook);
// Also what the season simulation calls after every simulated game.
void ScheduleSim_SetGameHook(ScheduleSimGameHook hook);
void ScheduleSim_CallGameHook(SeasonGame* game);

// The dialogs' answers (the dialog's answer callbacks).
void ScheduleSim_OnSimulateChoice(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ScheduleSim_OnConfirm(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ScheduleSim_OnPlayChoice(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ScheduleSim_OnSeasonOver(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);

// The career game about to be played is held in the front end's 32-bit
// slot word as 1 + the entry's place in the season (team x games + index);
// 0 is none, and a word that names no entry reads as none.
int ScheduleSim_GameToSlot(const SeasonGame* game);
SeasonGame* ScheduleSim_SlotToGame(int slot);

// The team's name as the schedules print it ("" for no team).
const char* ScheduleSim_TeamName(int team);
// Helpers both schedule grids share: the row holding the game or its
// mirror (-1 none); the cursor on the first unplayed row, else the last;
// the broadcast glyph of the game's level ("", "^" or "~").
int ScheduleSim_FindGameRow(const ShellGrid* grid, const SeasonGame* game);
void ScheduleSim_CursorToFirstUnplayed(ShellGrid* grid);
const char* ScheduleSim_TvGlyph(const SeasonGame* game);

// ---------------------------------------------------------------------------
// Screen 140

enum ShSeasonScheduleColumn : int32_t {
    SEASONSCHED_COL_PLAY = 0,
    SEASONSCHED_COL_GAME = 1,
    SEASONSCHED_COL_TV = 2,
    SEASONSCHED_COL_WEEK = 3,
    SEASONSCHED_COL_DAY = 4,
    SEASONSCHED_COL_SCORE = 5,
    SEASONSCHED_COLUMNS = 6,
};

// The GAME options.
enum ShSeasonScheduleGameOption : int32_t {
    SEASONSCHED_GAMES_ALL = 0,
    SEASONSCHED_GAMES_TOP25 = 1,
    SEASONSCHED_GAMES_USER_TEAM = 2,
};
constexpr int kSeasonScheduleDayAll = 7;
constexpr int kSeasonScheduleOptionLength = 30;

constexpr uint32_t kScheduleTextNormal = 0x80d2d2d2u;
constexpr uint32_t kScheduleTextPlayed = 0x80787878u;
constexpr uint32_t kScheduleTextUserWin = 0x8050d250u;
constexpr uint32_t kScheduleTextMarked = 0x8000d2d2u;

void ShSeasonSchedule_BuildRows();
void ShSeasonSchedule_RebuildAfterRun();
void ShSeasonSchedule_CursorToFirstUnplayed();
void ShSeasonSchedule_ShowSimulatedGame(SeasonGame* game);
void ShSeasonSchedule_DrawCell(ShellGrid* grid, int32_t row, int32_t column);
// 1 when a career user (below the user count) has the team.
int ShSeasonSchedule_IsUserTeam(int team);
// A cell's text and colour; 0 (nothing drawn) for a row without a game.
int ShSeasonSchedule_FormatCell(char* out, int size, uint32_t* colour, SeasonGame* game, int row, int column,
                                int mask);
// The grid's filter mask: the current options' masks and the week bit.
int ShSeasonSchedule_GetFilterMask();
ShellGrid* ShSeasonSchedule_GetGrid();
// The GAME and WEEK option strings as the last refresh built them.
const char* const* ShSeasonSchedule_GetGameOptions();
const char* const* ShSeasonSchedule_GetWeekOptions();

extern ShellScreen g_ShSeasonScheduleScreen;
