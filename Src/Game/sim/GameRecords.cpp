#include "Game/sim/GameRecords.h"

#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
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

// Without a box score there are no totals to rebuild.
void Rec_RebuildAllTeamTotals() {}

// The score words hold the points until the box score keeps them.
uint32_t Rec_GetTeamPoints(const SimTeam* team)
{
    if (!team || !team->gameState)
        return 0;
    return uint32_t(team->gameState->Score);
}
