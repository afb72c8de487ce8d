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

void Hur_SetThreshold(HurRecord* record, int slot, float threshold)
{
    if (record && slot >= 0 && slot < kHurSlots)
        record->thresholds[slot] = threshold;
}

// STAND-IN until the offensive heuristic tasks exist: nobody crowds a lane.
float Hur_GetPathCrowding(const SimPlayer*, const SimPlayer*, const float*, uint32_t flags, const HurPathZone*,
                          const HurPathZone*, float)
{
    return (flags & 0x2) ? 1.0f : 0.0f;
}
