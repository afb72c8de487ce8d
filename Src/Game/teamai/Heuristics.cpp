#include "Game/teamai/Heuristics.h"

#include "Game/core/zkmem.h"
#include "Game/sim/SimEntities.h"

namespace {
HurRecord s_hurRecords[kSimMaxPlayers];
} // namespace

void Hur_Init()
{
    ZkMem_Set(s_hurRecords, 0, sizeof s_hurRecords);
    int n = 0;
    for (SimPlayer* p = g_SimPlayerList; p && n < kSimMaxPlayers; p = p->nextPlayer) {
        HurRecord* h = &s_hurRecords[n++];
        h->player = p;
        p->heuristics = h;
    }
}

// Nothing is scheduled yet.
void Hur_Update() {}
void Hur_Shutdown() {}

float Hur_GetReportedValue(const SimPlayer*, const SimPlayer*, int) { return -1.0f; }
