// The mode manager: one record describing a multi-game mode of the
// professional kind (tournament, season, playoff, franchise) with its
// participants, a schedule of up to 31 days of 60 games, every game's
// score by period, playoff seeds and per-game star lines. The college
// careers keep their data elsewhere; after the start-up reset the type stays
// None and the record answers every query with its reset values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/core/zktypes.h"

struct ModeParticipantList;
struct PlayerRecord;
struct ShellButton;
struct TeamRecord;

constexpr int kModeSlots = 34;
constexpr int kModeDays = 31;
constexpr int kModeDayGames = 60;
constexpr int kModePeriods = 5;
constexpr int kModeStarLines = 5;
constexpr int kModeSeeds = 16;
constexpr int kModeRounds = 4;
constexpr int kModeSlotRecordSize = 18;
constexpr int kModeControllers = 16;
constexpr uint16_t kModeNoGame = 0xFFFF;

enum ModeType : uint8_t {
    kModeNone = 0,
    kModeTournament = 1,
    kModeSeason = 2,
    kModePlayoff = 3,
    kModeFranchiseFirst = 4,
    kModeFranchisePlayoff = 8,
};

enum ModeStatus : uint32_t { kModeNotStarted = 0, kModeInProgress = 1, kModeFinished = 2 };

enum ModeGameState : uint8_t {
    kModeGameUndecided = 0,     // a user plays it when a user runs either side
    kModeGameToPlay = 1,
    kModeGameToSimulate = 2,
    kModeGamePlayed = 3,
    kModeGameMarkedSimulated = 4,
    kModeGameMarkedPlayed = 5,
    kModeGameNone = 6,
    kModeGameEndOfDay = 7,
};

// One game of the schedule (in playoff rounds the day of the month holds the
// game's number within its series, from 0).
struct ModeScheduleGame {
    uint8_t state;
    uint8_t homeSlot;
    uint8_t awaySlot;
    uint8_t month;
    uint8_t dayOfMonth;
    uint8_t year;
    uint8_t hour;
    uint8_t minute;
};
static_assert(sizeof(ModeScheduleGame) == 8);

struct ModeState {
    uint8_t type;                 // ModeType
    uint8_t flagByte;
    uint8_t lastDay;
    uint8_t unused3;
    uint32_t status;              // ModeStatus
    uint32_t simOption;
    uint8_t currentDay;
    uint8_t weekByte;
    uint16_t currentGame;
    int8_t seedSlots[kModeSeeds];
    int8_t bracketSlots[kModeSeeds];
    uint32_t division[kModeSlots];   // 0, 1 first group; 2, 3 second; 4 and up none
    uint32_t userFlag[kModeSlots];
    Ptr32<TeamRecord> teams[kModeSlots];
    uint8_t sideFlags[kModeDays][kModeDayGames][2];
    ModeScheduleGame schedule[kModeDays][kModeDayGames];
    uint8_t periodScores[kModeDays][kModeDayGames][2 * kModePeriods];
    QuickResultStarLine starLines[kModeDayGames][kModeStarLines];
    uint8_t slotRecords[kModeSlots][kModeSlotRecordSize];
    uint8_t seriesLength[kModeRounds];   // 0 best of 7, 1 of 5, 2 of 3, 3 one game
    uint16_t designatedSlot;
    uint16_t unused43074;
    uint32_t designatedValue;
    uint32_t extraWord;
};
static_assert(offsetof(ModeState, status) == 4 && offsetof(ModeState, currentDay) == 12);
static_assert(offsetof(ModeState, seedSlots) == 16 && offsetof(ModeState, division) == 48);
static_assert(offsetof(ModeState, teams) == 320 && offsetof(ModeState, sideFlags) == 456);
static_assert(offsetof(ModeState, schedule) == 4176 && offsetof(ModeState, periodScores) == 19056);
static_assert(offsetof(ModeState, starLines) == 37656 && offsetof(ModeState, slotRecords) == 42456);
static_assert(offsetof(ModeState, seriesLength) == 43068 && offsetof(ModeState, designatedValue) == 43076);
static_assert(sizeof(ModeState) == 43084);

extern ModeState g_ModeState;

void Mode_Reset();

// Queries (the answers of the reset record are what every game sees).
int Mode_GetStatus();
// The participants in slot order, for the presentation's helpers.
void Mode_GetParticipants(ModeParticipantList* list);
int Mode_GetGameHomeSlot(int day, int game);
int Mode_GetGameAwaySlot(int day, int game);
TeamRecord* Mode_GetGameHomeTeam(int day, int game);
TeamRecord* Mode_GetGameAwayTeam(int day, int game);
int Mode_GetDayGameCount(int day);
int Mode_GetHomeScore(int day, int game);
int Mode_GetAwayScore(int day, int game);
// 3 played, 1 a user plays it, 2 it is simulated.
int Mode_GetGameMode(int day, int game);
int Mode_CountWins(int slot);
int Mode_CountLosses(int slot);
int Mode_CountTies(int slot);
int Mode_IsSeriesWon(int slot, int day);
int Mode_GetGameStarKind(int unused, int game, int line);
PlayerRecord* Mode_GetGameStarPlayer(int unused, int game, int line);

