/*
 * Holds the growth values of the college players and the career data block in static storage,
 * filling the growth table on first use.
 */
#include "Game/ai/Legacy/Career.h"

#include "Game/core/zkmem.h"

PlayInGame g_PlayInGame = {{0, 0}, {-1, -1}, 0};
int32_t g_DepartingListPending = 0;

namespace {
uint8_t s_growth[kCareerGrowthPlayers][kCareerGrowthValues];
uint8_t s_dataBlock[kCareerDataBlockSize];
bool s_growthDrawn = false;

// Until the career draws them, every value is the smallest step.
void EnsureGrowth()
{
    // Filling only once keeps what callers have written through the pointers from
    // Growth_GetPlayerValues.
    if (s_growthDrawn)
        return;
    ZkMem_Set(s_growth, 4, sizeof s_growth);
    s_growthDrawn = true;
}
} // namespace

void Career_InitPlayerRecords()
{
    EnsureGrowth();
}

uint8_t* Growth_GetPlayerValues(int player)
{
    EnsureGrowth();
    return player >= 0 && player < kCareerGrowthPlayers ? s_growth[player] : nullptr;
}

uint8_t* Career_GetDataBlock() { return s_dataBlock; }
