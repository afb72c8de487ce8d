// The career's season: its buffers, the completed seasons, the week and the
// schedule of every team.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kSeasonRowCapacity = 1000;
constexpr int kSeasonMaxGamesPerOpponent = 2;
constexpr int kSeasonFileEntrySize = 5;
constexpr int kSeasonDayFilterAll = 7;
constexpr int kSeasonWeekClash = 1000;   // a clash that no move can mend (week 0)

// The filter bits of Season_BuildGameRows: a game is a row when it meets
// every bit of the mask.
enum SeasonRowFilter : int {
    kSeasonRowTeam = 1,
    kSeasonRowConference = 2,
    kSeasonRowWeek = 4,
    kSeasonRowDay = 8,
    kSeasonRowRanked = 16,
    kSeasonRowAll = 32,
};

extern uint32_t g_SeasonSeed;
extern int32_t g_SeasonStarted;
extern int32_t g_SeasonRegularOver;
extern SeasonBlock* g_SeasonBlock;
extern SeasonBlock* g_SeasonBackup;

// Building and checking.
void Season_BuildSchedule(int argument);
void Season_ValidateSchedule(int argument);
// Moves the earlier of two games on one day two days back (and its mirror):
// 1 when something moved, 0 when nothing had to, kSeasonWeekClash when a
// game in week 0 could not move.
int Season_SeparateTeamGames(int team);
void Season_SetBroadcastLevel(SeasonGame* game);
int Season_SwapOpponents(SeasonGame* a, SeasonGame* b, int force);
int Season_ExchangeOpponents(SeasonGame* a, SeasonGame* b);
void Season_ShuffleTeamSchedule(int team);
void Season_AdjustScheduleDifficulty(int level);

// Queries; each answers its "none" value without a season.
TeamSchedule* Season_GetTeamSchedule(int team);
int Season_GetCurrentWeek();
void Season_SetCurrentWeek(int week, int process);
int Season_GetWeekCount();
void Season_SetDayFilter(int day);
void Season_SetTeamFilter(int team);
void Season_SetConferenceFilter(int conference);

// The rows of the schedule screens.
int Season_BuildGameRows(int mask);
SeasonGame* Season_GetRowGame(int row);
int Season_IsRowMarkedToPlay(int row);
void Season_SetGamePlayMark(int row, int flag);
int Season_GetRowCount();

int Season_GetGameHomeTeam(const SeasonGame* game);
int Season_GetGameAwayTeam(const SeasonGame* game);
SeasonGame* Season_GetMirrorGame(const SeasonGame* game);
const char* Season_GetGameDayName(const SeasonGame* game);
int Season_IsGamePlayed(SeasonGame* game);
int Season_IsGameJustSimulated(const SeasonGame* game);
void Season_MarkJustPlayed(SeasonGame* game);
void Season_ClearJustSimulatedMarks();
void Season_ClearRescheduleMarks();
int Season_GetGameTvKind(const SeasonGame* game);
int Season_GetCurrentBroadcastLevel();
void Season_RecordScore(SeasonGame* game, int homeScore, int awayScore);
SeasonGame* Season_FindUnplayedGame(int team, int opponent);
int Season_CompareGameDates(const SeasonGame* a, const SeasonGame* b);
int Season_CompareGameRefs(SeasonGame* const* a, SeasonGame* const* b);
void Season_OnGamePackagesLoaded();
void Season_OnGamePackagesUnloaded();

// ---------------------------------------------------------------------------
// The season simulation: unplayed games queued up to a point and simulated a
// batch a frame, the weekly processing and the year end.

constexpr int kSeasonQueueCapacity = 10758;      // every entry of every list
constexpr int kSeasonMaxBatch = 15;
constexpr int kSeasonWeeklyActions = 3;
constexpr int kSeasonMarkedKeyLimit = 1000000;   // (week x 7 + day) x 24 + hour

extern uint16_t g_SeasonYear;
extern SeasonGame** g_SeasonQueue;              // null until the first simulation

// Called after every simulated game (the schedule screen follows the run).
using SeasonGameHook = void (*)(SeasonGame* game);
void Season_SetGameHook(SeasonGameHook hook);

void Season_BeginSimulation();
void Season_EndSimulation();
// Queue every unplayed game (both copies) that comes strictly before the
// target in date order, or every unplayed game without a target.
void Season_StartSimulateToGame(SeasonGame* target);
void Season_StartSimulateRest();
void Season_StartSimulateWeek(int week);
// Queues up to the earliest unplayed game a user marked to play and answers
// it; null (everything queued) when none is marked.
SeasonGame* Season_QueueToNextMarkedGame();
// The next batch; the progress 0..100 (100: nothing left).
int Season_StepSimulation();
void Season_SimulateGame(SeasonGame* game);
int Season_IsRegularSeasonOver();
void Season_RunWeeklyUpdate();
void Season_EndYear();
void Season_StartNewCareer();
int Season_HasStarted();

// The queue's state.
int Season_GetQueuedCount();
int Season_GetSimulatedCount();
int Season_GetBatchSize();
SeasonGame* Season_GetTargetGame();
int Season_GetLatestWeek();
