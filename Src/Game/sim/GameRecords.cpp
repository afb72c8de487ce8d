#include "Game/sim/GameRecords.h"

#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"

// No box score is kept yet; a player's game record only knows whether he is
// on the court.
void Rec_InitGameRecords()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Rec_SetStatsOnCourt(p->record, 1);
}

void Rec_Update() {}
void Rec_UnlinkTimers() {}
void Rec_OnPeriodEnd() {}
void Rec_SetStatsEntity(PlayerRecord*, SimEntity*) {}

void Rec_SetStatsOnCourt(PlayerRecord* record, int onCourt)
{
    if (PlayerGameRecord* r = Rst_GetGameRecord(record)) {
        if (onCourt)
            r->GameFlags |= kRstFlagOnCourt;
        else
            r->GameFlags &= ~kRstFlagOnCourt;
    }
}

void Rec_ClearPlayerStats(PlayerRecord*) {}

// Counters the referee calls update (least bodies until the box score is kept).
void Rec_OnFoul(SimPlayer*, SimPlayer*, int, int) {}
void Rec_OnViolation(SimPlayer*) {}
void Rec_OnBallOutOfBounds(int) {}
void Rec_OnPlayerOutOfBounds(SimPlayer*) {}
void Rec_OnGoaltendingBasket(SimPlayer*, SimPlayer*) {}
void Rec_RebuildAllTeamTotals() {}
