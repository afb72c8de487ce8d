#include "Game/sim/GameRecords.h"

// No box score is kept yet: no player has game statistics to point or clear.
void Rec_InitGameRecords() {}
void Rec_Update() {}
void Rec_UnlinkTimers() {}
void Rec_SetStatsEntity(PlayerRecord*, SimEntity*) {}
void Rec_SetStatsOnCourt(PlayerRecord*, int) {}
void Rec_ClearPlayerStats(PlayerRecord*) {}
