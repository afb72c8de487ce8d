// Screen 141: every game of one team's season, any team browsed by
// conference; shares the schedule simulation of screen 140. In the
// pre-season's schedule-edit mode it offers the schedule difficulty instead.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyTypes.h"

struct ShellGrid;
struct ShellScreen;

constexpr int kTeamScheduleDifficultyDialog = 20;   // harder, easier, rebuild
constexpr int kTeamScheduleAlphaLow = 100;
constexpr int kTeamScheduleAlphaHigh = 255;
constexpr int kTeamScheduleAlphaStep = 10;

constexpr uint32_t kTeamScheduleWon = 0x8050b450u;
constexpr uint32_t kTeamScheduleLost = 0x80787878u;

enum ShTeamScheduleColumn : int32_t {
    TEAMSCHED_COL_PLAY = 0,
    TEAMSCHED_COL_OPPONENT = 1,
    TEAMSCHED_COL_TV = 2,
    TEAMSCHED_COL_WEEK = 3,
    TEAMSCHED_COL_DAY = 4,
    TEAMSCHED_COL_SCORE = 5,
    TEAMSCHED_COLUMNS = 6,
};

struct TeamScheduleState {
    int32_t team;          // the team shown
    int32_t conference;    // 0..32, 32 every team alphabetically
    int32_t alpha;         // the highlight's pulse, 100..255
    int32_t alphaFalling;
    int32_t editMode;      // 1: the pre-season's schedule edit
    ShellGrid* grid;
};

TeamScheduleState* ShSeasonTeamSchedule_GetState();
void ShSeasonTeamSchedule_SetEditMode(int flag);
void ShSeasonTeamSchedule_BuildRows();
void ShSeasonTeamSchedule_CursorHook();
void ShSeasonTeamSchedule_ShowSimulatedGame(SeasonGame* game);
// 1 when the game is on screen after it (its team shown, its row current).
int ShSeasonTeamSchedule_ShowGameTeam(SeasonGame* game);
void ShSeasonTeamSchedule_SetTeamPlayMarks(int team, int flag);
int ShSeasonTeamSchedule_IsUserTeam(int team);
void ShSeasonTeamSchedule_OnDifficultyChoice(int32_t answer, int32_t type, int32_t count, const int32_t* states,
                                             void* data);
// A cell's text and colour for the shown team; 0 for a row without a game.
int ShSeasonTeamSchedule_FormatCell(char* out, int size, uint32_t* colour, SeasonGame* game, int team, int row,
                                    int column);
void ShSeasonTeamSchedule_DrawCell(ShellGrid* grid, int32_t row, int32_t column);

extern ShellScreen g_ShTeamScheduleScreen;
