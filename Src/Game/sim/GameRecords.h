// Per-team game records: the box score of the game in progress.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct SimEntity;
struct SimTeam;

void Rec_InitGameRecords();
// The per-frame step, after the referees.
void Rec_Update();
void Rec_UnlinkTimers();
// The period clock ran out.
void Rec_OnPeriodEnd();
// The player's game statistics name the entity that plays him.
void Rec_SetStatsEntity(PlayerRecord* record, SimEntity* entity);
// The on-court flag of the player's game statistics.
void Rec_SetStatsOnCourt(PlayerRecord* record, int onCourt);
// Clears the player's game statistics.
void Rec_ClearPlayerStats(PlayerRecord* record);
// Rebuilds every team's game totals from its players' lines.
void Rec_RebuildAllTeamTotals();
// The team's points of the game so far.
uint32_t Rec_GetTeamPoints(const SimTeam* team);
