// Stand-ins for the career modes not built yet, under the names their own
// modules will give them: coach careers, the game's career hooks and the
// recruiting weeks. Each keeps only the state the saves and the game read.
#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/CareerCoach.h"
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
#include "Game/screens/ScreenServices.h"

// ---------------------------------------------------------------------------
// CareerCoach

namespace {
uint8_t s_coachRecords[kCoachTeamCount][kCoachRecordSize];
uint8_t s_teamRecords[kCoachTeamCount][kCoachTeamRecordSize];

bool CoachValid(int team) { return team >= 0 && team < kCoachTeamCount; }
} // namespace

uint8_t* Coach_GetRecord(int team) { return CoachValid(team) ? s_coachRecords[team] : nullptr; }
uint8_t* Coach_GetTeamRecord(int team) { return CoachValid(team) ? s_teamRecords[team] : nullptr; }

// Coach careers are not kept yet: a season's end changes no coach, but the
// team's players still develop and move up a class.
void Coach_YearEnd(int team) { Growth_ApplyYearEnd(team); }

void Coach_AddConferenceTournamentTitle(int team)
{
    if (CoachValid(team))
        ++s_teamRecords[team][kCoachTeamConferenceTitles];
}

void Coach_AddNationalTitle(int team)
{
    if (CoachValid(team))
        ++s_teamRecords[team][kCoachTeamNationalTitles];
}

// ---------------------------------------------------------------------------
// GameCareer

int Career_PickOccasion(int, const TeamRecord*) { return 0; }
uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}

// ---------------------------------------------------------------------------
// Career

PlayInGame g_PlayInGame = {{0, 0}, {-1, -1}, 0};
int32_t g_DepartingListPending = 0;

