// The statistics leaders: every college player ranked in one of 30
// categories from his season line or his tournament line, the best 30 kept;
// and all players ranked by their season's impact.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

constexpr int kLeaderListSize = 30;
constexpr int kLeaderCategories = 30;
constexpr int kLeaderPlayers = 3912;           // 326 teams x 12 places
constexpr uint16_t kLeaderNoPlayer = 0xFFFF;   // a place the candidates did not fill

enum LeaderCategory : int {
    kLeaderPointsPerGame, kLeaderAssistsPerGame, kLeaderReboundsPerGame, kLeaderBlocksPerGame,
    kLeaderStealsPerGame, kLeaderMinutesPerGame, kLeaderFieldGoalsMade, kLeaderFieldGoalsAttempted,
    kLeaderFieldGoalPct, kLeaderThreesMade, kLeaderThreesAttempted, kLeaderThreePct, kLeaderFreeThrowsMade,
    kLeaderFreeThrowsAttempted, kLeaderFreeThrowPct, kLeaderPoints, kLeaderRebounds, kLeaderOffRebounds,
    kLeaderOffReboundsPerGame, kLeaderDefRebounds, kLeaderDefReboundsPerGame, kLeaderBlocks, kLeaderSteals,
    kLeaderAssists, kLeaderTurnovers, kLeaderTurnoversPerGame, kLeaderFouls, kLeaderFoulsPerGame,
    kLeaderGames, kLeaderMinutes,
};

struct LeaderEntry {
    uint16_t player;
    float value;
};

struct LeaderImpact {
    uint16_t player;
    uint16_t score;
};
static_assert(sizeof(LeaderImpact) == 4);

extern uint16_t g_LeaderList[kLeaderListSize];

// Each build overwrites the list and answers it; null (the list untouched)
// for a category outside 0..29 or when no work list can be had.
uint16_t* Leaders_BuildSeason(int category);
uint16_t* Leaders_BuildTournament(int category);
// Fills out[3912] with every player slot and its impact score, best first.
void Leaders_RankSeasonImpact(LeaderImpact* out);

// The sorts' order, larger first: 1 when b is larger, 0 equal, -1 otherwise.
int Leaders_CompareValues(const LeaderEntry* a, const LeaderEntry* b);
int Leaders_CompareImpact(const LeaderImpact* a, const LeaderImpact* b);

// The value of a category from a stat line's counters, for the tests and the
// statistics screens: line order is the season line's (PlayerStatLine).
float Leaders_GetSeasonValue(int player, int category);
