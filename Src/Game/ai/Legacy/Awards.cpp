#include "Game/ai/Legacy/Awards.h"

namespace {
int s_playerOfGame = 0;
int s_tourneyMvp = 0;
int s_recorded = 0;
} // namespace

void Awards_Compute() {}

void Awards_RecordPlayerOfGame(int player)
{
    s_playerOfGame = player;
    ++s_recorded;
}

void Awards_RecordTournamentMvp(int player)
{
    s_tourneyMvp = player;
    ++s_recorded;
}

int Awards_GetLastPlayerOfGame() { return s_playerOfGame; }
int Awards_GetLastTournamentMvp() { return s_tourneyMvp; }
int Awards_GetRecordedCount() { return s_recorded; }
