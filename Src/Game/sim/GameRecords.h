// Per-team game records: the box score of the game in progress.
#pragma once

struct PlayerRecord;
struct SimEntity;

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

// Counters the referee calls update (least bodies until the box score is kept).
struct SimPlayer;
void Rec_OnFoul(SimPlayer* fouler, SimPlayer* fouled, int shooterFouled, int costsBall);
void Rec_OnViolation(SimPlayer* player);
void Rec_OnBallOutOfBounds(int afterShot);
void Rec_OnPlayerOutOfBounds(SimPlayer* player);
void Rec_OnGoaltendingBasket(SimPlayer* offender, SimPlayer* shooter);
void Rec_RebuildAllTeamTotals();
