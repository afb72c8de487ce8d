// RPI ratings: the data file, a 40-byte record and a value per team, and
// the week the ranking was computed for.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

constexpr int kRpiTeamCount = 326;
constexpr int kRpiRecordSize = 40;

constexpr int kRpiDataRecordSize = 10;

// Reads the teams' starting strengths ("rpiData.std"): 0 when the file cannot
// be read.
int Rpi_LoadData();
// Ranks the teams by their strength, 0 the strongest.
void Rpi_RankDataStrength();
// The team's 0-based place in ranking kind 0 (broadcaster's poll), 1 (press
// poll) or 2 (RPI); -1 for a team or kind outside.
int Rpi_GetPollRank(int team, int kind);
// The team's place by its data strength, 0 the strongest.
int Rpi_GetDataRank(int team);