// Record edits.
void Mode_SetType(int type);
void Mode_SetStatus(int status);
void Mode_SetLastDay(int day);
void Mode_SetCurrentDay(int day);
void Mode_SetCurrentGame(int game);
void Mode_SetFlagByte(int value);
void Mode_SetWeekByte(int value);
int Mode_GetWeekByte();
void Mode_SetTeam(int slot, TeamRecord* team);
void Mode_SetUserSlot(int slot, int flag);
void Mode_SetSlotDivision(int slot, int division);
void Mode_SetScheduleGame(int day, int game, const ModeScheduleGame* entry);
void Mode_SetGameHomeUser(int day, int game, int flag);
void Mode_SetGameAwayUser(int day, int game, int flag);
void Mode_SetSeedSlot(int seed, int slot);
int Mode_GetSeedSlot(int seed);
void Mode_SetBracketSlot(int position, int slot);
int Mode_GetBracketSlot(int position);
void Mode_SetSimOption(int value);
int Mode_GetExtraWord();

// The mode schedule's results of a game (day, game): the period scores
// (periods 0..4) and the star lines (0..4).
void Mode_SetHomePeriodScore(int day, int game, int period, int points);
void Mode_SetAwayPeriodScore(int day, int game, int period, int points);
int Mode_GetHomePeriodScore(int day, int game, int period);
int Mode_GetAwayPeriodScore(int day, int game, int period);
void Mode_SetGameStarLine(int unused, int game, int line, const QuickResultStarLine* star);
const QuickResultStarLine* Mode_GetGameStarLine(int game, int line);
// Lets the season score ticker read the current day's games.
void Mode_RegisterScoreWire();

// The series operations.
void Mode_ClearSchedule();
int Mode_FindTeamGame(const TeamRecord* team, int day);
int Mode_IsUserGame(int day, int game);
void Mode_AdvanceGame();
void Mode_SimulateGame(int day, int game);
void Mode_SimulateCurrentGame();
// Answers the game it stopped at (the day's game count when none).
int Mode_SimulateDayUntilUserGame(int day);
void Mode_SimulateDay(int day);
float Mode_GetRecordScore(int slot);
float Mode_GetConferenceRecordScore(int slot);
float Mode_GetPointDifferential(int slot);
void Mode_GetHeadToHead(int a, int b, float* outA, float* outB);
int Mode_CompareSeeding(int a, int b);
void Mode_ToggleGamePlay(int day, int game);
// 0 when the one user's controller took its side, 1 when the controllers
// must be chosen.
int Mode_StartCurrentGame(int unused, int controller);
void Mode_StartPlayoffs();
void Mode_SeedPlayoffs();
void Mode_UpdatePlayoffs(int day);
const char* Mode_GetPlayoffRoundName(int round);
void Mode_SwapParticipants(int a, int b);
int Mode_CountActiveSlots();
int Mode_SlotPlaysOnDay(const TeamRecord* team);

// What the mode's game-flow screens do next.
enum ModeFlowAction : int {
    kModeFlowPlayGame = 0,       // the return screen, then the in-game screen
    kModeFlowAssignControllers,  // the return screen, then "Controller Assign"
    kModeFlowFinished,           // the flow screen pops itself
    kModeFlowAdvance,            // the advance screen with the pop screen above it
};
ModeFlowAction Mode_FlowAdvanceUpdate();
ModeFlowAction Mode_FlowReturnUpdate();

// Asks before a mode starts: 5 start a new one, 4 continue, -1 neither.
enum ModeConfirmAnswer : int {
    kModeConfirmYes = 2,
    kModeConfirmNo = 3,
    kModeConfirmContinue = 4,
    kModeConfirmNew = 5,
    kModeConfirmNone = -1,
};
int Mode_ConfirmStart(int requestedType);
// The message box the question runs in; the Shell's modal box by default.
using ModeMessageBox = int (*)(const ZkWChar* text, const ShellButton* buttons);
void Mode_SetMessageBox(ModeMessageBox box);

// The options of the pause menu that depend on the mode.
struct ModePauseOptions {
    int stats;
    int weather;
    int playoffs;
    int allStars;
    int standings;
    int rosterValuesSet;   // "Trade Players", "Free Agents" and "Reset Rosters" set to 1
};
void Mode_AddPauseOptions(ModePauseOptions* options);
