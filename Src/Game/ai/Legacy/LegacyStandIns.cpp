// Stand-ins for the career modes not built yet, under the names their own
// modules will give them: the record book, the game's career
// hooks, recruiting and the career data. Each keeps
// only the state the saves and the game read.
#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/DataFile.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

// ---------------------------------------------------------------------------
// Records

// The record book is not kept yet.
void Records_RecordGame(const GameRecordLine*, int) {}
void Records_Reset() {}

// Injuries end with their duration; a new career clears them all.
void Injury_ClearAll()
{
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        if (PlayerRecord* p = Save_GetSlotPlayer(slot)) {
            p->injuryType = 0;
            p->injuryDuration = 0;
        }
}

// ---------------------------------------------------------------------------
// GameCareer

uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}

void Recruit_ClearPendingList() {}


// ---------------------------------------------------------------------------
// Recruit

// Nobody leaves a team until the departures are built.
void Recruit_YearEndDepartures() {}

// The recruiting weeks' school records and interests.
void Recruit_SetUpSchools() {}
void Recruit_UpdateInterests(Prospect*) {}
void Recruit_FreeSchools() {}
// A prospect's growth values, drawn with the year-end growth.
void Growth_RollPlayer(PlayerRecord*) {}
// The players do not develop at a year end until the growth is built.
void Growth_ApplyYearEnd(int) {}

// ---------------------------------------------------------------------------
// Career

PlayInGame g_PlayInGame = {{0, 0}, {-1, -1}, 0};
int32_t g_DepartingListPending = 0;

namespace {
uint8_t s_growth[kCareerGrowthPlayers][kCareerGrowthValues];
uint8_t s_dataBlock[kCareerDataBlockSize];
bool s_growthDrawn = false;

// Until the career draws them, every value is the smallest step.
void EnsureGrowth()
{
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
