// Career per-player records: the rating growth of every college player, the
// career data block, the play-in game and the departing-players list flag;
// the players who leave at a year end.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kCareerGrowthPlayers = 3912;
constexpr int kGrowthSkillCount = kCareerGrowthValues;
constexpr int kEarlyEntryCapacity = 34;     // the largest yearly quota

struct GrowthTable {
    uint8_t values[kCareerGrowthPlayers][kGrowthSkillCount];
};

// The ids of this year's early entries to the professional league.
struct EarlyEntryList {
    uint16_t players[kEarlyEntryCapacity];
    int32_t count;
};

void Career_InitPlayerRecords();

// Draws every college player's growth values; draws one player's (ids past
// the college players are ignored).
void Growth_RollAll();
void Growth_RollPlayer(int player);
// The 17 values of a player, or null outside the college players.
uint8_t* Growth_GetPlayer(int player);
// A season's development of the team's players, and their class advance.
void Growth_ApplyYearEnd(int team);

const EarlyEntryList* Recruit_GetEarlyEntries();
void Recruit_ClearEarlyEntries();
