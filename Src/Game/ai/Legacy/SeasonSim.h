// The season game simulator: a college game nobody plays, decided minute by
// minute and position by position from the two rosters' rating bytes and the
// coaches' style, into a box score per side. The season, the tournament
// bracket and the opening-round game share its one work block.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/core/zkrandom.h"

constexpr int kSimPlaces = 12;          // roster places of a side
constexpr int kSimTotalsRecord = 12;    // the side's team totals
constexpr int kSimRecords = 13;
constexpr int kSimCounters = 64;
constexpr int kSimPositions = 5;
constexpr int kSimValues = 16;

// Counter numbers of a box-score record.
enum SimCounter : int {
    kSimFieldGoalsAttempted = 0,
    kSimFieldGoalsMade = 3,
    kSimThreesAttempted = 6,
    kSimThreesMade = 9,
    kSimFreeThrowsAttempted = 12,
    kSimFreeThrowsMade = 15,
    kSimPoints = 18,
    kSimAssists = 21,
    kSimTurnovers = 24,
    kSimSteals = 27,
    kSimBlocks = 30,
    kSimReboundsOffensive = 33,
    kSimReboundsDefensive = 36,
    kSimFouls = 39,
    kSimMinutes = 43,
};

// The sixteen simulation values of a player.
enum SimValue : int {
    kSimSpeed, kSimSpeedDefence, kSimReach, kSimPassing, kSimHandle, kSimDefence, kSimBlock, kSimRebounding,
    kSimInside, kSimClose, kSimMidRange, kSimLong, kSimThree, kSimFreeThrow, kSimStamina, kSimDurability,
};

struct SimPlayerLine {
    int32_t playerClass;
    int32_t position;       // the position's code: 0, 1, 3, 7 or 15
    int32_t values[kSimValues];
    int32_t total;
    int32_t injured;
};
static_assert(sizeof(SimPlayerLine) == 80);

struct SimBoxSide {
    int32_t points;
    int32_t records[kSimRecords][kSimCounters];
};

struct SimSide {
    float coachFactor;
    SimPlayerLine lines[kSimPlaces];
};

struct SeasonSimWork {
    int32_t periodMinutes;
    int32_t overtimeMinutes;
    int32_t foulLimit;
    SimBoxSide box[2];
    SimSide sides[2];
};

struct SimRanked {
    int32_t place;
    int32_t value;
};

extern SeasonSimWork g_SeasonGameWork;
extern int32_t g_SeasonSimOvertime;

void SeasonSim_Configure(SeasonSimWork* work, int periodMinutes, int overtimeMinutes, int foulLimit);
void Season_PrepareSimSide(int side, int team);
int Season_SimulateToWins(SeasonSimWork* work, int homeTeam, int awayTeam, int winsNeeded);
int Season_CheckSimInjury(int team, int boxSide);
void Season_RecordSimSideStats(int side, int team, int won);
void Season_RecordTourneySimGame(int teamA, int teamB);

int SeasonSim_PlayOneGame(SeasonSimWork* work, int homeTeam, int awayTeam);
void SeasonSim_ResetGame();
void SeasonSim_BuildDepthCharts(int side);
int SeasonSim_InsertRanked(int count, int place, int value, SimRanked* list);
void SeasonSim_AllotMinutes(int side, int minutes, int blowout, int threshold);
void SeasonSim_PlayPeriod(int minutes);
void SeasonSim_RankOnCourt(int side, int kind);
void SeasonSim_RankAllOnCourt();
void SeasonSim_Substitute();
int SeasonSim_CheckSteal(int side, int attacker, int defender, int position);
int SeasonSim_CheckTurnover(int side, int attacker);
int SeasonSim_TakeShot(int side, int attacker, int defender);
int SeasonSim_ResolveShot(int side, int chance, int kind);
void SeasonSim_CheckFoul(int side, int result);
void SeasonSim_ShootFreeThrows(int count, int side, int shooter);
void SeasonSim_AddStat(int side, int place, int counter, int amount);
int SeasonSim_RandomByte();

// The simulator's state for the tests and the screens that show it.
SimRanked* SeasonSim_GetDepthChart(int side, int position);
const SimRanked* SeasonSim_GetRotation(int side, int position);
ZkRandom* SeasonSim_GetRandom();
int SeasonSim_IsConfigured();
