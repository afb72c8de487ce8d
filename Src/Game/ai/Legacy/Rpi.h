// RPI ratings: every team's season record, its rating percentage index, the
// two polls and the RPI ranking, the conference standings and the national
// tournament field, with the teams' starting strengths from "rpiData.std".
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kRpiTeamCount = 326;
constexpr int kRpiRecordSize = 40;
static_assert(sizeof(RpiRecord) == kRpiRecordSize);

constexpr int kRpiDataRecordSize = 10;
constexpr int kRpiDataBytes = kRpiTeamCount * kRpiDataRecordSize;   // 3,260

constexpr int kRpiPollWeeks = 22;
constexpr int kRpiIndependents = 13;   // no automatic place in the field
constexpr int kRpiIvy = 14;            // its regular-season leader takes the place
constexpr int kRpiChampionResult = 100;
constexpr int kRpiFieldDirect = 64;

// Reads at most the table's 3,260 bytes of "rpiData.std": 0 when the file
// cannot be opened or read.
int Rpi_LoadData();
void Rpi_ResetAll();
void Rpi_Reset(int keepRanks);
void Rpi_Compute(int force);
void Rpi_UpdateRankings(int force);
void Rpi_EndYear();
void Rpi_RestoreFromSave(int week);

int Rpi_GetLastWeek();
RpiRecord* Rpi_FindByRank(int rank, int kind);

int Rpi_GetDataStrength(int team);
int Rpi_GetSavedDataStrength(int team);
void Rpi_SetDataStrength(int team, int value);
int Rpi_GetDataRank(int team);
int Rpi_GetMaxDataStrength();
int Rpi_GetMinDataStrength();
// Ranks the teams by their strength, 0 the strongest (ties by index).
void Rpi_RankDataStrength();

// The team's 0-based place in ranking kind 0 (broadcaster's poll), 1 (press
// poll) or 2 (RPI); -1 for a team or kind outside.
int Rpi_GetPollRank(int team, int kind);

RpiRecord* Rpi_GetConferenceStandingTeam(int conference, int place);
void Rpi_SelectTournamentField(int useChampions);

// The steps of a computation, for the tournament code and the tests.
void Rpi_UpdateTeamRecord(int team);
float Rpi_GetOpponentsWinPct(int team);
int Rpi_GetPollScore(int team, int kind);
void Rpi_RankScores(int kind, int keepScale);
float Rpi_GetAverageOverall(int team);
void Rpi_InventTeamRecord(int team);
