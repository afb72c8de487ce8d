#include "Game/ai/Legacy/Tourney.h"

#include "Game/core/zkmem.h"

int32_t g_TourneyTeamCount = 0;
int32_t g_TourneyRound = 0;
int32_t g_TourneyRounds = 0;
int32_t g_TourneyOption = 0;
int32_t g_TourneyIsNational = 0;
int32_t g_TourneyNoRecord = 0;
uint16_t g_TourneyField[kTourneyFieldSize];
BracketSlot* g_TourneyBracket = nullptr;

namespace {
BracketSlot s_bracket[1 << kTourneyMaxRounds];
TourneyTeamEntry s_entries[kTourneyTeamEntries];
} // namespace

void Tourney_Init(int teamCount, int, int rounds, int option, int national)
{
    ZkMem_Set(s_entries, 0, sizeof s_entries);
    ZkMem_Set(s_bracket, 0, sizeof s_bracket);
    if (rounds < 0)
        rounds = 0;
    if (rounds > kTourneyMaxRounds)
        rounds = kTourneyMaxRounds;
    g_TourneyTeamCount = teamCount;
    g_TourneyRound = 0;
    g_TourneyRounds = rounds;
    g_TourneyOption = option;
    g_TourneyIsNational = national;
    g_TourneyBracket = s_bracket;
}

void Tourney_FreeBracket() { g_TourneyBracket = nullptr; }

TourneyTeamEntry* Tourney_GetTeamEntry(int index)
{
    return index >= 0 && index < kTourneyTeamEntries ? &s_entries[index] : nullptr;
}

int Rpi_GetFieldTeam(int index)
{
    return index >= 0 && index < kTourneyFieldSize ? g_TourneyField[index] : -1;
}
