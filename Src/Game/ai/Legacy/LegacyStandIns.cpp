// Stand-ins for the career modes not built yet, under the names their own
// modules will give them: coach careers, the mode manager, the game's career
// hooks, recruiting, the career data and the season simulation. Each keeps
// only the state the saves and the game read.
#include <algorithm>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/DataFile.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/Mode.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"

// ---------------------------------------------------------------------------
// CareerCoach

namespace {
uint8_t s_coachRecords[kCoachTeamCount][kCoachRecordSize];
uint8_t s_teamRecords[kCoachTeamCount][kCoachTeamRecordSize];

bool CoachValid(int team) { return team >= 0 && team < kCoachTeamCount; }
} // namespace

uint8_t* Coach_GetRecord(int team) { return CoachValid(team) ? s_coachRecords[team] : nullptr; }
uint8_t* Coach_GetTeamRecord(int team) { return CoachValid(team) ? s_teamRecords[team] : nullptr; }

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
// Records

// The record book is not kept yet.
void Records_RecordGame(const GameRecordLine*, int) {}

// ---------------------------------------------------------------------------
// Mode

void Mode_Reset()
{
}

// No career mode runs yet, so no team takes part in one.
int Mode_GetType() { return 0; }

int Mode_FindTeamParticipant(const TeamRecord*) { return -1; }

int Mode_GetParticipantUserFlag(int) { return 0; }

int Mode_GetCurrentDay() { return 0; }
int Mode_GetCurrentGame() { return 0; }
int Mode_GetTournamentStartDay() { return 0; }
const uint8_t* Mode_GetScheduleGame(int, int) { return nullptr; }
int Mode_CountSeriesWins(int, int) { return 0; }
// Until the mode schedule exists, the results of the last 64 games are kept
// by game index.
namespace {
constexpr int kModeKeptGames = 64;
uint8_t s_periodScores[kModeKeptGames][2][5];
QuickResultStarLine s_starLines[kModeKeptGames][2];

bool ModeSlot(int game, int period) { return game >= 0 && period >= 0 && period < 5; }
} // namespace

void Mode_SetHomePeriodScore(int, int game, int period, int points)
{
    if (ModeSlot(game, period))
        s_periodScores[game % kModeKeptGames][0][period] = uint8_t(points);
}

void Mode_SetAwayPeriodScore(int, int game, int period, int points)
{
    if (ModeSlot(game, period))
        s_periodScores[game % kModeKeptGames][1][period] = uint8_t(points);
}

int Mode_GetHomePeriodScore(int, int game, int period)
{
    return ModeSlot(game, period) ? s_periodScores[game % kModeKeptGames][0][period] : 0;
}

int Mode_GetAwayPeriodScore(int, int game, int period)
{
    return ModeSlot(game, period) ? s_periodScores[game % kModeKeptGames][1][period] : 0;
}

void Mode_SetGameStarLine(int, int game, int line, const QuickResultStarLine* star)
{
    if (game >= 0 && line >= 0 && line < 2 && star)
        s_starLines[game % kModeKeptGames][line] = *star;
}

const QuickResultStarLine* Mode_GetGameStarLine(int game, int line)
{
    return game >= 0 && line >= 0 && line < 2 ? &s_starLines[game % kModeKeptGames][line] : nullptr;
}

// ---------------------------------------------------------------------------
// GameCareer

int Career_PickOccasion(int, const TeamRecord*) { return 0; }
uint8_t Tourney_GetCurrentSlotByte9() { return 0; }
int Tourney_IsRunning() { return 0; }
const ArenaRecord* Tourney_GetBracketVenue() { return nullptr; }

void Season_RecordGameResult(int, int, int, int) {}
void Tourney_RecordSlotResult(int, int, int, int) {}

void Recruit_ClearPendingList() {}

namespace {
const EventLogAccess* s_eventSource = nullptr;
} // namespace

void Career_RegisterEventSource(const EventLogAccess* table) { s_eventSource = table; }
void Career_UnregisterEventSource() { s_eventSource = nullptr; }
const EventLogAccess* Career_GetEventSource() { return s_eventSource; }

// ---------------------------------------------------------------------------
// Recruit

namespace {
uint8_t s_prospects[kRecruitProspectCount][kRecruitProspectSize];
bool s_listed = false;
} // namespace

void Recruit_AllocBuffers()
{
}

uint8_t* Recruit_GetProspect(int index)
{
    return s_listed && index >= 0 && index < kRecruitProspectCount ? s_prospects[index] : nullptr;
}

void Recruit_BuildProspectTeams()
{
    ZkMem_Set(s_prospects, 0, sizeof s_prospects);
    s_listed = true;
}

void Recruit_FinishLoad() {}

void Recruit_OnLoad() {}

void Recruit_FreeData() { s_listed = false; }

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

// ---------------------------------------------------------------------------
// Season

int32_t g_SeasonWeek = 0;

namespace {
int s_year = 0;
} // namespace

int Season_GetYear() { return s_year; }
void Season_SetYear(int seasons) { s_year = seasons; }

// The weekly processing of the season simulation is not built yet.
void Season_RunWeeklyUpdate() {}

// Until the season simulation is built, starting a simulation only sets the
// simulator up from the game settings.
void Season_BeginSimulation()
{
    const int period = g_GameSettings.OptHalfLength;
    const int overtime = std::clamp((period + 1) / 2, 1, 5);
    const int fouls = g_GameSettings.RuleFoulOut == 0 ? 5 : g_GameSettings.RuleFoulOut;
    SeasonSim_Configure(&g_SeasonGameWork, period, overtime, fouls);
}

